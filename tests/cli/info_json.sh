#!/usr/bin/env bash
# Runs `dravik info --json` as a user would and checks its JSON and exit status.
# Usage: info_json.sh PATH-TO-DRAVIK REPO-ROOT
set -u

dravik=$1
root=$2
source "$(dirname "$0")/cli_support.bash"

# check PYTHON-EXPRESSIONS: each line must be true with j = the parsed output,
# g = its graphs, m = its messages and w = the work folder.
check() {
    python3 - "$work/out.txt" "$1" <<'PY' || fail "checks failed: $1"
import json, os, sys
w = os.path.dirname(sys.argv[1])
with open(sys.argv[1], encoding="utf-8") as f:
    j = json.load(f)
g, m = j["graphs"], j["messages"]
from cli_checks import holds
sys.exit(0 if holds(sys.argv[2], globals(), f"  graphs: {g}\n  messages: {m}") else 1)
PY
}

# Descriptor of type 4: channel 1 "Ток" in "мА" from 4 to 20, channel 2 "Давление" in "кПа"
# from 0 to 600.
desc4='bytes(1) + "Ток".encode("cp1251").ljust(15, b"\0") + "Давление".encode("cp1251").ljust(15, b"\0") + "мА".encode("cp1251").ljust(6, b"\0") + "кПа".encode("cp1251").ljust(42, b"\0") + struct.pack("<4f", 4, 0, 20, 600)'

make_file "$work/a/warehouse.dat" 0 "Склад-1" "[(41086.5, 20.5, 55), (41086.25, 0.1 + 0.2, 1e-300), (41086.75, -3.25, 60)]"
make_file "$work/a/pump.dat" 4 "Насосная-2" "[(41086 + i / 1440, 4 + i, 100 * i) for i in range(5)]" "$desc4"
make_file "$work/a/empty.dat" 1 "ABCDEFGHIJKLMNOPQRSTUVWXYZ" "[]"
make_file "$work/a/odd.dat" 1 "Odd" "[(41086.123456789, float('nan'), 0), (41086.2, float('inf'), 0)]"

# A successful read of every file.
run 0 info --json "$work/a/warehouse.dat" "$work/a/pump.dat" "$work/a/empty.dat" "$work/a/odd.dat"
check '
list(j.keys()) == ["graphs", "messages", "title", "summary"]
m == []
[x["position"] for x in g] == [0, 1, 2, 3, 4, 5]
list(g[0].keys()) == ["position", "fileName", "loggerName", "loggerType", "channel", "paramName", "unit", "coeff", "offset", "color", "points", "firstTime", "lastTime", "firstValue", "lastValue", "segmentCount", "isRelative", "displayFirstValue", "displayLastValue", "scaleText", "sensorId", "transmitPeriod", "radioChannel", "radioIndex", "configChanged", "segments"]
[x["fileName"] for x in g] == ["warehouse.dat"] * 2 + ["pump.dat"] * 2 + ["empty.dat", "odd.dat"]
g[0]["loggerName"] == "Склад-1" and g[0]["loggerType"] == 0
[x["channel"] for x in g] == [1, 2, 1, 2, 1, 1]
[x["paramName"] for x in g] == ["Температура", "Влажность", "Ток", "Давление", "Температура", "Температура"]
[x["unit"] for x in g] == ["", "", "мА", "кПа", "", ""]
g[0]["coeff"] == 1.4285714626312256 and g[1]["coeff"] == 1
g[2]["coeff"] == 6.25 and g[2]["offset"] == 4
g[3]["coeff"] == 0.1666666716337204 and g[3]["offset"] == 0
[x["color"] for x in g] == [255, 32768, 65535, 16711680, 8421504, 16711935]
[x["points"] for x in g] == [3, 3, 5, 5, 0, 2]
g[0]["firstTime"] == 41086.25 and g[0]["lastTime"] == 41086.75
g[0]["firstValue"] == 0.30000000000000004 and g[0]["lastValue"] == -3.25
g[1]["firstValue"] == 1e-300 and g[1]["lastValue"] == 60
g[2]["lastTime"] == 41086 + 4 / 1440 and g[3]["lastValue"] == 400
g[4]["loggerName"] == "ABCDEFGHIJKLMNOPQRST"
g[4]["firstTime"] is None and g[4]["lastTime"] is None and g[4]["firstValue"] is None and g[4]["lastValue"] is None
g[5]["firstTime"] == 41086.123456789 and g[5]["firstValue"] is None and g[5]["lastValue"] is None
all(x["segmentCount"] == 0 for x in g)
isinstance(g[0]["points"], int) and isinstance(g[2]["offset"], int)
'
# Two parameters and more: every curve is drawn in relative units.
check '
j["title"] == "Отн. ед."
all(x["isRelative"] is True for x in g)
g[0]["displayFirstValue"] == g[0]["coeff"] * g[0]["firstValue"]
g[1]["displayLastValue"] == 60
g[2]["displayFirstValue"] == 0 and g[2]["displayLastValue"] == 25
g[3]["displayLastValue"] == g[3]["coeff"] * 400
g[4]["displayFirstValue"] is None and g[4]["displayLastValue"] is None
g[5]["displayFirstValue"] is None
[x["scaleText"] for x in g] == ["0,70", "1,00", "", "", "0,70", "0,70"]
'

grep -q 'Склад-1' "$work/out.txt" || fail "the output is not UTF-8 text"

# One parameter: own units, and the title names the parameter and its unit.
run 0 info --json "$work/a/empty.dat" "$work/a/odd.dat"
check '
j["title"] == "Температура,   °C"
all(x["isRelative"] is False for x in g)
[x["scaleText"] for x in g] == ["1", "1"]
g[1]["displayFirstValue"] is None and g[1]["displayLastValue"] is None
'

# The same name from another folder is refused; so is a missing or truncated file.
make_file "$work/b/warehouse.dat" 1 "Другой" "[(41087, 1, 2)]"
head -c 100 "$work/a/pump.dat" >"$work/b/cut.dat"
run 1 info --json "$work/a/warehouse.dat" "$work/b/warehouse.dat" "$work/b/missing.dat" "$work/b/cut.dat" "$work/a/empty.dat"
check '
[x["fileName"] for x in g] == ["warehouse.dat", "warehouse.dat", "empty.dat"]
g[0]["loggerName"] == "Склад-1"
len(m) == 3
m[0] == "ВНИМАНИЕ! Невозможно совершить операцию! Файл уже добавлен."
m[1].startswith("Cannot open file \"" + w + "/b/missing.dat\". ")
len(m[1]) > len("Cannot open file \"" + w + "/b/missing.dat\". ")
w + "/b/cut.dat" in m[2]
'

# Type byte 8 marks radio graphs: such a logger file is refused.
make_file "$work/b/radio.dat" 8 "R" "[(41087, 1, 2)]"
run 1 info --json "$work/b/radio.dat"
check 'g == [] and len(m) == 1 and w + "/b/radio.dat" in m[0]'

# Letter case makes a different name.
make_file "$work/b/WAREHOUSE.dat" 1 "Другой" "[(41087, 1, 2)]"
run 0 info --json "$work/a/warehouse.dat" "$work/b/WAREHOUSE.dat"
check 'len(g) == 3 and m == []'

# The limit of 16 graphs, tested before each file: 15 graphs and a two-channel file give 17.
files=()
for i in $(seq 1 15); do
    make_file "$work/c/t$i.dat" 1 "T$i" "[(41086, $i, 0)]"
    files+=("$work/c/t$i.dat")
done
run 1 info --json "${files[@]}" "$work/a/warehouse.dat" "$work/a/pump.dat" "$work/a/empty.dat"
check '
len(g) == 17
g[15]["fileName"] == "warehouse.dat" and g[16]["channel"] == 2
g[15]["color"] == 0 and g[16]["color"] == 0
m == ["Превышен лимит графиков", "Превышен лимит графиков"]
'

# Usage errors print nothing on stdout.
for args in "info" "info --json" "info --json --xml $work/a/pump.dat" "frob" ""; do
    # shellcheck disable=SC2086
    run 2 $args
    [ -s "$work/out.txt" ] && fail "usage error '$args' printed on stdout"
done
run 0 info --json -- "$work/a/pump.dat"
check 'len(g) == 2'

run 0 --help
grep -q 'segmentCount' "$work/out.txt" || fail "--help does not document the JSON keys"
grep -q 'scaleText' "$work/out.txt" || fail "--help does not document the chart keys"
grep -q 'Exit status' "$work/out.txt" || fail "--help does not document the exit status"

# The committed samples read cleanly.
run 0 info --json "$root"/samples/*.dat
check 'len(g) >= 3 and m == [] and all(x["points"] > 0 for x in g)'

finish
