#!/usr/bin/env python3
"""check_watchdogs.py reads each test's watchdog as ctest sets it: through
ENVIRONMENT and through ENVIRONMENT_MODIFICATION. Runs it on a small project
of its own, configured here, whose tests set the watchdog in those ways.

    test_check_watchdogs.py <cmake> <ctest>
"""
import contextlib
import io
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_watchdogs  # noqa: E402

CMAKE, CTEST = sys.argv[1:3] if len(sys.argv) >= 3 else ("cmake", "ctest")

# Each test: its watchdog through ENVIRONMENT, then ENVIRONMENT_MODIFICATION,
# under a ctest limit of 600 s.
PROJECT = """cmake_minimum_required(VERSION 3.22)
project(watchdogs NONE)
enable_testing()
function(t name)
  add_test(NAME ${name} COMMAND true)
  set_tests_properties(${name} PROPERTIES TIMEOUT 600
                       ENVIRONMENT "QTEST_FUNCTION_TIMEOUT=570000;OTHER=1")
  set_property(TEST ${name} PROPERTY ENVIRONMENT_MODIFICATION ${ARGN})
endfunction()
t(as-set "OTHER=set:2")
t(set-above "QTEST_FUNCTION_TIMEOUT=set:700000")
t(set-then-reset "QTEST_FUNCTION_TIMEOUT=set:700000" "QTEST_FUNCTION_TIMEOUT=reset:")
t(unset "QTEST_FUNCTION_TIMEOUT=unset:")
t(appended "QTEST_FUNCTION_TIMEOUT=string_append:0")
t(set-low-then-prepended "QTEST_FUNCTION_TIMEOUT=set:0000" "QTEST_FUNCTION_TIMEOUT=string_prepend:57")
t(cut-to-nothing "QTEST_FUNCTION_TIMEOUT=set:")
"""


class ReadsTheWatchdogAsCtestSetsIt(unittest.TestCase):
    def test_each_form(self):
        with tempfile.TemporaryDirectory() as d:
            with open(os.path.join(d, "CMakeLists.txt"), "w") as f:
                f.write(PROJECT)
            build = os.path.join(d, "build")
            subprocess.run([CMAKE, "-S", d, "-B", build], check=True, capture_output=True)
            out = io.StringIO()
            with contextlib.redirect_stdout(out):
                code = check_watchdogs.main(CTEST, build)
        self.assertEqual(code, 1)
        self.assertEqual(out.getvalue().splitlines(), [
            "set-above: ctest limit 600.0 s, function watchdog 700000 ms, 100 s above it: ctest may end "
            "the program before the watchdog names the hung function (give it at least 15 s of room)",
            "unset: ctest limit 600.0 s, function watchdog not set (Qt: 300000 ms)",
            "appended: ctest limit 600.0 s, function watchdog 5700000 ms, 5100 s above it: ctest may end "
            "the program before the watchdog names the hung function (give it at least 15 s of room)",
            "cut-to-nothing: ctest limit 600.0 s, function watchdog '' (Qt: 300000 ms)",
        ])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
