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
the house/ checks) must have both. Prints what is wrong and exits 1.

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


def main(ctest, build):
    listed = subprocess.run([ctest, "--show-only=json-v1"], cwd=build, check=True,
                            capture_output=True, text=True).stdout
    wrong = []
    for test in json.loads(listed)["tests"]:
        if test["name"].startswith("house/"):
            continue
        props = {p["name"]: p["value"] for p in test.get("properties", [])}
        env = dict(v.split("=", 1) for v in props.get("ENVIRONMENT", []))
        limit = props.get("TIMEOUT")
        watchdog = env.get("QTEST_FUNCTION_TIMEOUT")
        said = (f"{test['name']}: ctest limit {f'{limit} s' if limit is not None else 'not set'}, "
                f"function watchdog {watchdog + ' ms' if watchdog else 'not set (Qt: 300000 ms)'}")
        if limit is None or watchdog is None:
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
