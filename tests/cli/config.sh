#!/usr/bin/env bash
# Runs `dravik config` as a user would: show loads config.log into the channel table,
# request edits the table of a device directory and writes autoconfig.log (and, in
# immediate mode, config.log), compare colours the table against autoconfig.log. Checks
# the JSON, the text tables, the files written byte for byte, the messages, the usage
# errors and the exit status.
# Usage: config.sh PATH-TO-DRAVIK REPO-ROOT
set -u

dravik=$1
source "$(dirname "$0")/cli_support.bash"

# make_config PATH LINES: a receiver's config.log, Windows-1251 text with CR LF line
# breaks. LINES is a Python expression giving the list of lines, in which config(CHANNELS)
# gives the 16 lines of a config.log and ch(key=value, ...) one channel of it: the keys
# are conf, sensor, period, number, symbol, decimal, lower, upper, measured and unit
# (lower or upper "" for a channel without that bound). The bound lines put each value at
# the start of its channel's 7-character column after a 12-character label.
make_config() {
    mkdir -p "$(dirname "$1")"
    python3 - "$@" <<'PY'
import sys

def ch(**changes):
    channel = dict(conf="1", sensor="123", period="10", number="5", symbol="T", decimal="2",
                   lower="0", upper="100", measured="21,5", unit="oC")
    channel.update(changes)
    return channel

def row(label, channels, key):
    return " ".join([label] + [c[key] for c in channels])

def bounds(label, channels, key):
    return label.ljust(12) + "".join(c[key].ljust(7) for c in channels)

def config(channels, start="Start  арх  25.06.2012 09:30:00",
           stop="Stop   арх  26.06.2012 18:45:00", period="Период арх  00.00.0000 00:01:00"):
    return [
        "",
        "ND-3A 000123",
        "Дата        12.12.2026 10:00:00",
        start,
        stop,
        period,
        row("Конфиг. канала", channels, "conf"),
        row("Sensor ID", channels, "sensor"),
        row("Период передачи", channels, "period"),
        row("Номер канала", channels, "number"),
        row("Символ индикации", channels, "symbol"),
        row("Код десят. точки", channels, "decimal"),
        bounds("Min граница", channels, "lower"),
        bounds("Max граница", channels, "upper"),
        row("Измер. значение", channels, "measured"),
        row("Единица измерения", channels, "unit"),
    ]

path, lines = sys.argv[1], eval("(" + sys.argv[2] + ")")
with open(path, "wb") as f:
    f.write(("\r\n".join(lines) + "\r\n").encode("cp1251"))
PY
}

# make_request PATH LINE...: autoconfig.log with these lines and the placeholder line up
# to 16 lines, CR LF after each.
make_request() {
    local path=$1
    shift
    local lines=("$@")
    while [ "${#lines[@]}" -lt 16 ]; do
        lines+=("$placeholder")
    done
    mkdir -p "$(dirname "$path")"
    printf '%s\r\n' "${lines[@]}" >"$path"
}

# check PYTHON-EXPRESSIONS: each line must be true with out and err = the texts printed,
# rows = stdout split into lines and tab-separated cells, j = the parsed JSON output (or
# None), lines(PATH) = a file's lines decoded from Windows-1251 with their CR LF checked,
# raw(PATH) = a file's bytes, exists(PATH), w = the work folder.
check() {
    python3 - "$work/out.txt" "$work/err.txt" "$1" <<'PY' || fail "checks failed: $1"
import datetime, json, os, re, sys
w = os.path.dirname(sys.argv[1])
out = open(sys.argv[1], encoding="utf-8").read()
err = open(sys.argv[2], encoding="utf-8").read()
rows = [line.split("\t") for line in out.split("\n")[:-1]] if out else []
try:
    j = json.loads(out)
except ValueError:
    j = None
def raw(path):
    return open(path, "rb").read()
def lines(path):
    data = raw(path)
    assert data.endswith(b"\r\n") and data.count(b"\n") == data.count(b"\r\n"), data
    return data.decode("cp1251").split("\r\n")[:-1]
exists = os.path.exists
from cli_checks import holds
sys.exit(0 if holds(sys.argv[3], globals(), f"  stdout: {out[:3000]}\n  stderr: {err!r}") else 1)
PY
}

captions='["Конфиг. канала", "Sensor ID", "Период передачи", "Номер канала", "Символ индикации", "Код десят. точки", "Min граница", "Max граница", "Измер. значение", "Единица измерения"]'
format_message="Ошибка в формате Config.log. Загрузка невозможна, проверьте формат!"
placeholder="00 00  00000 00 0 0 0000 0000 "

# Three channels: the first with the defaults; the second with a sensor ID and channel
# number written with leading zeros, no bounds at all and unit Hz; the third with a
# negative lower bound, decimal-point code 0 and unit %.
three='config([ch(),
               ch(sensor="0042", number="07", lower="", upper="", symbol="F", unit="Hz"),
               ch(decimal="0", lower="-50", upper="9999", symbol="R", unit="%")])'
make_config "$work/three/config.log" "$three"

# --- show ---

run 0 config show --json "$work/three/config.log"
check '
list(j.keys()) == ["name", "id", "startDate", "startTime", "stopDate", "stopTime", "period", "channelCount", "table", "messages"]
(j["name"], j["id"]) == ("ND-3A", "000123")
(j["startDate"], j["startTime"], j["stopDate"], j["stopTime"], j["period"]) == ("25.06.2012", "9:30:00", "26.06.2012", "18:45:00", "00:01:00")
j["channelCount"] == 3 and j["messages"] == []
len(j["table"]) == 10 and all(len(r) == 4 for r in j["table"])
[r[0] for r in j["table"]] == '"$captions"'
j["table"][0][1:] == ["1", "1", "1"]
j["table"][1][1:] == ["123", "42", "123"]
j["table"][2][1:] == ["10", "10", "10"]
j["table"][3][1:] == ["5", "7", "5"]
j["table"][4][1:] == ["T", "F", "R"]
j["table"][5][1:] == ["2", "2", "0"]
j["table"][6][1:] == ["0", "", "-50"]
j["table"][7][1:] == ["100", "", "9999"]
j["table"][8][1:] == ["21,5", "21,5", "21,5"]
j["table"][9][1:] == ["oC", "Hz", "%"]
err == ""
'

# The text form: the receiver and the archive times, an empty line, the table.
run 0 config show "$work/three/config.log"
check '
rows[:6] == [["Имя", "ND-3A"], ["ID", "000123"], ["Старт архива", "25.06.2012", "9:30:00"], ["Стоп архива", "26.06.2012", "18:45:00"], ["Период архива", "00:01:00"], [""]]
len(rows) == 16 and [r[0] for r in rows[6:]] == '"$captions"'
rows[7] == ["Sensor ID", "123", "42", "123"]
rows[12] == ["Min граница", "0", "", "-50"] and rows[13] == ["Max граница", "100", "", "9999"]
err == ""
'

# A lower bound line whose first channel column begins with a blank: the first value
# goes to the second channel, the third channel has none.
make_config "$work/columns/config.log" '
[l if not l.startswith("Min") else "Min граница" + " " * 8 + "-7     " + " " * 7
 for l in config([ch(), ch(), ch()])]'
run 0 config show --json "$work/columns/config.log"
check 'j["table"][6][1:] == ["", "-7", ""] and j["table"][7][1:] == ["100", "100", "100"]'

# No channels at all: the captions alone.
make_config "$work/none/config.log" 'config([])'
run 0 config show --json "$work/none/config.log"
check '
j["channelCount"] == 0 and j["table"] == [[c] for c in '"$captions"']
j["name"] == "ND-3A" and j["messages"] == []
'

# A config.log whose first line is not empty is refused with the format message.
make_config "$work/broken/config.log" '["x"] + config([ch()])[1:]'
run 1 config show --json "$work/broken/config.log"
check '
j["messages"] == ["'"$format_message"'"]
j["channelCount"] == 0 and j["table"] == [[c] for c in '"$captions"']
j["name"] == "" and j["startDate"] == "" and j["period"] == ""
'
run 1 config show "$work/broken/config.log"
check 'err == "'"$format_message"'\n"'
run 1 config show "$work/missing/config.log"
check '"Cannot open file" in err'

# --- request ---

# Deferred mode: the period of channel 1 and the unit of channel 2 are edited, which
# selects both channels; channel 3 stays unselected; slots 4 to 16 get the placeholder.
# config.log is not touched.
cp -r "$work/three" "$work/deferred"
run 0 config request "$work/deferred" --set 1:2=30 --set 2:9=mA
check '
out == w + "/deferred/autoconfig.log\n" and err == ""
lines(w + "/deferred/autoconfig.log") == ["01*05  00123 30 0 2 0000 0100 ", "01*07  00042 10 1 2 0000 0000 ", "01 05  00123 10 3 0 -050 9999 "] + ["'"$placeholder"'"] * 13
raw(w + "/deferred/config.log") == raw(w + "/three/config.log")
'

# A period out of its range is repaired to 1; boxes are set after the edits, in order;
# 0 is the box of all channels.
cp -r "$work/three" "$work/boxes"
run 0 config request "$work/boxes" --set 3:2=75 --select 0 --unselect 2
check '
lines(w + "/boxes/autoconfig.log")[:3] == ["01*05  00123 10 0 2 0000 0100 ", "01 07  00042 10 8 2 0000 0000 ", "01*05  00123 01 3 0 -050 9999 "]
'

# Immediate mode: config.log gets the asterisk with the time of the request on its date
# line and the archive times written in full; every other line stays as it was.
make_config "$work/immediate/config.log" 'config([ch(), ch(unit="mA", symbol="I")],
    start="Start  арх  25.06.2012 9:30", stop="Stop   арх  26.06.2012 18:45:00",
    period="Период арх  00.00.0000 0:01")'
cp "$work/immediate/config.log" "$work/immediate.before"
run 0 config request "$work/immediate" --immediate --select 2
check '
out == w + "/immediate/autoconfig.log\n" + w + "/immediate/config.log\n" and err == ""
lines(w + "/immediate/autoconfig.log")[:3] == ["01 05  00123 10 0 2 0000 0100 ", "01*05  00123 10 1 2 0000 0100 ", "'"$placeholder"'"]
re.fullmatch(r"Дата   \*    \d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d", lines(w + "/immediate/config.log")[2])
abs(datetime.datetime.strptime(lines(w + "/immediate/config.log")[2][12:], "%d.%m.%Y %H:%M:%S") - datetime.datetime.now()) < datetime.timedelta(minutes=10)
lines(w + "/immediate/config.log")[3:6] == ["Start  арх  25.06.2012 09:30:00", "Stop   арх  26.06.2012 18:45:00", "Период арх  00.00.0000 00:01:00"]
lines(w + "/immediate/config.log")[:2] == lines(w + "/immediate.before")[:2]
lines(w + "/immediate/config.log")[6:] == lines(w + "/immediate.before")[6:]
'

# Immediate mode without a selected channel: config.log only.
cp -r "$work/three" "$work/unselected"
run 0 config request "$work/unselected" --immediate
check '
out == w + "/unselected/config.log\n" and "autoconfig.log not written" in err
not exists(w + "/unselected/autoconfig.log")
lines(w + "/unselected/config.log")[2].startswith("Дата   *    ")
'

# Refused: nothing written, exit status 1, the reason on stderr.
while IFS='|' read -r args reason; do
    rm -rf "$work/refused"
    cp -r "$work/three" "$work/refused"
    # shellcheck disable=SC2086
    run 1 config request "$work/refused" $args
    grep -qF -- "$reason" "$work/err.txt" || fail "request $args: stderr lacks '$reason': $(cat "$work/err.txt")"
    [ -e "$work/refused/autoconfig.log" ] && fail "request $args wrote autoconfig.log"
    cmp -s "$work/refused/config.log" "$work/three/config.log" || fail "request $args changed config.log"
    [ -s "$work/out.txt" ] && fail "request $args printed on stdout"
done <<'CASES'
|no channel is selected
--select 1 --unselect 1|no channel is selected
--set 1:2=10|no channel is selected
--set 1:3=abc|«abc» не является целым числом.
--set 1:3=abc --select 1|Неверный формат данных, сохранение невозможно!
CASES
rm -rf "$work/refused"
cp -r "$work/broken" "$work/refused"
run 1 config request "$work/refused" --immediate
check '
err.startswith("'"$format_message"'\n")
not exists(w + "/refused/autoconfig.log") and raw(w + "/refused/config.log") == raw(w + "/broken/config.log")
'

# Usage errors: exit status 2, nothing printed on stdout, nothing written.
mkdir -p "$work/empty"
rm -rf "$work/usage"
cp -r "$work/three" "$work/usage"
while IFS='|' read -r args reason; do
    # shellcheck disable=SC2086
    run 2 config $args
    [ -s "$work/out.txt" ] && fail "usage error '$args' printed on stdout"
    grep -qF -- "$reason" "$work/err.txt" || fail "'$args': stderr lacks '$reason': $(cat "$work/err.txt")"
done <<CASES
request $work/usage --set 1:1=5|cell 1:1 ("Sensor ID" of channel 1) cannot be edited
request $work/usage --set 3:0=2|cell 3:0
request $work/usage --set 1:4=I|cell 1:4
request $work/usage --set 1:8=5|cell 1:8
request $work/usage --set 2:6=5|cell 2:6 ("Min граница" of channel 2)
request $work/usage --set 2:7=5|cell 2:7
request $work/usage --set 2:5=1|cell 2:5
request $work/usage --set 1:9=kg|"kg" is not in the unit list
request $work/usage --set 1:9=OC|"OC" is not in the unit list
request $work/usage --set 1:2=30 --set 1:9=|"" is not in the unit list
request $work/usage --set 4:2=10|column 4 is outside 1..3
request $work/usage --set 0:2=10|column 0 is outside 1..3
request $work/usage --set 1:10=5|row 10 is outside 0..9
request $work/usage --set 1-2=5|C:R=TEXT
request $work/usage --set 1:2|C:R=TEXT
request $work/usage --set :2=5|C:R=TEXT
request $work/usage --set|--set needs a value
request $work/usage --select 4|column 4 is outside 1..3
request $work/usage --select x|--select wants a channel column number
request $work/usage --json|config request: unknown option: --json
request $work/usage --bogus|unknown option
request|config request needs the device directory
request $work/missing|no directory
request $work/empty|no config.log in
request $work/usage $work/three|takes one directory
show|config show needs a config.log
show --immediate $work/three/config.log|config show: unknown option: --immediate
compare|config compare needs the device directory
compare $work/empty|no config.log in
frobnicate|unknown config command
|config needs a command
CASES
[ -e "$work/usage/autoconfig.log" ] && fail "a usage error wrote autoconfig.log"
cmp -s "$work/usage/config.log" "$work/three/config.log" || fail "a usage error changed config.log"

# Any character in the directory's name: a line break, a quote and a byte that is not
# UTF-8 (a Windows-1251 name from an old machine).
odd="$work/dev"$'\n'"i'ce "$'\xe4'
mkdir -p "$odd"
cp "$work/three/config.log" "$odd/config.log"
run 0 config request "$odd" --set 1:2=30
[ -f "$odd/autoconfig.log" ] || fail "no autoconfig.log in a directory with an unusual name"
[ -f "$odd/config.log" ] || fail "config.log gone from a directory with an unusual name"
[ "$(wc -l <"$work/out.txt")" -eq 1 ] || fail "request in an unusual directory: $(cat "$work/out.txt")"
run 0 config compare --json "$odd"
check 'j["colors"][0][2] == "red" and j["messages"] == []'

# --- compare ---

all_green='["", "green", "green", "green", "green", "green", "green", "green", "", "green"]'
cp -r "$work/three" "$work/match"
make_request "$work/match/autoconfig.log" "01*05  00123 10 0 2 0000 0100 " \
    "01*07  00042 10 8 2 0000 0000 " "01*05  00123 10 3 0 -050 9999 "
run 0 config compare --json "$work/match"
check '
list(j.keys()) == ["colors", "table", "messages"]
j["colors"][0] == '"$all_green"' and j["colors"][2] == '"$all_green"'
j["colors"][1] == ["", "green", "green", "green", "green", "green", "", "", "", "green"]
len(j["colors"]) == 3 and j["messages"] == []
j["table"][1][1:] == ["123", "42", "123"] and [r[0] for r in j["table"]] == '"$captions"'
'

# Channel 1 asks for period 20 and unit code 8 (Hz, symbol F) against period 10 and
# oC; channel 2 asks for bounds it does not have; channel 3 for another lower bound.
cp -r "$work/three" "$work/mismatch"
make_request "$work/mismatch/autoconfig.log" "01*05  00123 20 8 2 0000 0100 " \
    "01*07  00042 10 8 2 0005 0010 " "01*05  00123 10 3 0 -040 9999 "
run 0 config compare --json "$work/mismatch"
check '
j["colors"][0] == ["", "green", "red", "green", "red", "green", "green", "green", "", "red"]
j["colors"][1] == ["", "green", "green", "green", "green", "green", "", "", "", "green"]
j["colors"][2][6:8] == ["red", "green"]
j["messages"] == []
'
run 0 config compare "$work/mismatch"
check '
rows[:2] == [["Имя", "ND-3A"], ["ID", "000123"]]
rows[6] == ["Конфиг. канала", "1", "1", "1"]
rows[8] == ["Период передачи", "10!", "10+", "10+"]
rows[10] == ["Символ индикации", "T!", "F+", "R+"]
rows[12] == ["Min граница", "0+", "", "-50!"]
rows[14] == ["Измер. значение", "21,5", "21,5", "21,5"]
rows[15] == ["Единица измерения", "oC!", "Hz+", "%+"]
err == ""
'

# Refused comparisons: nothing coloured, exit status 1. A sensor ID of four digits:
cp -r "$work/three" "$work/wide"
make_request "$work/wide/autoconfig.log" "01*05   1234 10 0 2 0000 0100 "
run 1 config compare --json "$work/wide"
check '
j["messages"] == ["Нарушение формата autoconfig.log. Нарушение последовательности символов в строке."]
all(c == "" for colors in j["colors"] for c in colors)
'
run 1 config compare --json "$work/three"
check '
j["messages"] == ["autoconfig.log НЕ обнаружен! Укажите путь к файлу", "Не удалось найти autoconfig.log."]
'
[ -e "$work/three/autoconfig.log" ] && fail "compare wrote autoconfig.log"

run 0 config --help
for word in "config show" "config request" "config compare" "--set C:R=TEXT" "--immediate" \
    "--select C" "--unselect C" "channelCount" "colors"; do
    grep -qF -- "$word" "$work/out.txt" || fail "config --help does not mention '$word'"
done

# A full disk: an immediate request whose autoconfig.log cannot be written leaves
# config.log without the asterisk (the receiver is never asked to apply a cut request),
# the old autoconfig.log as it was, no temporary file, and says which file and why.
# Needs a tmpfs mounted here, so root (as in CI).
if [ "$(id -u)" -eq 0 ] && mkdir -p "$work/disk" && mount -t tmpfs -o size=256k tmpfs "$work/disk"; then
    trap 'umount -l "$work/disk" 2>/dev/null; rm -rf "$work"' EXIT
    cp "$work/three/config.log" "$work/disk/config.log"
    make_request "$work/disk/autoconfig.log" "01 05  00123 11 0 2 0000 0100 "
    cp "$work/disk/autoconfig.log" "$work/request.before"
    cat /dev/zero >"$work/disk/filler" 2>/dev/null
    run 1 config request "$work/disk" --immediate --set 1:2=30 --set 2:2=30
    check '
"Не удалось записать " + w + "/disk/autoconfig.log: No space left on device" in err
raw(w + "/disk/config.log") == raw(w + "/three/config.log")
raw(w + "/disk/autoconfig.log") == raw(w + "/request.before")
sorted(os.listdir(w + "/disk")) == ["autoconfig.log", "config.log", "filler"]
out == ""
'
    umount -l "$work/disk"
else
    echo "skipped the full disk: mounting a tmpfs needs root"
fi

finish
