#!/usr/bin/env bash
# Runs `dravik` with little memory (an address-space or data limit, as `ulimit -v` and
# `ulimit -d` give): a file too large for the memory left is refused by name while the
# files around it are read, and text files of an extreme shape (millions of empty lines,
# tens of thousands of header blocks) are read in a small multiple of their size, with
# their usual outcome.
# Usage: memory_limits.sh PATH-TO-DRAVIK REPO-ROOT
set -u

dravik=$1
source "$(dirname "$0")/cli_support.bash"

# A sanitizer build reserves terabytes of address space: it cannot start under a limit.
if grep -q -a __asan_init "$dravik"; then
    echo "skipped: dravik is built with AddressSanitizer, which cannot run under ulimit -v"
    exit 77
fi

# limited KIND KILOBYTES EXPECTED-STATUS ARGS...: runs dravik under `ulimit -KIND
# KILOBYTES`; stdout in $work/out.txt, stderr in $work/err.txt.
limited() {
    local kind=$1 limit=$2 expected=$3
    shift 3
    (ulimit "-$kind" "$limit" && exec "$dravik" "$@") >"$work/out.txt" 2>"$work/err.txt"
    local status=$?
    if [ "$status" -ne "$expected" ]; then
        fail "under ulimit -$kind $limit, dravik $* exited with $status, expected $expected; stderr: $(head -c 600 "$work/err.txt")"
    fi
}

# Refused by name, before reading (too large) or while reading (an allocation failed).
refused_for_memory() {
    grep -q -e "Файл \"$1\" слишком велик" -e "Недостаточно памяти, чтобы прочитать файл \"$1\"" "$work/err.txt" ||
        fail "$1 was not refused for memory: $(head -c 600 "$work/err.txt")"
}

# dravik starts in about 100 MB of address space; the limits below leave it several times
# that, so only what a file needs decides.
small=400000
make_archive "$work/tiny.txt" '[*block([(101, 60, 1, "T", "C")]), "9:30:00 5"]'
limited v "$small" 0 info --radio "$work/tiny.txt"

# --- A file too large for the memory left, between two good ones ---
day=41085  # 25.06.2012
make_file "$work/first.dat" 1 "Первый" "[($day, 5, 0)]"
make_file "$work/second.dat" 1 "Второй" "[($day, 6, 0)]"
make_file "$work/big.dat" 0 "Большой" "[]"
make_file "$work/big.dvk" 0 "" "[]"
make_file "$work/big.txt" 0 "" "[]"
# Sparse: 2 GB that take no disk.
truncate -s 2G "$work/big.dat" "$work/big.dvk" "$work/big.txt"
for kind in v d; do
    for big in "$work/big.dat" "--archive $work/big.dvk" "--radio $work/big.txt"; do
        # shellcheck disable=SC2086  # the option and the path are two words
        limited "$kind" 3000000 1 info "$work/first.dat" $big "$work/second.dat"
        refused_for_memory "${big##* }"
        # A radio archive replaces the graphs before it, as the viewer asks to.
        [ "${big%% *}" = "--radio" ] || grep -q "Первый" "$work/out.txt" ||
            fail "ulimit -$kind: the file before ${big##* } was lost: $(cat "$work/out.txt")"
        grep -q "Второй" "$work/out.txt" ||
            fail "ulimit -$kind: the file after ${big##* } was not read: $(cat "$work/out.txt")"
    done
done
rm -f "$work/big.dat" "$work/big.dvk" "$work/big.txt"

# A radio archive small enough for the check before reading whose readings still do not
# fit: 16 channels of one-digit readings take 6 times the file as points.
make_archive "$work/readings.txt" '[*block([(100 + c, 60, c + 1, "T", "C") for c in range(16)])]'
python3 -c '
import sys
with open(sys.argv[1], "ab") as f:
    f.write((b"9:30:00" + b" 0" * 16 + b"\r\n") * 1000000)
' "$work/readings.txt"
limited v 300000 1 info --radio "$work/readings.txt" "$work/second.dat"
refused_for_memory "$work/readings.txt"
grep -q "Второй" "$work/out.txt" || fail "the file after readings.txt was not read: $(cat "$work/out.txt")"
rm -f "$work/readings.txt"

# --- Text files of an extreme shape, read with their usual outcome ---
# 50 MB of empty lines between a header block and its one measurement line.
make_archive "$work/empty_lines.txt" '[*block([(101, 60, 1, "T", "C")])]'
python3 -c '
import sys
with open(sys.argv[1], "ab") as f:
    f.write(b"\n" * 50000000 + b"9:30:00 5\r\n")
' "$work/empty_lines.txt"
limited v "$small" 0 info --radio "$work/empty_lines.txt"
[ "$(tail -n 1 "$work/out.txt" | cut -f 7)" = "1" ] ||
    fail "the measurement after the empty lines was not read: $(cat "$work/out.txt")"
rm -f "$work/empty_lines.txt"

# config.log: 16 lines are read, so a file of megabytes is no config.log. Below the limit
# the lines after the 16 are ignored as always.
make_archive "$work/config.log" '[*block([(101, 60, 1, "T", "C")])]'
python3 -c '
import sys
with open(sys.argv[1], "ab") as f:
    f.write(b"\n" * 1000000)
' "$work/config.log"
limited v "$small" 0 config show "$work/config.log"
grep -q "Sensor ID	101" "$work/out.txt" || fail "config.log with empty lines after it: $(cat "$work/out.txt")"
python3 -c '
import sys
with open(sys.argv[1], "ab") as f:
    f.write(b"\n" * 50000000)
' "$work/config.log"
size=$(stat -c %s "$work/config.log")
limited v "$small" 1 config show "$work/config.log"
grep -q "Ошибка в формате файла \"$work/config.log\": в нём $size байт" "$work/err.txt" ||
    fail "a config.log of 50 MB was not refused by its size: $(head -c 600 "$work/err.txt")"
rm -f "$work/config.log"

# 50,000 header blocks of 16 channels whose symbols change every block: 800,000 segments.
make_archive "$work/blocks.txt" '[line for k in range(50000)
    for line in block([(100 + c, 60, c + 1, "T" if k % 2 else "P", "C") for c in range(16)])]'
limited v 800000 0 info --radio "$work/blocks.txt"
[ "$(tail -n 1 "$work/out.txt" | cut -f 1,3)" = "16	P" ] ||
    fail "50,000 header blocks: $(head -c 600 "$work/out.txt")"

finish
