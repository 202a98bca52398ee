#!/usr/bin/env bash
# Runs every writer of `dravik` where writing fails: a small file system filled up to a
# few free bytes, a read-only one, standard output into /dev/full. Each must exit 1 and
# say which file and why, leave the old file byte for byte and no temporary file behind.
# Names that are another kind of file get the command's extension instead of being
# overwritten. The small file system is a tmpfs mounted here, which needs root (CI runs
# as root); elsewhere those parts are skipped with the reason.
# Usage: full_disk.sh PATH-TO-DRAVIK REPO-ROOT
set -u

dravik=$1
root=$2
source "$(dirname "$0")/cli_support.bash"

# Two loggers of a few thousand records each, so every output is tens of kilobytes.
records='[(41000 + i / 1440, 20 + (i % 100) / 10, 50 + (i % 37)) for i in range(4000)]'
make_file "$work/in/sklad.dat" 1 "Склад" "$records"
make_file "$work/in/nasos.dat" 1 "Насос" "$records"
sources=("$work/in/sklad.dat" "$work/in/nasos.dat")

# A name that is a logger file is not overwritten: the extension is added.
cp "${sources[0]}" "$work/a.dat"
run 0 archive "$work/a.dat" "${sources[@]}"
cmp -s "$work/a.dat" "${sources[0]}" || fail "archive overwrote the logger file a.dat"
[ -s "$work/a.dat.dvk" ] || fail "archive did not write a.dat.dvk"
[ "$(cat "$work/out.txt")" = "$work/a.dat.dvk" ] || fail "archive printed $(cat "$work/out.txt")"
run 0 print "$work/a.dat" "${sources[@]}"
cmp -s "$work/a.dat" "${sources[0]}" || fail "print overwrote the logger file a.dat"
head -c 5 "$work/a.dat.pdf" | grep -q '%PDF-' || fail "print did not write a.dat.pdf"
# A name that already ends so (in any case) is kept as it is.
run 0 print "$work/page.PDF" "${sources[@]}"
[ -s "$work/page.PDF" ] && [ ! -e "$work/page.PDF.pdf" ] || fail "print renamed page.PDF"

# Standard output that cannot be written is a failure with the reason, never exit 0.
for command in "info" "info --json --points" "table" "stats"; do
    # shellcheck disable=SC2086
    "$dravik" $command "${sources[@]}" >/dev/full 2>"$work/err.txt"
    status=$?
    [ "$status" -eq 1 ] || fail "$command into /dev/full exited with $status"
    grep -qx "dravik: write error: No space left on device" "$work/err.txt" ||
        fail "$command into /dev/full said: $(cat "$work/err.txt")"
done
"$dravik" --help >/dev/full 2>"$work/err.txt" && fail "--help into /dev/full exited with 0"

if [ "$(id -u)" -ne 0 ]; then
    echo "skipped the full and read-only file systems: mounting a tmpfs needs root"
    finish
fi

disk="$work/disk"
mkdir "$disk"
if ! mount -t tmpfs -o size=1m tmpfs "$disk" 2>"$work/err.txt"; then
    echo "skipped the full and read-only file systems: $(cat "$work/err.txt")"
    finish
fi
trap 'umount -l "$disk" 2>/dev/null; rm -rf "$work"' EXIT

# fill_leaving BYTES: the disk full but for about BYTES (whole pages).
fill_leaving() {
    rm -f "$disk/filler"
    cat /dev/zero >"$disk/filler" 2>/dev/null
    truncate -s "-$1" "$disk/filler"
}

# expect_kept WHAT FILE: the old FILE is there byte for byte, and nothing but it.
expect_kept() {
    cmp -s "$disk/$2" "$work/old" || fail "$1: the old $2 was changed"
    local left
    left=$(cd "$disk" && ls -A | grep -v '^filler$' | tr '\n' ' ')
    [ "$left" = "$2 " ] || fail "$1: the folder holds: $left"
}

head -c 3000 /dev/urandom >"$work/old"
writers=(
    "archive old.dvk"
    "export --csv old.csv"
    "export old.xlsx"
    "print old.pdf"
)
for writer in "${writers[@]}"; do
    read -r -a words <<<"$writer"
    file=${words[-1]}
    unset 'words[-1]'
    # The output's size on an empty disk: every free size below is smaller.
    rm -f "$disk/filler" "$disk/$file"
    run 0 "${words[@]}" "$disk/$file" "${sources[@]}"
    size=$(stat -c %s "$disk/$file")
    [ "$size" -gt 24576 ] || fail "$writer: a test output of $size bytes is too small to fill the disk"
    for free in 0 4096 16384; do
        cp "$work/old" "$disk/$file"
        fill_leaving "$free"
        run 1 "${words[@]}" "$disk/$file" "${sources[@]}"
        grep -qF "$disk/$file" "$work/err.txt" && grep -q "No space left on device" "$work/err.txt" ||
            fail "$writer with $free bytes free said: $(cat "$work/err.txt")"
        [ -s "$work/out.txt" ] && fail "$writer with $free bytes free printed a saved name"
        expect_kept "$writer with $free bytes free" "$file"
    done
    rm -f "$disk/filler" "$disk/$file"
done

# The workbook is built in the temporary folder before it is saved: a full temporary
# folder fails the export with its reason and leaves nothing there.
cp "$work/old" "$work/old.xlsx"
fill_leaving 8192
TMPDIR=$disk run 1 export "$work/old.xlsx" "${sources[@]}"
grep -qx "Ошибка при создании xls. Возможно, Excel не установлен. $disk: No space left on device" "$work/err.txt" ||
    fail "export with a full temporary folder said: $(cat "$work/err.txt")"
cmp -s "$work/old.xlsx" "$work/old" || fail "export with a full temporary folder changed the old file"
[ -z "$(cd "$disk" && ls -A | grep -v '^filler$')" ] || fail "the export left files in the temporary folder"
rm -f "$disk/filler"

# A read-only file system: refused with the reason, for root too.
cp "$work/old" "$disk/old.dvk"
mount -o remount,ro "$disk"
run 1 archive "$disk/old.dvk" "${sources[@]}"
grep -q "Read-only file system" "$work/err.txt" || fail "read-only: $(cat "$work/err.txt")"
expect_kept "read-only" "old.dvk"
mount -o remount,rw "$disk"

# Standard output redirected into a file on the full disk.
fill_leaving 4096
"$dravik" info --json --points "${sources[@]}" >"$disk/points.json" 2>"$work/err.txt"
status=$?
[ "$status" -eq 1 ] || fail "info --json --points into a full disk exited with $status"
grep -q "write error: No space left on device" "$work/err.txt" ||
    fail "info into a full disk said: $(cat "$work/err.txt")"

finish
