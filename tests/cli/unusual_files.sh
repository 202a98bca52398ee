#!/usr/bin/env bash
# Runs `dravik` on damaged and unusual inputs as a user might meet them: files that are
# no regular files, a file larger than memory, a name that is not UTF-8, names with
# control characters, every file refused. Each must end with a message and an exit
# status, never a crash or a hang.
# Usage: unusual_files.sh PATH-TO-DRAVIK REPO-ROOT
set -u

dravik=$1
source "$(dirname "$0")/cli_support.bash"

day=41085  # 25.06.2012
header='№	Имя	Изм. параметр	Ед. изм.	Начало измерений	Конец измерений	Кол-во изм.'

# Every file refused: the summary table's header row is printed all the same.
run 1 info "$work/missing.dat"
[ "$(head -n 1 "$work/out.txt")" = "$header" ] || fail "no header row when every file is refused: $(cat "$work/out.txt")"
grep -q "Cannot open file \"$work/missing.dat\"" "$work/err.txt" || fail "missing file not named"

# A pipe would block an open for ever; a folder and a device are no files either.
mkfifo "$work/pipe.dat"
mkdir "$work/folder.dat"
for path in "$work/pipe.dat" "$work/folder.dat" /dev/null; do
    timeout 10 "$dravik" info "$path" >"$work/out.txt" 2>"$work/err.txt"
    status=$?
    [ "$status" -eq 1 ] || fail "info $path exited with $status, expected 1"
    grep -q "это не обычный файл" "$work/err.txt" || fail "$path not refused as no regular file: $(cat "$work/err.txt")"
done
timeout 10 "$dravik" info --radio "$work/pipe.dat" >"$work/out.txt" 2>"$work/err.txt"
[ $? -eq 1 ] || fail "a pipe given as radio archive did not end with 1"
grep -q "Не удалось прочитать файл!" "$work/err.txt" || fail "radio pipe: $(cat "$work/err.txt")"

# A sparse file of 200 GB: refused with its size, no crash, the files before it kept.
make_file "$work/huge.dat" 0 "Большой" "[]"
make_file "$work/small.dat" 1 "Малый" "[($day, 5, 0)]"
if truncate -s 200G "$work/huge.dat" 2>/dev/null; then
    run 1 info "$work/small.dat" "$work/huge.dat"
    grep -q "слишком велик (214748364800 байт)" "$work/err.txt" || fail "huge file: $(cat "$work/err.txt")"
    grep -q "Малый" "$work/out.txt" || fail "the file before the huge one was lost"
fi

# A Windows-1251 file name that is not UTF-8 opens by its bytes.
raw_name=$(printf '%s/\xcf\xf0\xe8\xe1\xee\xf0.dat' "$work")
make_file "$raw_name" 1 "Прибор" "[($day, 7, 0)]"
run 0 info "$raw_name"
grep -q "Прибор" "$work/out.txt" || fail "a file with a Windows-1251 name was not read: $(cat "$work/err.txt")"

# Control characters in a logger name are escaped: the rows and columns stay whole.
make_file "$work/tabs.dat" 1 $'A\tB\nC\x1b[31m' "[($day, 7, 0)]"
run 0 info "$work/tabs.dat"
python3 - "$work/out.txt" <<'PY' || fail "control characters broke the table: $(cat "$work/out.txt")"
import sys
lines = open(sys.argv[1], encoding="utf-8").read().split("\n")[:-1]
assert len(lines) == 2, lines
cells = lines[1].split("\t")
assert len(cells) == 7, cells
assert cells[1] == "A\\tB\\nC\\x1b[31m", cells[1]
PY
run 0 table "$work/tabs.dat"
grep -q $'\x1b' "$work/out.txt" && fail "an escape byte reached the terminal"

finish
