#!/usr/bin/env bash
# Runs `dravik export` as a user would and reads the workbooks back as a spreadsheet
# program does (the zip package and its XML parts): header texts, numbers, number
# formats, column widths, the empty cells of shorter graphs, the sheets a long graph
# goes on to, and that a failed export leaves no file and an old file whole.
# Usage: export.sh PATH-TO-DRAVIK REPO-ROOT
set -u

dravik=$1
source "$(dirname "$0")/cli_support.bash"

# check WORKBOOK PYTHON-EXPRESSIONS: each line must be true, with
#   out, err       what dravik printed;
#   sheets         the workbook's sheet names, in order;
#   cell(s, ref)   the cell `ref` ("B2") of sheet number s (from 1): its text, its number
#                  as a float, or None when the cell is empty or missing;
#   fmt(s, ref)    the number format code of the cell;
#   rows(s)        the sheet's row numbers that hold cells;
#   col(s, n)      (width, format code) of column n (from 1);
#   column(s, letter, first) the numbers of a column from row `first` down to its last cell;
#   info(path)     the graphs of `dravik info --json --points` saved at path;
#   close(a, b)    the numbers of a equal those of b but for the last of 16 digits;
#   w              the work folder.
check() {
    python3 - "$1" "$work/out.txt" "$work/err.txt" "$2" <<'PY' || fail "checks failed on $1: $2"
import json, os, re, sys, zipfile
import xml.etree.ElementTree as ET

book, out_path, err_path, checks = sys.argv[1:5]
out = open(out_path, encoding="utf-8").read()
err = open(err_path, encoding="utf-8").read()
w = os.path.dirname(out_path)
ns = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}
rel_ns = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}id"
z = zipfile.ZipFile(book)

# Sheets in workbook order, through the workbook's relationships.
workbook = ET.fromstring(z.read("xl/workbook.xml"))
rels = ET.fromstring(z.read("xl/_rels/workbook.xml.rels"))
targets = {r.get("Id"): r.get("Target") for r in rels}
sheet_parts = [(s.get("name"), "xl/" + targets[s.get(rel_ns)].lstrip("/").replace("xl/", "", 1))
               for s in workbook.find("m:sheets", ns)]
sheets = [name for name, _ in sheet_parts]

shared = []
if "xl/sharedStrings.xml" in z.namelist():
    for si in ET.fromstring(z.read("xl/sharedStrings.xml")).findall("m:si", ns):
        shared.append("".join(t.text or "" for t in si.iter("{%s}t" % ns["m"])))

styles = ET.fromstring(z.read("xl/styles.xml"))
codes = {int(f.get("numFmtId")): f.get("formatCode") for f in styles.iter("{%s}numFmt" % ns["m"])}
codes.setdefault(0, "General")
xf_codes = [codes.get(int(xf.get("numFmtId", 0)), "builtin %s" % xf.get("numFmtId"))
            for xf in styles.find("m:cellXfs", ns)]

parsed = {}
def sheet(s):
    if s not in parsed:
        root = ET.fromstring(z.read(sheet_parts[s - 1][1]))
        cells = {}
        for c in root.iter("{%s}c" % ns["m"]):
            kind, v = c.get("t"), c.find("m:v", ns)
            if kind == "inlineStr":
                value = "".join(t.text or "" for t in c.iter("{%s}t" % ns["m"]))
            elif kind == "s":
                value = shared[int(v.text)]
            elif kind == "str":
                value = v.text or ""
            else:
                value = None if v is None else float(v.text)
            cells[c.get("r")] = (value, int(c.get("s", 0)))
        cols = {}
        for c in root.iter("{%s}col" % ns["m"]):
            for n in range(int(c.get("min")), int(c.get("max")) + 1):
                cols[n] = (float(c.get("width")), xf_codes[int(c.get("style", 0))])
        parsed[s] = (cells, cols)
    return parsed[s]

def cell(s, ref):
    return sheet(s)[0].get(ref, (None, 0))[0]
def fmt(s, ref):
    return xf_codes[sheet(s)[0].get(ref, (None, 0))[1]]
def rows(s):
    return sorted({int(re.sub("[A-Z]+", "", r)) for r in sheet(s)[0]})
def col(s, n):
    return sheet(s)[1].get(n)
def column(s, letter, first):
    found = {int(r[len(letter):]): v for r, (v, _) in sheet(s)[0].items()
             if re.fullmatch(letter + "[0-9]+", r)}
    return [found.get(r) for r in range(first, max(found, default=first - 1) + 1)]
def info(path):
    return json.load(open(path, encoding="utf-8"))["graphs"]
def close(a, b):
    return len(a) == len(b) and all(x is not None and abs(x - y) <= 1e-12 * max(1, abs(y))
                                    for x, y in zip(a, b))

ok = True
for line in checks.strip().splitlines():
    line = line.strip()
    try:
        result = eval(line)
    except Exception as e:
        result = False
        print(f"  raised {e!r}", file=sys.stderr)
    if not result:
        print(f"  not true: {line}", file=sys.stderr)
        ok = False
if not ok:
    print(f"  stdout: {out!r}\n  stderr: {err!r}", file=sys.stderr)
sys.exit(0 if ok else 1)
PY
}

day=41085  # 25.06.2012
# Temperature and humidity, three records; a one-channel temperature logger, five.
make_file "$work/warehouse.dat" 0 "Склад-1" "[($day + 0.5, 21.456, 55), ($day + 0.5 + 1 / 1440, -3.25, 56), ($day + 1, 20, 57.125)]"
make_file "$work/fridge.dat" 1 "Холод" "[($day + 2 + i / 24, 4 + i / 8, 0) for i in range(5)]"
make_file "$work/odd.dat" 1 "Odd" "[($day, float('nan'), 0), ($day + 1, float('inf'), 0), ($day + 2, 1e-300, 0)]"

# The whole layout of a small workbook.
run 0 export "$work/book.xlsx" "$work/warehouse.dat" "$work/fridge.dat"
check "$work/book.xlsx" '
out == "'"$work"'/book.xlsx\n" and err == ""
sheets == ["Лист1"]
b"<dc:creator>Dravik Viewer</dc:creator>" in z.read("docProps/core.xml")
[cell(1, r + "1") for r in "ABCDEF"] == ["Время измерения", "Склад-1", "Время измерения", "Склад-1", "Время измерения", "Холод"]
[cell(1, r + "2") for r in "ABCDEF"] == [None, "Температура, °C", None, "Влажность,   %", None, "Температура,   °C"]
rows(1) == [1, 2, 4, 5, 6, 7, 8]
close(column(1, "A", 4), [41085.5, 41085.5 + 1 / 1440, 41086]) and column(1, "C", 4) == column(1, "A", 4)
column(1, "B", 4) == [21.456, -3.25, 20] and column(1, "D", 4) == [55, 56, 57.125]
close(column(1, "E", 4), [41087 + i / 24 for i in range(5)])
column(1, "F", 4) == [4, 4.125, 4.25, 4.375, 4.5]
[cell(1, r + "7") for r in "ABCD"] == [None] * 4 and [cell(1, r + "8") for r in "ABCD"] == [None] * 4
all(fmt(1, f"{c}{r}") == "dd.mm.yy hh:mm:ss" for c in "ACE" for r in range(4, 7))
all(fmt(1, f"{c}{r}") == "0.00" for c in "BDF" for r in range(4, 7))
fmt(1, "E8") == "dd.mm.yy hh:mm:ss" and fmt(1, "F8") == "0.00"
[col(1, n)[1] for n in range(1, 7)] == ["dd.mm.yy hh:mm:ss", "0.00"] * 3
all(18 <= col(1, n)[0] < 19 for n in range(1, 7)) and col(1, 7) is None
'

# A name without the extension gets it; numbers that are not finite leave their cell empty.
run 0 export "$work/plain" "$work/odd.dat"
check "$work/plain.xlsx" '
out == "'"$work"'/plain.xlsx\n"
column(1, "A", 4) == [41085, 41086, 41087] and column(1, "B", 4) == [None, None, 1e-300]
'

# Radio graphs: every graph exports exactly its data (`info --json --points`), pause
# markers included; readings kept only in a segment are not exported. Channel 1 changes
# from current to humidity at 9:33; channel 2 pauses between 9:31 and 9:40.
I='("1021", 10, 1, "I", "mA")'
H='("1021", 10, 1, "H", "%")'
T='("1022", 10, 2, "T", "oC")'
make_archive "$work/radio.txt" "
block([$I, $T]) + ['9:30:00 4,5 20,5', '9:31:00 5 21']
+ block([$H, $T]) + ['9:40:00 50 22', '9:41:00 51,5 22,5']"
"$dravik" info --json --points --radio "$work/radio.txt" >"$work/radio.json"
"$dravik" info --json --points --radio "$work/radio.txt" --segment 0=2 >"$work/segment.json"
run 0 export "$work/radio.xlsx" --radio "$work/radio.txt"
check "$work/radio.xlsx" '
[cell(1, r + "1") for r in "ABCD"] == ["Время измерения", "1/1021", "Время измерения", "2/1022"]
[cell(1, r + "2") for r in "ABCD"] == [None, "I, mA", None, "T, oC"]
[g["points"] for g in info(w + "/radio.json")] == [2, 6]
close(column(1, "A", 4), [p[0] for p in info(w + "/radio.json")[0]["data"]])
close(column(1, "B", 4), [p[1] for p in info(w + "/radio.json")[0]["data"]])
close(column(1, "C", 4), [p[0] for p in info(w + "/radio.json")[1]["data"]])
close(column(1, "D", 4), [p[1] for p in info(w + "/radio.json")[1]["data"]])
column(1, "D", 4)[2:4] == [0.00001, 0.00001]
'
# A chosen segment is the graph's data, with its own parameter and unit.
run 0 export "$work/segment.xlsx" --radio "$work/radio.txt" --segment 0=2
check "$work/segment.xlsx" '
cell(1, "B2") == "H, %"
close(column(1, "B", 4), [p[1] for p in info(w + "/segment.json")[0]["data"]]) and column(1, "B", 4) == [50, 51.5]
'

# Failures: no file where none was, an old file whole, the message on stderr.
run 1 export "$work/missing/book.xlsx" "$work/fridge.dat"
[ -e "$work/missing" ] && fail "a failed export created $work/missing"
grep -qx "Не удалось сохранить файл $work/missing/book.xlsx: No such file or directory" "$work/err.txt" ||
    fail "no save failure message: $(cat "$work/err.txt")"
[ -s "$work/out.txt" ] && fail "a failed export printed a name"
# A name of 255 bytes, the longest a folder takes: the temporary file beside it has a
# shorter name, so the workbook replaces the old file, and nothing else is left.
longest="$work/$(printf 'a%.0s' $(seq 250)).xlsx"
echo old >"$longest"
run 0 export "$longest" "$work/fridge.dat"
head -c 2 "$longest" | grep -q PK || fail "the workbook did not replace the old file"
[ "$(ls -A "$work" | grep -c 'aaaa')" -eq 1 ] || fail "the export left files beside the old one: $(ls -A "$work")"
# One byte longer is a name no folder takes: refused with the reason, nothing written.
run 1 export "${longest%.xlsx}a.xlsx" "$work/fridge.dat"
grep -q "File name too long" "$work/err.txt" || fail "a too long name: $(cat "$work/err.txt")"
[ "$(ls -A "$work" | grep -c 'aaaa')" -eq 1 ] || fail "a refused export left files: $(ls -A "$work")"
# Nothing read, nothing to export.
echo old >"$work/old.xlsx"
run 1 export "$work/old.xlsx" "$work/none.dat"
grep -qx "Нет данных для экспорта!" "$work/err.txt" || fail "no 'no data' message: $(cat "$work/err.txt")"
[ "$(cat "$work/old.xlsx")" = old ] || fail "an export without data touched the old file"
# A refused source: the workbook of the others is written, the status says 1.
run 1 export "$work/partial.xlsx" "$work/fridge.dat" "$work/none.dat"
check "$work/partial.xlsx" '
cell(1, "B1") == "Холод" and cell(1, "D1") is None
err.startswith("Cannot open file ")
'

# Usage errors write nothing and print nothing on stdout.
for args in "" "$work/u.xlsx" "--radio $work/radio.txt" "$work/u.xlsx --bogus $work/fridge.dat" \
    "$work/u.xlsx $work/fridge.dat --segment 5=1"; do
    # shellcheck disable=SC2086
    run 2 export $args
    [ -s "$work/out.txt" ] && fail "export $args printed on stdout"
    [ -e "$work/u.xlsx" ] && fail "export $args wrote a workbook"
done

# In a Russian locale (a decimal comma) the numbers of the file stay numbers. The locale
# is compiled here when the machine has its source.
mkdir -p "$work/locale"
if localedef -i ru_RU -f UTF-8 "$work/locale/ru_RU.UTF-8" >/dev/null 2>&1; then
    LOCPATH="$work/locale" LC_ALL=ru_RU.UTF-8 "$dravik" export "$work/ru.xlsx" \
        "$work/warehouse.dat" "$work/fridge.dat" >/dev/null 2>&1 || fail "export in a Russian locale failed"
    python3 - "$work/book.xlsx" "$work/ru.xlsx" <<'PY' || fail "the workbook differs in a Russian locale"
import sys, zipfile
a, b = (zipfile.ZipFile(p) for p in sys.argv[1:3])
parts = ["xl/worksheets/sheet1.xml", "xl/styles.xml"]
sys.exit(0 if all(a.read(p) == b.read(p) for p in parts) else 1)
PY
else
    echo "note: no ru_RU locale could be compiled; the decimal comma is not tried"
fi

# A graph longer than a sheet goes on to a second sheet under the same header rows;
# the shorter graph leaves its cells there empty.
rows=1048573  # the data rows of one sheet
make_file "$work/long.dat" 1 "Long" "[($day + i / 86400, i % 1000, 0) for i in range($rows + 2)]"
run 0 export "$work/long.xlsx" "$work/long.dat" "$work/fridge.dat"
check "$work/long.xlsx" '
sheets == ["Лист1", "Лист2"]
[cell(2, r + "1") for r in "ABCD"] == ["Время измерения", "Long", "Время измерения", "Холод"]
[cell(2, r + "2") for r in "ABCD"] == [None, "Температура,   °C", None, "Температура,   °C"]
rows(2) == [1, 2, 4, 5]
close(column(2, "A", 4), [41085 + i / 86400 for i in ('"$rows"', '"$rows"' + 1)])
column(2, "B", 4) == [573, 574] and column(2, "C", 4) == [] and column(2, "D", 4) == []
fmt(2, "A5") == "dd.mm.yy hh:mm:ss" and fmt(2, "B5") == "0.00" and 18 <= col(2, 1)[0] < 19
'
# The first sheet ends with the point before, on the sheet's last row.
python3 - "$work/long.xlsx" <<'PY' || fail "the first sheet does not end on its last row"
import re, sys, zipfile
with zipfile.ZipFile(sys.argv[1]).open("xl/worksheets/sheet1.xml") as part:
    part.seek(0, 2)
    size = part.tell()
    part.seek(size - 4000)
    tail = part.read().decode()
last = re.findall(r'<row r="(\d+)"[^>]*>(.*?)</row>', tail)[-1]
ok = last[0] == "1048576" and re.findall(r"<v>([^<]*)</v>", last[1])[1] == "572"
sys.exit(0 if ok else 1)
PY

finish
