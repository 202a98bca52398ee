#!/usr/bin/env bash
# Runs `dravik archive`, `--archive` and `dravik print` as a user would: logger files
# kept in a graph archive come back whole, radio graphs are refused, damaged archives
# are refused, and the printed page is written as PDF.
# Usage: archive_print.sh PATH-TO-DRAVIK REPO-ROOT
set -u

dravik=$1
root=$2
source "$(dirname "$0")/cli_support.bash"

# The graphs as info --json lists them, without what depends on the set of graphs.
graphs_of() {
    python3 -c '
import json, sys
graphs = json.load(open(sys.argv[1]))["graphs"]
keep = ("fileName", "loggerName", "loggerType", "channel", "paramName", "unit", "points",
        "firstTime", "lastTime", "firstValue", "lastValue")
print(json.dumps([{k: g[k] for k in keep} for g in graphs]))' "$1"
}

run 0 info --json "$root"/samples/*.dat
cp "$work/out.txt" "$work/direct.json"

run 0 archive "$work/set" "$root"/samples/*.dat
[ "$(cat "$work/out.txt")" = "$work/set.dvk" ] || fail "archive did not print the name with .dvk: $(cat "$work/out.txt")"
[ -s "$work/set.dvk" ] || fail "no archive written"

run 0 info --json --archive "$work/set.dvk"
cp "$work/out.txt" "$work/loaded.json"
[ "$(graphs_of "$work/direct.json")" = "$(graphs_of "$work/loaded.json")" ] ||
    fail "the archive did not bring the graphs back whole"

# The same archive twice: the second adds nothing and says so once.
run 0 info --json --archive "$work/set.dvk" --archive "$work/set.dvk"
python3 -c '
import json, sys
d = json.load(open(sys.argv[1]))
assert len(d["graphs"]) == 5, len(d["graphs"])
assert d["messages"] == ["ВНИМАНИЕ! Обнаружены одинаковые графики! Их повторное добавление невозможно."], d["messages"]
' "$work/out.txt" || fail "duplicates were not skipped with one message"

# Radio graphs have no place in an archive; nothing is written then.
run 1 archive "$work/radio.dvk" --radio "$root/samples/arhiv_rf.txt"
grep -q "Присутсвуют графики радиозмерителя!" "$work/err.txt" || fail "radio graphs not refused: $(cat "$work/err.txt")"
[ -e "$work/radio.dvk" ] && fail "a refused archive was written"

# Not an archive, and a damaged one: refused, and a damaged one leaves no graph.
printf 'not an archive' >"$work/text.dvk"
run 1 info --archive "$work/text.dvk"
grep -q "Несоответствие в структуре архива" "$work/err.txt" || fail "wrong magic: $(cat "$work/err.txt")"
head -c 300 "$work/set.dvk" >"$work/cut.dvk"
run 1 info --json "$root/samples/sklad1.dat" --archive "$work/cut.dvk"
python3 -c '
import json, sys
d = json.load(open(sys.argv[1]))
assert d["graphs"] == [], d["graphs"]
assert d["messages"][-1] == "Загрузка остановлена. Файл поврежден", d["messages"]
' "$work/out.txt" || fail "a damaged archive did not remove every graph"

# Windows-1251 file names from an old machine (no UTF-8) go into the archive as their
# own bytes: two of them stay two names and come back as Cyrillic.
store=$(printf '%s/\xd1\xea\xeb\xe0\xe4.dat' "$work")
pump=$(printf '%s/\xcd\xe0\xf1\xee\xf1.dat' "$work")
make_file "$store" 0 "Склад" "[(41085.5, 1, 2)]"
make_file "$pump" 0 "Насос" "[(41085.5, 3, 4)]"
run 0 archive "$work/names.dvk" "$store" "$pump"
run 0 info --json --archive "$work/names.dvk"
python3 - "$work/out.txt" "$work/names.dvk" <<'PY' || fail "Windows-1251 names did not come back from the archive"
import json, sys
from cli_checks import holds
d = json.load(open(sys.argv[1]))
names = [g["fileName"] for g in d["graphs"]]
archive = open(sys.argv[2], "rb").read()
sys.exit(not holds('''
    names == ["Склад.dat", "Склад.dat", "Насос.dat", "Насос.dat"]
    d["messages"] == []
    archive.count("Склад.dat".encode("cp1251")) == 2
    archive.count("Насос.dat".encode("cp1251")) == 2
''', globals()))
PY

# The printed page as PDF, with no display.
env -u DISPLAY "$dravik" print "$work/page.pdf" --archive "$work/set.dvk" >"$work/out.txt" 2>"$work/err.txt" ||
    fail "print failed: $(cat "$work/err.txt")"
[ "$(head -c 4 "$work/page.pdf")" = "%PDF" ] || fail "print wrote no PDF"
run 1 print "$work/no/such/folder/page.pdf" "$root/samples/sklad1.dat"
[ -s "$work/out.txt" ] && fail "a failed print printed a name"

# Killed in the middle of writing a large archive, dravik leaves the archive that was
# there before whole: the new bytes never go into it.
cp "$work/set.dvk" "$work/kept.dvk"
cp "$work/set.dvk" "$work/before.dvk"
make_file "$work/big.dat" 0 "Большой" "[(41085 + i / 86400, i % 50, 0) for i in range(1500000)]"
"$dravik" archive "$work/kept.dvk" "$work/big.dat" >/dev/null 2>&1 &
writer=$!
sleep 0.3
kill -9 "$writer" 2>/dev/null
wait "$writer" 2>/dev/null
status=$?
# The kill may also come after the new archive replaced the old one, while dravik was
# still tidying up: then the file must be the whole new archive.
if [ "$status" -eq 137 ] && ! cmp -s "$work/kept.dvk" "$work/before.dvk"; then
    "$dravik" info --archive "$work/kept.dvk" >/dev/null 2>&1 ||
        fail "a killed archive write left neither the old archive nor a whole new one"
fi

run 2 archive
run 2 print --radio x
finish
