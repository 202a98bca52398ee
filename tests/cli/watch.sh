#!/usr/bin/env bash
# `dravik watch` following an archive while it changes: lines appended (one in two
# writes), the file replaced by another archive, truncated in place, removed, and a line
# that breaks the format. Whenever the following ends normally, what watch prints is
# what info prints for the file as it then stands.
# Usage: watch.sh PATH-TO-DRAVIK REPO-ROOT
set -u

dravik=$1
source "$(dirname "$0")/cli_support.bash"

T="('1021', 10, 1, 'T', 'oC')"
I="('1022', 10, 2, 'I', 'mA')"
H="('1022', 10, 2, 'H', '%')"

pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT

# start_watch FILE SECONDS ARGS...: watch in the background; its output in $work/watch.*.
start_watch() {
    local file=$1 seconds=$2
    shift 2
    "$dravik" watch --seconds "$seconds" "$@" --radio "$file" >"$work/watch.out" 2>"$work/watch.err" &
    watch_pid=$!
    pids+=("$watch_pid")
    sleep 0.5
}

# end_watch EXPECTED-STATUS: waits for the background watch.
end_watch() {
    wait "$watch_pid"
    local status=$?
    [ "$status" -eq "$1" ] || fail "watch exited with $status, expected $1; stderr: $(cat "$work/watch.err")"
}

# same_as_info FILE ARGS...: watch printed what info prints.
same_as_info() {
    local file=$1
    shift
    "$dravik" info "$@" --radio "$file" >"$work/info.out" 2>/dev/null
    cmp -s "$work/watch.out" "$work/info.out" ||
        fail "watch and info differ for $file: $(diff "$work/watch.out" "$work/info.out" | head -20)"
}

# 1. Lines appended, one of them in two writes and a header block that changes a symbol.
make_archive "$work/growing.txt" "block([$T, $I]) + ['9:30:00 20 4', '9:31:00 21 5']"
start_watch "$work/growing.txt" 2.5 --json --points
printf '9:32:00 22 6\r\n9:33:00 2' >>"$work/growing.txt"
sleep 0.3
printf '3 7\r' >>"$work/growing.txt"
sleep 0.3
make_archive "$work/block.txt" "block([$T, $H]) + ['9:40:00 24 50']"
cat "$work/block.txt" >>"$work/growing.txt"
printf '9:41:00 25 51' >>"$work/growing.txt"  # no line break: taken at the end
end_watch 0
same_as_info "$work/growing.txt" --json --points
[ "$(grep -cE ' \+[0-9]+ строк(а|и)?$' "$work/watch.err")" -ge 3 ] ||
    fail "no update line for each write: $(cat "$work/watch.err")"
python3 - "$work/watch.out" <<'PY' || fail "the appended lines are not in the graphs"
import json, sys
graphs = json.load(open(sys.argv[1]))["graphs"]
# Channel 1 kept its symbol: the pause before the new block is marked on both sides.
assert [g["points"] for g in graphs] == [8, 4], [g["points"] for g in graphs]
assert graphs[1]["segmentCount"] == 2
PY

# 2. Replaced by another archive (another file under the name): read from its start.
make_archive "$work/first.txt" "block([$T]) + ['9:30:00 20', '9:31:00 21', '9:32:00 22']"
start_watch "$work/first.txt" 1.5
make_archive "$work/second.txt" "block([$I, $T]) + ['10:00:00 1 2']"
mv "$work/second.txt" "$work/first.txt"
end_watch 0
same_as_info "$work/first.txt"
grep -q 'чтение с начала' "$work/watch.err" || fail "the replacement is not told: $(cat "$work/watch.err")"

# 3. Truncated in place to a shorter archive.
make_archive "$work/long.txt" "block([$T]) + ['9:%02d:00 %d' % (m, m) for m in range(40)]"
start_watch "$work/long.txt" 1.5 --json
python3 - "$work/long.txt" <<'PY'
import sys
lines = open(sys.argv[1], "rb").read().split(b"\r\n")
with open(sys.argv[1], "r+b") as f:
    f.truncate(0)
    f.write(b"\r\n".join(lines[:18]) + b"\r\n")
PY
end_watch 0
same_as_info "$work/long.txt" --json
grep -q 'чтение с начала' "$work/watch.err" || fail "the truncation is not told: $(cat "$work/watch.err")"

# 4. Removed: following stops with a message and the graphs read stay.
make_archive "$work/removed.txt" "block([$T]) + ['9:30:00 20', '9:31:00 21']"
start_watch "$work/removed.txt" 5 --json
rm "$work/removed.txt"
end_watch 1
grep -q 'Не удалось прочитать файл!' "$work/watch.err" || fail "no message for a removed file: $(cat "$work/watch.err")"
python3 - "$work/watch.out" <<'PY' || fail "the graphs read before the removal are gone"
import json, sys
out = json.load(open(sys.argv[1]))
assert [g["points"] for g in out["graphs"]] == [2], out["graphs"]
assert out["messages"] == ["Не удалось прочитать файл!"], out["messages"]
PY

# 5. A line that breaks the format: the import's message naming the line; what was read stays.
make_archive "$work/bad.txt" "block([$T, $I]) + ['9:30:00 20 4']"
start_watch "$work/bad.txt" 5
printf '9:31:00 21 5\r\n9:32:00 22\r\n9:33:00 23 6\r\n' >>"$work/bad.txt"
end_watch 1
grep -q 'Ошибка в структуре данных. Нарушение формата архива на строке №18Число сенсоров= 2' \
    "$work/watch.err" || fail "no message naming the bad line: $(cat "$work/watch.err")"
grep -qP '^1\t.*\t25.06.2012 9:31:00\t2$' "$work/watch.out" || fail "the graphs read before the bad line are gone: $(cat "$work/watch.out")"

# 6. The emulator recording ten lines a second, followed while it runs.
device="$work/device"
"$dravik" receiver "$device" --period 0.1 >"$work/receiver.log" 2>&1 &
receiver_pid=$!
pids+=("$receiver_pid")
for _ in $(seq 50); do
    [ -s "$device/archive.txt" ] && break
    sleep 0.1
done
"$dravik" watch --seconds 1.5 --radio "$device/archive.txt" >"$work/watch.out" 2>"$work/watch.err" ||
    fail "watch of the emulator's archive failed: $(cat "$work/watch.err")"
kill "$receiver_pid"
wait "$receiver_pid"
[ "$(grep -cE ' \+[0-9]+ строк(а|и)?$' "$work/watch.err")" -ge 5 ] ||
    fail "the emulator's lines did not come one check after another: $(cat "$work/watch.err")"
python3 - "$work/watch.out" <<'PY' || fail "watch did not read the emulator's lines: $(cat "$work/watch.out")"
import sys
rows = [line.split("\t") for line in open(sys.argv[1], encoding="utf-8").read().splitlines()[1:]]
assert rows and all(int(row[-1]) >= 10 for row in rows), rows
PY

# Usage errors.
run 2 receiver "$work/device2" --period 0
run 2 receiver "$work/device2" --period soon
run 2 watch --seconds 1
run 2 watch --seconds soon --radio "$work/bad.txt"
run 2 watch --points --radio "$work/bad.txt"

finish
