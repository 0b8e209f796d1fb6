#!/usr/bin/env python3
"""Every test program's function watchdog stands with its ctest limit.

QtTest ends a test function after QTEST_FUNCTION_TIMEOUT milliseconds, five
minutes unless told; ctest ends the program at its TIMEOUT. A program whose
watchdog is shorter than its limit fails on a busy machine before the limit it
is given. Reads the tests of the build folder as ctest lists them; each one
that runs a test program (all but the house/ checks) must set
QTEST_FUNCTION_TIMEOUT to its TIMEOUT. Prints what is wrong and exits 1.

    check_watchdogs.py <ctest> <build>
"""
import json
import subprocess
import sys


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
        if limit is None or watchdog is None or int(watchdog) != int(float(limit) * 1000):
            wrong.append(f"{test['name']}: ctest limit {limit} s, function watchdog "
                         f"{watchdog + ' ms' if watchdog else 'not set (Qt: 300000 ms)'}")
    for w in wrong:
        print(w)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
