#!/usr/bin/env bash
# Runs `dravik stats` and `dravik export --csv` as a user would: the statistics of a
# time range and the CSV text, read back as a spreadsheet program reads it.
# Usage: stats_csv.sh PATH-TO-DRAVIK REPO-ROOT
set -u

dravik=$1
source "$(dirname "$0")/cli_support.bash"

# check PYTHON-EXPRESSIONS: each line must be true with rows = stdout split into lines
# and tab-separated cells, err = the stderr text, csv(path) = the rows of a CSV file.
check() {
    python3 - "$work/out.txt" "$work/err.txt" "$1" <<'PY' || fail "checks failed: $1"
import csv as csvmodule, io, sys
out = open(sys.argv[1], encoding="utf-8").read()
err = open(sys.argv[2], encoding="utf-8").read()
rows = [line.split("\t") for line in out.split("\n")[:-1]] if out else []
def csv(path):
    raw = open(path, "rb").read()
    assert raw.startswith(b"\xef\xbb\xbf"), "no byte-order mark"
    text = raw[3:].decode("utf-8")
    assert "\r\n" in text and "\n" not in text.replace("\r\n", ""), "rows must end with CR LF"
    return list(csvmodule.reader(io.StringIO(text, newline=""), delimiter=";"))
from cli_checks import holds
sys.exit(0 if holds(sys.argv[3], globals(), f"  rows: {rows[:6]}\n  stderr: {err!r}") else 1)
PY
}

day=41085  # 25.06.2012
# Ten records a minute apart from 25.06.2012 10:00; channel 1 rises 1, 2, ... 10, with a
# dip to -5 at 10:04; channel 2 holds 50.
make_file "$work/warehouse.dat" 0 "Склад-1" \
    "[($day + 10 / 24 + i / 1440, -5 if i == 4 else i + 1, 50) for i in range(10)]"

run 0 stats "$work/warehouse.dat"
check '
rows[0] == ["№", "Имя", "Изм. параметр", "Ед. изм.", "Точек", "Минимум", "Время минимума", "Максимум", "Время максимума", "Среднее"]
rows[1] == ["1", "Склад-1", "Температура", "°C", "10", "-5", "25.06.2012 10:04:00", "10", "25.06.2012 10:09:00", "4,500"]
rows[2][4:] == ["10", "50", "25.06.2012 10:00:00", "50", "25.06.2012 10:00:00", "50,000"]
err == ""
'

# Both ends of the range belong to it; a range without points leaves the figures empty.
run 0 stats --from "25.06.2012 10:02:00" --to "25.06.2012 10:04:00" "$work/warehouse.dat"
check '
rows[1][4:] == ["3", "-5", "25.06.2012 10:04:00", "4", "25.06.2012 10:03:00", "0,667"]
'
run 0 stats --from 26.06.2012 "$work/warehouse.dat"
check '
rows[1][4:] == ["0", "", "", "", "", ""]
'
# --at reads every graph at each moment as the current-value table does: the point at or
# after it (10:02:30 shows 10:03's value), "no data" outside the graph's time range.
run 0 stats --at "25.06.2012 10:02:00" --at "25.06.2012 10:02:30" --at "25.06.2012 9:00:00" \
    --at "25.06.2012 10:09:00" --at 26.06.2012 "$work/warehouse.dat"
check '
rows[0] == ["№", "Имя", "Изм. параметр", "Ед. изм.", "25.06.2012 10:02:00", "25.06.2012 10:02:30", "25.06.2012 9:00:00", "25.06.2012 10:09:00", "26.06.2012"]
rows[1] == ["1", "Склад-1", "Температура", "°C", "3,00", "4,00", "no data", "10,00", "no data"]
rows[2][4:] == ["50,00", "50,00", "no data", "50,00", "no data"]
len(rows) == 3
err == ""
'
run 0 stats --at "25.06.2012 10:04:00" "$work/warehouse.dat"
check '
[row[4] for row in rows[1:]] == ["-5,00", "50,00"]
'
run 2 stats --at "25.06.2012 10:04:00" --from 25.06.2012 "$work/warehouse.dat"
run 2 stats --at "10:04" "$work/warehouse.dat"
run 2 stats --at
run 2 stats --from 26.06.2012 --to 25.06.2012 "$work/warehouse.dat"
run 2 stats --from "10:00" "$work/warehouse.dat"
run 2 stats --to
run 1 stats "$work/missing.dat"

# CSV: the header rows, then every point; ".csv" is added to the name.
run 0 export --csv "$work/table" "$work/warehouse.dat"
check '
out.strip().endswith("table.csv")
csv(out.strip())[0] == ["Время измерения", "Склад-1", "Время измерения", "Склад-1"]
csv(out.strip())[1] == ["", "Температура, °C", "", "Влажность,   %"]
csv(out.strip())[2] == ["25.06.2012 10:00:00", "1", "25.06.2012 10:00:00", "50"]
csv(out.strip())[6][1] == "-5"
len(csv(out.strip())) == 12
'
run 1 export --csv "$work/missing-folder/table.csv" "$work/warehouse.dat"
check '
"Не удалось сохранить файл" in err
'
run 2 export --csv

finish
