#!/usr/bin/env bash
# Runs `dravik info` and `dravik table` with radio archives (--radio), segment choices
# (--segment) and the points of every series (--points) as a user would, and checks the
# JSON, the tables, the messages and the exit status.
# Usage: radio.sh PATH-TO-DRAVIK REPO-ROOT
set -u

dravik=$1
root=$2
source "$(dirname "$0")/cli_support.bash"

# check PYTHON-EXPRESSIONS: each line must be true with out and err = the texts printed,
# rows = stdout split into lines and tab-separated cells, and, when stdout is JSON,
# j = the parsed output, g = its graphs, m = its messages; minute(t) gives the minutes of
# a date-time number since 25.06.2012 00:00, w is the work folder.
check() {
    python3 - "$work/out.txt" "$work/err.txt" "$1" <<'PY' || fail "checks failed: $1"
import json, os, sys
w = os.path.dirname(sys.argv[1])
out = open(sys.argv[1], encoding="utf-8").read()
err = open(sys.argv[2], encoding="utf-8").read()
rows = [line.split("\t") for line in out.split("\n")[:-1]] if out else []
try:
    j = json.loads(out)
    g, m = j["graphs"], j["messages"]
except ValueError:
    j = g = m = None
minute = lambda t: round((t - 41085) * 1440, 6)
from cli_checks import holds
sys.exit(0 if holds(sys.argv[3], globals(), f"  stdout: {out[:3000]}\n  stderr: {err!r}") else 1)
PY
}

question="Внимание! Текущие данные будут удалены. Хотите продолжить?"

# Channel 1 measures current, then humidity from 9:33, then current again in a last
# header block with no readings after it; channel 2 keeps its temperature; channel 3 joins
# at 9:33. A reading "NoCon" counts as 0.
I='("1021", 10, 1, "I", "mA")'
H='("1021", 10, 1, "H", "%")'
T='("1022", 10, 2, "T", "oC")'
P='("1023", 60, 3, "P", "kPa")'
make_archive "$work/small.txt" "
block([$I, $T]) + ['9:30:00 4,5 20,5', '9:31:00 5 21', '9:32:00 NoCon 21,5']
+ block([$H, $T, $P]) + ['9:33:00 50 22 100', '9:34:00 51,5 22,5 101,25']
+ block([$I, $T, $P])"
# A measurement line with one reading too few.
make_archive "$work/broken.txt" "block([$I, $T]) + ['9:30:00 4,5 20,5', '9:31:00 5']"
make_file "$work/logger.dat" 0 "Склад-1" "[(41085.5, 20, 50), (41085.75, 21, 51)]"

# The new keys of a radio archive's graphs, its segments included.
run 0 info --json --radio "$work/small.txt"
check '
m == []
[x["position"] for x in g] == [0, 1, 2]
list(g[0].keys())[-6:] == ["sensorId", "transmitPeriod", "radioChannel", "radioIndex", "configChanged", "segments"]
list(g[0].keys())[:20] == list(g[1].keys())[:20] and list(g[0].keys())[19] == "scaleText"
[x["loggerType"] for x in g] == [8, 8, 8]
[x["sensorId"] for x in g] == ["1021", "1022", "1023"]
[x["transmitPeriod"] for x in g] == [10, 10, 60]
[x["radioChannel"] for x in g] == ["1", "2", "3"]
[x["radioIndex"] for x in g] == [0, 1, 2]
[x["configChanged"] for x in g] == [True, False, False]
[x["paramName"] for x in g] == ["I", "T", "P"] and [x["unit"] for x in g] == ["mA", "oC", "kPa"]
[x["segmentCount"] for x in g] == [3, 0, 0]
g[1]["segments"] == [] and g[2]["segments"] == []
[s["number"] for s in g[0]["segments"]] == [1, 2, 3]
[list(s.keys()) for s in g[0]["segments"]] == [["number", "paramName", "unit", "points", "firstTime", "lastTime"]] * 3
[(s["paramName"], s["unit"], s["points"]) for s in g[0]["segments"]] == [("I", "mA", 3), ("H", "%", 2), ("I", "mA", 0)]
[minute(g[0]["segments"][0][k]) for k in ("firstTime", "lastTime")] == [570, 572]
[minute(g[0]["segments"][1][k]) for k in ("firstTime", "lastTime")] == [573, 574]
g[0]["segments"][2]["firstTime"] is None and g[0]["segments"][2]["lastTime"] is None
g[0]["points"] == 3 and g[1]["points"] == 5 and g[2]["points"] == 2
"data" not in g[0] and "data" not in g[0]["segments"][0]
'

# A logger file has empty radio keys, even though its header bytes 4-7 are not zero.
run 0 info --json "$work/logger.dat"
check '
[(x["sensorId"], x["transmitPeriod"], x["radioChannel"], x["radioIndex"], x["configChanged"], x["segments"]) for x in g] == [("", 0, "", 0, False, [])] * 2
list(g[0].keys())[-1] == "segments"
'

# --points, wherever it stands: the series of every graph and segment, numbers exact.
for args in "info --json --points --radio $work/small.txt" "info --radio $work/small.txt --json --points" "info --points --radio $work/small.txt --json"; do
    # shellcheck disable=SC2086
    run 0 $args
    check '
    list(g[0].keys())[-2:] == ["segments", "data"]
    list(g[0]["segments"][0].keys())[-1] == "data"
    [v for t, v in g[0]["data"]] == [4.5, 5, 0]
    [v for t, v in g[1]["data"]] == [20.5, 21, 21.5, 22, 22.5]
    [v for t, v in g[2]["data"]] == [100, 101.25]
    [minute(t) for t, v in g[1]["data"]] == [570, 571, 572, 573, 574]
    all(len(x["data"]) == x["points"] for x in g)
    all(x["data"][0][0] == x["firstTime"] and x["data"][-1] == [x["lastTime"], x["lastValue"]] for x in g)
    [[v for t, v in s["data"]] for s in g[0]["segments"]] == [[4.5, 5, 0], [50, 51.5], []]
    g[0]["segments"][1]["data"][0][0] == g[0]["segments"][1]["firstTime"]
    '
done
run 0 info --json --points "$work/logger.dat"
check '
g[0]["data"] == [[41085.5, 20], [41085.75, 21]] and g[1]["data"] == [[41085.5, 50], [41085.75, 51]]
g[0]["segments"] == []
'

# --segment: the graph shows the chosen segment's parameter, unit and points; choices
# are made in order, after every source.
while IFS='|' read -r choices param unit values; do
    # shellcheck disable=SC2086
    run 0 info --json --points --radio "$work/small.txt" $choices
    check "
    g[0]['paramName'] == '$param' and g[0]['unit'] == '$unit'
    [v for t, v in g[0]['data']] == $values and g[0]['points'] == len($values)
    j['summary'][1][2:4] == ['$param', '$unit']
    [x['paramName'] for x in g[1:]] == ['T', 'P']
    m == []
    "
done <<'CASES'
--segment 0=1|I|mA|[4.5, 5, 0]
--segment 0=2|H|%|[50, 51.5]
--segment 0=3|I|mA|[]
--segment 0=2 --segment 0=1|I|mA|[4.5, 5, 0]
--segment 0=1 --segment 0=2|H|%|[50, 51.5]
CASES
run 0 info --segment 0=2 --radio "$work/small.txt"
check 'rows[1][2:4] == ["H", "%"] and err == ""'

# A logger file before a radio archive: the question is asked, the graphs loaded are
# deleted. After the archive a logger file is added to its graphs.
run 0 info --json "$work/logger.dat" --radio "$work/small.txt"
check '
m == ["'"$question"'"]
[x["sensorId"] for x in g] == ["1021", "1022", "1023"]
'
run 0 info --json --radio "$work/small.txt" "$work/logger.dat" --radio "$work/small.txt"
check 'm == ["'"$question"'"] and len(g) == 3'
run 0 info --json --radio "$work/small.txt" "$work/logger.dat"
check '
m == []
[x["fileName"] for x in g] == ["", "", "", "logger.dat", "logger.dat"]
g[3]["loggerName"] == "Склад-1" and g[3]["transmitPeriod"] == 0 and g[3]["segments"] == []
'
run 0 info "$work/logger.dat" --radio "$work/small.txt"
check 'err == "'"$question"'\n" and len(rows) == 4 and rows[1][1] == "1/1021"'

# An archive that cannot be imported: its message, no graphs from it, exit status 1;
# later sources are still read.
run 1 info --json --radio "$work/missing.txt"
check 'g == [] and m == ["Не удалось прочитать файл!"]'
run 1 info --json "$work/logger.dat" --radio "$work/broken.txt"
check '
g == [] and len(m) == 2 and m[0] == "'"$question"'"
m[1].startswith("Ошибка в структуре данных. Нарушение формата архива на строке №")
m[1].endswith("Число сенсоров= 2")
j["summary"] == [j["summary"][0]]
'
run 1 info --json --radio "$work/broken.txt" "$work/logger.dat"
check '[x["fileName"] for x in g] == ["logger.dat"] * 2 and len(m) == 1'
run 1 info --radio "$work/missing.txt"
check 'err == "Не удалось прочитать файл!\n" and len(rows) == 1'
run 1 table --radio "$work/missing.txt"
check 'err == "Не удалось прочитать файл!\n"'

# Usage errors: exit status 2, nothing on stdout, the reason on stderr.
while IFS='|' read -r args reason; do
    # shellcheck disable=SC2086
    run 2 $args
    [ -s "$work/out.txt" ] && fail "usage error '$args' printed on stdout"
    grep -qF -- "$reason" "$work/err.txt" || fail "'$args': stderr lacks '$reason': $(cat "$work/err.txt")"
done <<CASES
info --json --radio $work/small.txt --segment 3=1|no graph at position 3
info --json --radio $work/small.txt --segment 1=1|position 1 has no segments
info --json --radio $work/small.txt --segment 0=4|position 0 has no segment 4
info --json --radio $work/small.txt --segment 0=0|position 0 has no segment 0
info --json --radio $work/small.txt --segment 0=2 --segment 0=9|no segment 9
info --json --radio $work/small.txt $work/logger.dat --segment 3=1|position 3 has no segments
info --json $work/logger.dat --segment 0=1|position 0 has no segments
table --radio $work/small.txt --segment 5=1|no graph at position 5
info --radio $work/small.txt --segment 0=2 --segment -1=2|GRAPH=SEGMENT
info --radio $work/small.txt --segment 0|GRAPH=SEGMENT
info --radio $work/small.txt --segment|GRAPH=SEGMENT
info --json --radio|--radio
info --json --segment 0=1|needs at least one file
info --points $work/logger.dat|--points
table --points $work/logger.dat|--points
CASES

# table: the measurement table as it stands once the table timer has fired, the chosen
# segment included.
run 0 table --radio "$work/small.txt"
check '
rows[0] == ["Время измерения", "1/1021", "2/1022", "3/1023"]
rows[1] == ["", "I,mA", "T,oC", "P,kPa"]
rows[2] == [""] * 4
[r[0] for r in rows[3:]] == ["25.06.2012 9:30:00", "25.06.2012 9:31:00", "25.06.2012 9:32:00"]
[r[1] for r in rows[3:]] == ["4,50", "5,00", "0,00"]
[r[2] for r in rows[3:]] == ["20,50", "21,00", "21,50"]
err == ""
'
run 0 table --radio "$work/small.txt" --segment 0=2
check '
rows[1] == ["", "H,%", "T,oC", "P,kPa"]
[r[0] for r in rows[3:]] == ["25.06.2012 9:33:00", "25.06.2012 9:34:00"]
[r[1] for r in rows[3:]] == ["50,00", "51,50"]
'
run 0 table "$work/logger.dat" --radio "$work/small.txt"
check 'rows[0][1] == "1/1021" and len(rows) == 6 and err == "'"$question"'\n"'

run 0 --help
for word in "--radio" "--segment G=K" "--points" "sensorId" "transmitPeriod" "radioChannel" \
    "radioIndex" "configChanged" "SEGMENT" "table timer"; do
    grep -qF -- "$word" "$work/out.txt" || fail "--help does not mention '$word'"
done

# The committed sample archive: channel 2 changes its parameter twice.
run 0 info --json --radio "$root/samples/arhiv_rf.txt"
check '
m == [] and len(g) >= 3
[s["paramName"] for s in g[1]["segments"]] == ["I", "H", "I"]
str(sum(s["points"] for s in g[1]["segments"])) == j["summary"][2][6]
'

finish
