#!/usr/bin/env python3
"""Every test program's function watchdog ends a hung function before ctest
ends the program.

QtTest ends a test function after QTEST_FUNCTION_TIMEOUT milliseconds, five
minutes unless told: it names the function, prints every thread's stack
(through gdb) and aborts. ctest ends the program at its TIMEOUT, and its log
then names no function. So each watchdog stands a little below its limit: with
room for QtTest to name the function, print the stacks and end (at least
MIN_ROOM seconds and a fortieth of the limit), yet no more than a tenth of the
limit below it, for a program whose watchdog is much shorter than its limit
fails on a busy machine before the limit it is given. Reads the tests of the
build folder as ctest lists them; each one that runs a test program (all but
the house/ checks) must have both. The watchdog is the variable as ctest sets
it for the test: from ENVIRONMENT, then changed by ENVIRONMENT_MODIFICATION.
Prints what is wrong and exits 1.

    check_watchdogs.py <ctest> <build>
"""
import json
import subprocess
import sys

MIN_ROOM = 10


def wrong_order(limit_s, watchdog_ms):
    """What is wrong with this watchdog under this limit, or None."""
    room = limit_s - watchdog_ms / 1000
    least = max(MIN_ROOM, limit_s / 40)
    if room < least:
        where = f"{room:g} s below it" if room > 0 else "at it" if room == 0 else f"{-room:g} s above it"
        return (f"{where}: ctest may end the program before the watchdog names "
                f"the hung function (give it at least {least:g} s of room)")
    if room > limit_s / 10:
        return (f"{room:g} s below it: more than a tenth short of the limit, a busy machine "
                f"fails before the limit it is given")
    return None


def environment(props):
    """The variables ctest sets for a test, name -> value (None: unset), as it
    does: those of ENVIRONMENT, then the operations of ENVIRONMENT_MODIFICATION
    in their order. An operation on a variable it has not yet changed starts
    from ENVIRONMENT's value, which "reset" goes back to; ctest's own
    environment, beneath both, is taken as empty here. Raises ValueError on an
    entry ctest does not take."""
    base = {}
    for entry in props.get("ENVIRONMENT", []):
        name, equals, value = entry.partition("=")
        base[name] = value if equals else None
    changed = {}

    def apply(name, f):
        old = changed.get(name)
        changed[name] = f(old if old is not None else base.get(name) or "")

    for entry in props.get("ENVIRONMENT_MODIFICATION", []):
        name, equals, rest = entry.partition("=")
        op, colon, value = rest.partition(":")
        if not equals or not colon:
            raise ValueError(f"ENVIRONMENT_MODIFICATION entry {entry!r} is not NAME=OP:VALUE")
        if op == "reset":
            changed.pop(name, None)
        elif op == "set":
            changed[name] = value
        elif op == "unset":
            changed[name] = None
        elif op == "string_append":
            apply(name, lambda old: old + value)
        elif op == "string_prepend":
            apply(name, lambda old: value + old)
        elif op in ("path_list_append", "cmake_list_append"):
            sep = ":" if op == "path_list_append" else ";"
            apply(name, lambda old: old + sep + value if old else value)
        elif op in ("path_list_prepend", "cmake_list_prepend"):
            sep = ":" if op == "path_list_prepend" else ";"
            apply(name, lambda old: value + sep + old if old else value)
        else:
            raise ValueError(f"ENVIRONMENT_MODIFICATION entry {entry!r}: no operation {op!r}")
    env = dict(base)
    env.update(changed)
    return env


def main(ctest, build):
    listed = subprocess.run([ctest, "--show-only=json-v1"], cwd=build, check=True,
                            capture_output=True, text=True).stdout
    wrong = []
    for test in json.loads(listed)["tests"]:
        if test["name"].startswith("house/"):
            continue
        props = {p["name"]: p["value"] for p in test.get("properties", [])}
        try:
            env = environment(props)
        except ValueError as e:
            wrong.append(f"{test['name']}: {e}")
            continue
        limit = props.get("TIMEOUT")
        watchdog = env.get("QTEST_FUNCTION_TIMEOUT")
        # Qt takes a whole number above 0, and five minutes for anything else.
        taken = watchdog is not None and watchdog.strip().isdigit() and int(watchdog) > 0
        if taken:
            told = f"{watchdog} ms"
        else:
            told = f"{'not set' if watchdog is None else repr(watchdog)} (Qt: 300000 ms)"
        said = (f"{test['name']}: ctest limit {f'{limit} s' if limit is not None else 'not set'}, "
                f"function watchdog {told}")
        if limit is None or not taken:
            wrong.append(said)
            continue
        why = wrong_order(float(limit), int(watchdog))
        if why:
            wrong.append(f"{said}, {why}")
    for w in wrong:
        print(w)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
