#!/usr/bin/env bash
# Runs `dravik receiver` as a user would: in the background on a fresh device directory,
# answers one immediate configuration request, stops on SIGINT; then the usage errors
# and a start that cannot read its config.log.
# Usage: receiver.sh PATH-TO-DRAVIK REPO-ROOT
set -u

dravik=$1
source "$(dirname "$0")/cli_support.bash"

device="$work/device"
"$dravik" receiver "$device" --apply-after 1 >"$work/receiver.log" 2>"$work/receiver.err" &
pid=$!
# Whatever happens below, the emulator does not outlive the test.
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# wait_for CONDITION SECONDS: polls the shell condition every 0.1 s.
wait_for() {
    local tries=$(($2 * 10))
    while ! eval "$1"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

# config PYTHON-EXPRESSIONS: each line must be true with lines = config.log's lines
# (Windows-1251, every line ended by CR LF) and values(i) = line i's values after its
# two label tokens.
config() {
    python3 - "$device/config.log" "$1" <<'PY' || fail "config.log checks failed: $1"
import sys
raw = open(sys.argv[1], "rb").read()
text = raw.decode("cp1251")
lines = text.split("\r\n")
ok = lines[-1] == "" and "\n" not in text.replace("\r\n", "")
lines = lines[:-1]
values = lambda i: lines[i].split()[2:]
from cli_checks import holds
ok = holds(sys.argv[2], globals(), "  config.log:\n" + text) and ok
sys.exit(0 if ok else 1)
PY
}

if wait_for '[ -f "$device/config.log" ]' 10; then
    # A fresh receiver: four channels, bounds in fixed 7-character columns.
    config '
    len(lines) == 16 and lines[0] == ""
    lines[1].split()[0].startswith("ND-3A")
    lines[2].startswith("Дата        ") and lines[2].split()[1].count(".") == 2
    lines[3].startswith("Start  арх  ") and lines[4].startswith("Stop   арх  ")
    lines[5] == "Период арх  00.00.0000 00:00:10"
    len(values(6)) == 4 and len(values(7)) == 4 and len(values(15)) == 4
    [len(lines[i]) for i in (12, 13)] == [12 + 4 * 7] * 2
    lines[12][12:19] == "-40    " and lines[12][19:26] == " " * 7
    '

    # The configurator asks for an immediate change of channel 1's period to 25 s.
    python3 - "$device" <<'PY'
import sys
device = sys.argv[1]
lines = open(device + "/config.log", "rb").read().decode("cp1251").split("\r\n")[:-1]
lines[2] = "Дата   *    " + lines[2][12:]
request = ["01*01  01021 25 0 1 -040 0085 "] + ["00 00  00000 00 0 0 0000 0000 "] * 15
open(device + "/config.log", "wb").write(("\r\n".join(lines) + "\r\n").encode("cp1251"))
open(device + "/autoconfig.log", "wb").write(("\r\n".join(request) + "\r\n").encode("ascii"))
PY
    wait_for '[ ! -f "$device/config.log" ]' 5 || fail "config.log was not removed for the request"
    if wait_for '[ -f "$device/config.log" ]' 10; then
        config '
        lines[2].startswith("Дата        ")
        values(8)[0] == "25"
        '
    else
        fail "no new config.log after the request"
    fi
    [ -s "$device/archive.txt" ] || fail "no archive.txt"
else
    fail "dravik receiver wrote no config.log: $(cat "$work/receiver.err")"
fi

kill -INT "$pid"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "dravik receiver exited with $status after SIGINT"
for event in "config.log created" "header block written" "immediate request taken" \
    "immediate request applied: channel 1: period 10 -> 25" "new config.log written" "stopped"; do
    grep -qF -- "$event" "$work/receiver.log" || fail "the log lacks '$event'"
done
grep -qvE '^[0-9]{2}:[0-9]{2}:[0-9]{2} ' "$work/receiver.log" &&
    fail "a log line without its time: $(cat "$work/receiver.log")"
[ -s "$work/receiver.err" ] && fail "stderr: $(cat "$work/receiver.err")"

# SIGTERM stops it just as cleanly.
"$dravik" receiver "$device" >"$work/term.log" 2>&1 &
pid=$!
wait_for 'grep -q running "$work/term.log"' 10 || fail "the second run did not start"
kill -TERM "$pid"
wait "$pid" || fail "dravik receiver exited with $? after SIGTERM"

# A config.log that is no receiver's: the emulator does not start.
mkdir -p "$work/broken"
printf 'not a config\r\n' >"$work/broken/config.log"
run 1 receiver "$work/broken"
grep -qF "config.log" "$work/err.txt" || fail "the start failure does not name config.log"
[ "$(cat "$work/broken/config.log")" = $'not a config\r' ] || fail "the broken config.log was changed"

# Usage errors: exit status 2, nothing on stdout, the reason on stderr.
while IFS='|' read -r args reason; do
    # shellcheck disable=SC2086
    run 2 $args
    [ -s "$work/out.txt" ] && fail "usage error '$args' printed on stdout"
    grep -qF -- "$reason" "$work/err.txt" || fail "'$args': stderr lacks '$reason': $(cat "$work/err.txt")"
done <<CASES
receiver|needs the device directory
receiver --channels 2|needs the device directory
receiver $work/d --channels 17|--channels
receiver $work/d --channels -1|--channels
receiver $work/d --channels two|--channels
receiver $work/d --channels|--channels needs a value
receiver $work/d --apply-after -1|--apply-after
receiver $work/d --apply-after soon|--apply-after
receiver $work/d --apply-after nan|--apply-after
receiver $work/d --refuse 0|--refuse
receiver $work/d --refuse 17|--refuse
receiver $work/d $work/e|one directory
receiver $work/d --fast|unknown option for receiver: --fast
CASES
[ -e "$work/d" ] && fail "a usage error created the directory"

run 0 --help
for word in "receiver DIR" "--apply-after S" "--refuse C" "--apply-deferred" "archive.txt"; do
    grep -qF -- "$word" "$work/out.txt" || fail "--help does not mention '$word'"
done

finish
