#!/usr/bin/env bash
# Runs `dravik info` (text and --json summary) and `dravik table` as a user would and
# checks the main window's two tables they print.
# Usage: main_tables.sh PATH-TO-DRAVIK REPO-ROOT
set -u

dravik=$1
source "$(dirname "$0")/cli_support.bash"

# check PYTHON-EXPRESSIONS: each line must be true with rows = stdout split into lines
# and then into tab-separated cells, err = the stderr text.
check() {
    python3 - "$work/out.txt" "$work/err.txt" "$1" <<'PY' || fail "checks failed: $1"
import sys
out = open(sys.argv[1], encoding="utf-8").read()
err = open(sys.argv[2], encoding="utf-8").read()
rows = [line.split("\t") for line in out.split("\n")[:-1]] if out else []
ok = out == "" or out.endswith("\n")
if not ok:
    print("  output does not end with a newline", file=sys.stderr)
from cli_checks import holds
ok = holds(sys.argv[3], globals(), f"  first rows: {rows[:6]}\n  stderr: {err!r}") and ok
sys.exit(0 if ok else 1)
PY
}

day=41085  # 25.06.2012
# Temperature and humidity from 25.06.2012 9:30, one record a minute; the third record
# falls on midnight of the next day.
make_file "$work/warehouse.dat" 0 "Склад-1" "[($day + 9.5 / 24, 21.456, 55), ($day + 9.5 / 24 + 1 / 1440, -3.25, 56), ($day + 1, 20, 57)]"
make_file "$work/fridge.dat" 1 "Холод" "[($day + i / 1440, 4 + i / 100, 0) for i in range(12000)]"
make_file "$work/empty.dat" 1 "Пусто" "[]"

# info without --json: the summary table as text.
run 0 info "$work/warehouse.dat" "$work/empty.dat"
check '
rows[0] == ["№", "Имя", "Изм. параметр", "Ед. изм.", "Начало измерений", "Конец измерений", "Кол-во изм."]
rows[1] == ["1", "Склад-1", "Температура", "°C", "25.06.2012 9:30:00", "26.06.2012", "3"]
rows[2] == ["2", "Склад-1", "Влажность", "%", "25.06.2012 9:30:00", "26.06.2012", "3"]
rows[3] == ["3", "Пусто", "Температура", "°C", "", "", ""]
len(rows) == 4
err == ""
'

# Refused files: their messages on stderr, the other files' rows on stdout.
run 1 info "$work/warehouse.dat" "$work/warehouse.dat" "$work/missing.dat"
check '
len(rows) == 3
err.splitlines()[0] == "ВНИМАНИЕ! Невозможно совершить операцию! Файл уже добавлен."
err.splitlines()[1].startswith("Cannot open file ")
'

# info --json carries the same rows under "summary".
run 0 info "$work/warehouse.dat" "$work/fridge.dat"
cp "$work/out.txt" "$work/summary.txt"
run 0 info --json "$work/warehouse.dat" "$work/fridge.dat"
python3 - "$work/out.txt" "$work/summary.txt" <<'PY' || fail "--json summary differs from the text summary"
import json, sys
j = json.load(open(sys.argv[1], encoding="utf-8"))
text = [line.split("\t") for line in open(sys.argv[2], encoding="utf-8").read().splitlines()]
assert list(j.keys())[-1] == "summary", list(j.keys())
assert j["summary"] == text, (j["summary"], text)
assert j["summary"][3][6] == "12000"
PY

# table: the measurement table after the add path fitted the chart to all the data.
run 0 table "$work/warehouse.dat" "$work/fridge.dat"
check '
all(len(r) == 6 for r in rows)
rows[0] == ["Время измерения", "Склад-1", "Время измерения", "Склад-1", "Время измерения", "Холод"]
rows[1] == ["", "Температура,°C", "", "Влажность,  %", "", "Температура,  °C"]
rows[2] == [""] * 6
rows[3] == ["25.06.2012 9:30:00", "21,46", "25.06.2012 9:30:00", "55,00", "25.06.2012", "4,00"]
rows[4] == ["25.06.2012 9:31:00", "-3,25", "25.06.2012 9:31:00", "56,00", "25.06.2012 0:03:00", "4,03"]
rows[5][:4] == ["26.06.2012", "20,00", "26.06.2012", "57,00"]
rows[6] == ["", "", "", "", "25.06.2012 0:09:00", "4,09"]
len(rows) == 11999 // 3 + 4
rows[-1] == ["", "", "", "", "03.07.2012 7:57:00", "124,00"]
err == ""
'

# One graph alone: two columns.
run 0 table "$work/empty.dat"
check '
rows == [["Время измерения", "Пусто"], ["", "Температура,  °C"], ["", ""]]
'

# Usage errors print nothing on stdout.
for args in "table" "table --json $work/empty.dat" "table --frob $work/empty.dat" "info"; do
    # shellcheck disable=SC2086
    run 2 $args
    [ -s "$work/out.txt" ] && fail "usage error '$args' printed on stdout"
done

run 0 --help
grep -q 'dravik table' "$work/out.txt" || fail "--help does not describe table"
grep -q '^    summary (\[ROW, ...\])$' "$work/out.txt" || fail "--help does not document the summary key"

finish
