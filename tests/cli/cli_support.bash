# Shared by the command-line tests: a scratch folder, failure counting, a logger file
# writer and a runner for the tool. Sourced, never run by itself.
# The sourcing script sets $dravik first.

work=$(mktemp -d)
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
