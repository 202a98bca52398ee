#!/usr/bin/env bash
# Runs `dravik receiver` on device directories a user could leave it: pipes and links to
# /dev/zero in place of its files, and (as root, on a small tmpfs) a full disk. It must
# log each refusal or failure with the file and the reason, go on, never block nor grow,
# stop on SIGTERM within seconds, and write again once it can; archive.txt always ends at
# a line end and stays readable.
# Usage: receiver_files.sh PATH-TO-DRAVIK REPO-ROOT
set -u

dravik=$1
source "$(dirname "$0")/cli_support.bash"

pid=""
mounted=""
# Whatever happens below, the emulator does not outlive the test nor the tmpfs it.
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    [ -n "$mounted" ] && { umount "$mounted" || umount -l "$mounted"; }
    rm -rf "$work"
}
trap cleanup EXIT

# wait_for CONDITION SECONDS: polls the shell condition every 0.1 s.
wait_for() {
    local tries=$(($2 * 10))
    while ! eval "$1"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

# logged LOG TEXT [COUNT]: waits up to 5 s for TEXT to be in the emulator's log COUNT
# times (once without COUNT).
logged() {
    local file=$1 text=$2 count=${3:-1}
    wait_for '[ "$(grep -cF -- "$text" "$file")" -ge "$count" ]' 5 ||
        fail "$(basename "$file") lacks '$text' (x$count): $(cat "$file")"
}

# start LOG DIR ARGS...: the emulator in the background, running.
start() {
    local log=$1
    shift
    "$dravik" receiver "$@" >"$log" 2>&1 &
    pid=$!
    wait_for "grep -qs running \"$log\"" 10 || fail "dravik receiver $* did not start: $(cat "$log")"
}

# stop LOG: SIGTERM must end the emulator within 5 s, with exit status 0.
stop() {
    kill -TERM "$pid"
    if wait_for '! kill -0 "$pid" 2>/dev/null' 5; then
        wait "$pid" || fail "dravik receiver exited with $? after SIGTERM"
        grep -q "stopped" "$1" || fail "$(basename "$1"): no 'stopped'"
    else
        fail "dravik receiver did not stop within 5 s of SIGTERM: $(cat "$1")"
        kill -KILL "$pid"
    fi
    pid=""
}

# put DIR/NAME KIND: replaces the file in one rename by a pipe or a link to /dev/zero.
put() {
    case $2 in
        pipe) mkfifo "$1.new" ;;
        zero) ln -s /dev/zero "$1.new" ;;
    esac
    mv -fT "$1.new" "$1"
}

# The largest memory the emulator took so far, in kB.
peak_kb() {
    awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status"
}

# rewrite_config DIR PYTHON: config.log's lines (list `lines`, Windows-1251, CR LF) changed
# by the Python statements and written back in place.
rewrite_config() {
    python3 - "$1/config.log" "$2" <<'PY'
import sys
path = sys.argv[1]
lines = open(path, "rb").read().decode("cp1251").split("\r\n")[:-1]
exec(sys.argv[2])
open(path, "wb").write(("\r\n".join(lines) + "\r\n").encode("cp1251"))
PY
}

# ends_at_line_end FILE: the file is empty or its last two bytes are CR LF.
ends_at_line_end() {
    [ ! -s "$1" ] || [ "$(tail -c 2 "$1" | od -An -tx1 | tr -d ' \n')" = 0d0a ]
}

# whole_lines FILE: every line of the archive ends with CR LF, the last one included.
whole_lines() {
    python3 - "$1" <<'PY'
import sys
raw = open(sys.argv[1], "rb").read()
sys.exit(0 if raw.endswith(b"\r\n") and b"\n" not in raw.replace(b"\r\n", b"") else 1)
PY
}

# --- A pipe or a link to /dev/zero in place of config.log at start: refused at once.
for kind in pipe zero; do
    mkdir -p "$work/start-$kind"
    put "$work/start-$kind/config.log" "$kind"
    timeout -k 5 10 "$dravik" receiver "$work/start-$kind" >"$work/out.txt" 2>"$work/err.txt"
    status=$?
    [ "$status" -eq 1 ] || fail "config.log as $kind at start: exit status $status, expected 1"
    grep -qF "cannot read config.log: not a regular file" "$work/err.txt" ||
        fail "config.log as $kind at start: $(cat "$work/err.txt")"
done

# --- Pipes and links to /dev/zero while it runs: each refused and logged, the emulator
# goes on, and SIGTERM stops it with every file odd.
odd="$work/odd"
log="$work/odd.log"
mkdir -p "$odd"
mkfifo "$odd/archive.txt"
start "$log" "$odd" --apply-deferred --apply-after 1
logged "$log" "cannot write archive.txt: not a regular file"

put "$odd/config.log" pipe
logged "$log" "config.log cannot be read: not a regular file"
put "$odd/config.log" zero
logged "$log" "config.log cannot be read: not a regular file" 2
rm "$odd/config.log"
logged "$log" "config.log written"

sleep 0.1  # the pipe must be newer than config.log to be a deferred request
put "$odd/autoconfig.log" pipe
logged "$log" "deferred request: autoconfig.log cannot be read (not a regular file), nothing applied"
put "$odd/autoconfig.log" zero
rewrite_config "$odd" 'lines[2] = "Дата   *    " + lines[2][12:]'
logged "$log" "immediate request: autoconfig.log cannot be read (not a regular file), nothing applied"
logged "$log" "new config.log written"

peak=$(peak_kb)
[ "${peak:-0}" -lt 300000 ] || fail "the emulator grew to $peak kB"
put "$odd/config.log" pipe
logged "$log" "config.log cannot be read: not a regular file" 3
stop "$log"
[ -p "$odd/archive.txt" ] || fail "the pipe archive.txt was replaced"

# --- A full disk: a 64 KiB tmpfs filled to its last byte.
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: the full-disk part mounts a tmpfs and needs root"
    finish
    exit
fi
full="$work/full"
log="$work/full.log"
mkdir -p "$full"
mount -t tmpfs -o size=64k tmpfs "$full" || fail "cannot mount a tmpfs on $full"
mounted=$full
start "$log" "$full" --channels 16 --apply-after 1
logged "$log" "header block written to archive.txt"
rewrite_config "$full" 'lines[5] = "Период арх  00.00.0000 00:00:01"'
logged "$log" "archive times taken"
dd if=/dev/zero of="$full/filler" bs=1k 2>/dev/null

# New archive stop times, each a header block of 1.5 KB, fill the archive's last page:
# the appends fail, some partway. The emulator is held while config.log is rewritten,
# so it never reads half of it.
mid_line=""
for day in 10 11 12 13; do
    kill -STOP "$pid"
    rewrite_config "$full" "lines[4] = lines[4][:12] + '$day' + lines[4][14:]"
    kill -CONT "$pid"
    for _ in 1 2 3 4 5 6; do
        sleep 0.1
        ends_at_line_end "$full/archive.txt" || mid_line=$(tail -c 60 "$full/archive.txt" | od -c)
    done
done
[ -z "$mid_line" ] || fail "archive.txt ended mid-line on the full disk: $mid_line"
logged "$log" "cannot write archive.txt: No space left on device"

# config.log removed, its space taken: it cannot be written back.
kill -STOP "$pid"
rm "$full/config.log"
dd if=/dev/zero of="$full/filler2" bs=1k 2>/dev/null
kill -CONT "$pid"
logged "$log" "cannot write config.log: "
sleep 1
grep -qF "config.log written" "$log" && fail "config.log written on a full disk: $(cat "$log")"
whole_lines "$full/archive.txt" || fail "archive.txt ends mid-line"

# Space again: config.log comes back whole and the archive goes on.
rm "$full/filler" "$full/filler2"
logged "$log" "config.log written"
logged "$log" "archive.txt written again"
[ "$(python3 -c 'import sys; print(open(sys.argv[1], "rb").read().count(b"\r\n"))' "$full/config.log")" = 16 ] ||
    fail "config.log is not whole after the disk had space again"
size=$(stat -c %s "$full/archive.txt")
wait_for '[ "$(stat -c %s "$full/archive.txt")" -gt "$size" ]' 5 || fail "archive.txt does not grow again"
stop "$log"
whole_lines "$full/archive.txt" || fail "archive.txt ends mid-line at the end"
run 0 info --radio "$full/archive.txt"
grep -F "Unknown error" "$log" && fail "a failure without its reason"

finish
