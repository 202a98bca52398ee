# Shared by the command-line tests: a scratch folder, failure counting, writers of logger
# files and radio archives, and a runner for the tool. Sourced, never run by itself.
# The sourcing script sets $dravik first.

work=$(mktemp -d)
# The Python parts of the scripts import their checks from cli_checks.py beside this file.
export PYTHONPATH="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)${PYTHONPATH:+:$PYTHONPATH}"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# make_file PATH TYPE NAME RECORDS [DESCRIPTOR]: RECORDS is a Python list of
# (time, value1, value2); DESCRIPTOR a Python bytes expression.
make_file() {
    mkdir -p "$(dirname "$1")"
    python3 - "$@" <<'PY'
import struct, sys
path, logger_type, name, records = sys.argv[1], int(sys.argv[2]), sys.argv[3], eval(sys.argv[4])
descriptor = eval(sys.argv[5]) if len(sys.argv) > 5 else b""
name_bytes = name.encode("cp1251")[:20]
head = bytes(range(30)) + name_bytes + bytes(20 - len(name_bytes)) + bytes([logger_type]) + b"\x01\x02\x03\x04\x05"
with open(path, "wb") as f:
    f.write(head + descriptor)
    for r in records:
        f.write(struct.pack("<3d", *r))
PY
}

# make_archive PATH LINES: a radio receiver archive, Windows-1251 text with CR LF line
# breaks. LINES is a Python expression (several lines allowed) giving the list of lines,
# in which block(CHANNELS) gives the 16 lines of a
# header block (archive start 25.06.2012 09:30:00); CHANNELS is a list of (sensor ID,
# transmission period, channel number, indication symbol, unit).
make_archive() {
    mkdir -p "$(dirname "$1")"
    python3 - "$@" <<'PY'
import sys

def row(label, values):
    return label + " " + " ".join(str(v) for v in values)

def block(channels):
    n = len(channels)
    return [
        "",
        "ND-3A 000123",
        "Дата        25.06.2012 09:30:00",
        "Start  арх  25.06.2012 09:30:00",
        "Stop   арх  26.06.2012 09:30:00",
        "Период арх  00.00.0000 00:01:00",
        row("Конфиг. канала", [1] * n),
        row("Sensor ID", [c[0] for c in channels]),
        row("Период передачи", [c[1] for c in channels]),
        row("Номер канала", [c[2] for c in channels]),
        row("Символ индикации", [c[3] for c in channels]),
        row("Код десят. точки", [1] * n),
        row("Min граница", [0] * n),
        row("Max граница", [100] * n),
        row("Измер. значение", [0] * n),
        row("Единица измерения", [c[4] for c in channels]),
    ]

path, lines = sys.argv[1], eval("(" + sys.argv[2] + ")")
with open(path, "wb") as f:
    f.write(("\r\n".join(lines) + "\r\n").encode("cp1251"))
PY
}

# run EXPECTED-STATUS ARGS...: runs dravik; stdout in $work/out.txt, stderr in $work/err.txt.
run() {
    local expected=$1
    shift
    "$dravik" "$@" >"$work/out.txt" 2>"$work/err.txt"
    local status=$?
    if [ "$status" -ne "$expected" ]; then
        fail "dravik $* exited with $status, expected $expected; stderr: $(cat "$work/err.txt")"
    fi
}

# finish: the script's verdict and exit status.
finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "all checks passed"
}
