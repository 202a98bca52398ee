"""The checks of the command-line tests, shared by the Python parts of their scripts:
each line of a text is an expression that must be true with the script's names."""

import sys


def holds(checks, names, context=""):
    """Evaluates every line of `checks` with `names`. Prints each line that is not true or
    raises, then `context` once when any failed. Returns whether every line held."""
    ok = True
    for line in checks.strip().splitlines():
        line = line.strip()
        if not line:
            continue
        try:
            result = eval(line, names)
        except Exception as error:
            result = False
            print(f"  raised {error!r}: {line}", file=sys.stderr)
        if not result:
            print(f"  not true: {line}", file=sys.stderr)
            ok = False
    if not ok and context:
        print(context, file=sys.stderr)
    return ok
