#!/usr/bin/env python3
"""Turns a program's --help into its manual page, section 1.

Usage: make-man.py PROGRAM VERSION OUT

The help text is laid out the same way in both programs, and this reads that layout:
  - "Usage: ..." lines (and lines indented under them) give the SYNOPSIS;
  - text up to the first heading gives the DESCRIPTION;
  - a line at the left margin ending in ":" is a section heading ("Exit status:" becomes
    EXIT STATUS; a remark in parentheses after the name becomes the section's first
    paragraph);
  - an indented line followed by lines indented further is a term and its description;
    "  0  text" is a term (an exit status) with its text on the same line;
  - "- " starts a list item; "$ " a command of an example, kept as it is;
  - everything else is running text, which the manual reader fills to its width.
"""

import datetime
import os
import re
import subprocess
import sys


# What each program is, for the NAME line.
SUMMARIES = {
    "dravik": "read data logger files, radio receiver archives and graph archives; "
              "emulate and configure the receiver",
    "dravik-viewer": "view data logger files and radio receiver archives on one chart",
}


def escape(text):
    """troff reads a backslash as an escape and a leading dot or quote as a request."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    if text.startswith((".", "'")):
        text = "\\&" + text
    return text


def indent_of(line):
    return len(line) - len(line.lstrip(" "))


def convert(name, version, help_text, date):
    lines = help_text.rstrip("\n").split("\n")
    out = [
        f'.TH {name.upper()} 1 "{date}" "{name} {version}" "Dravik Viewer"',
        ".SH NAME",
    ]
    i = 0
    synopsis = []
    while i < len(lines) and (lines[i].startswith("Usage: ") or
                              (synopsis and lines[i].startswith(" " * 7))):
        synopsis.append(lines[i][7:].strip())
        i += 1
    description = []
    while i < len(lines) and not is_heading(lines[i]):
        description.append(lines[i])
        i += 1
    summary = SUMMARIES.get(name) or first_sentence(description)
    out.append(f"{name} \\- {escape(summary)}")
    out.append(".SH SYNOPSIS")
    out.append(".nh")
    out.append(".ad l")
    out.append(".PD 0")
    for usage in synopsis:
        program, _, rest = usage.partition(" ")
        out.append(f".HP {len(program) + 1}")
        out.append(f"\\fB{escape(program)}\\fR {escape(rest)}")
    out.append(".PD")
    out.append(".ad")
    out.append(".hy")
    out.append(".SH DESCRIPTION")
    out.extend(body(description))
    while i < len(lines):
        heading = lines[i][:-1]
        i += 1
        remark = None
        match = re.fullmatch(r"(.*?) \((.*)\)", heading)
        if match:
            heading, remark = match.group(1), match.group(2)
        out.append(f".SH {escape(heading.upper())}")
        if remark:
            out.append(".PP")
            out.append(escape(remark[0].upper() + remark[1:] + "."))
        section = []
        while i < len(lines) and not is_heading(lines[i]):
            section.append(lines[i])
            i += 1
        out.extend(body(section))
    return "\n".join(out) + "\n"


def is_heading(line):
    return bool(line) and line[0] != " " and line.endswith(":") and len(line) < 60


def first_sentence(lines):
    text = " ".join(line.strip() for line in lines if line.strip())
    for sentence in re.split(r"(?<=\.)\s+", text):
        if not sentence.startswith(("SOURCE is", "FILE")):
            return sentence.rstrip(".")
    return text


def body(lines):
    """Terms, lists, examples and running text of one section."""
    out = []
    i = 0
    while i < len(lines):
        line = lines[i]
        if not line.strip():
            i += 1
            continue
        level = indent_of(line)
        text = line.strip()
        following = next_text_line(lines, i + 1)
        status = re.fullmatch(r"(\d+)  (.*)", text)
        if status and level > 0:
            out.append(".TP")
            out.append(f"\\fB{status.group(1)}\\fR")
            words = [status.group(2)]
            i += 1
            while i < len(lines) and lines[i].strip() and indent_of(lines[i]) > level + 1:
                words.append(lines[i].strip())
                i += 1
            out.append(escape(" ".join(words)))
        elif text.startswith("$ "):
            out.append(".PP")
            out.append(".RS 4")
            out.append(".nf")
            while i < len(lines) and lines[i].strip().startswith("$ "):
                out.append(escape(lines[i].strip()))
                i += 1
            out.append(".fi")
            out.append(".RE")
        elif text.startswith("- "):
            out.append(".IP \\(bu 2")
            words = [text[2:]]
            i += 1
            while (i < len(lines) and lines[i].strip() and
                   indent_of(lines[i]) > level and not lines[i].strip().startswith("- ")):
                words.append(lines[i].strip())
                i += 1
            out.append(escape(" ".join(words)))
        elif level > 0 and following is not None and indent_of(following) > level \
                and not following.strip().startswith(("- ", "$ ")):
            out.append(".TP")
            term, _, rest = text.partition(" ")
            out.append(f"\\fB{escape(term)}\\fR" + (f" {escape(rest)}" if rest else ""))
            words = []
            i += 1
            while i < len(lines) and lines[i].strip() and indent_of(lines[i]) > level:
                words.append(lines[i].strip())
                i += 1
            out.append(escape(" ".join(words)))
        else:
            out.append(".PP")
            words = [text]
            i += 1
            while (i < len(lines) and lines[i].strip() and indent_of(lines[i]) == level and
                   not is_term(lines, i) and not lines[i].strip().startswith(("- ", "$ "))):
                words.append(lines[i].strip())
                i += 1
            out.append(escape(" ".join(words)))
    return out


def next_text_line(lines, i):
    while i < len(lines):
        if lines[i].strip():
            return lines[i]
        i += 1
    return None


def is_term(lines, i):
    following = next_text_line(lines, i + 1)
    return (following is not None and indent_of(following) > indent_of(lines[i]) and
            not following.strip().startswith(("- ", "$ ")))


def main():
    program, version, target = sys.argv[1:4]
    name = os.path.basename(program)
    help_text = subprocess.run([program, "--help"], check=True, capture_output=True,
                               env=dict(os.environ, QT_QPA_PLATFORM="offscreen"),
                               text=True).stdout
    with open(target, "w", encoding="utf-8") as page:
        page.write(convert(name, version, help_text, release_date()))


def release_date():
    """The date of the newest changelog entry, so every build of a release has the same
    page."""
    changelog = os.path.join(os.path.dirname(os.path.abspath(__file__)), "changelog")
    with open(changelog, encoding="utf-8") as text:
        for line in text:
            if line.startswith(" -- "):
                stamp = line.split("  ", 1)[1].strip()
                when = datetime.datetime.strptime(stamp, "%a, %d %b %Y %H:%M:%S %z")
                return when.strftime("%Y-%m-%d")
    raise SystemExit("packaging/changelog has no dated entry")


if __name__ == "__main__":
    main()
