#!/usr/bin/env python3
"""The build keeps a user's flags and names no folder of the clone in its objects.

1. A configuration with the user's own CMAKE_CXX_FLAGS_RELWITHDEBINFO compiles
   with those flags, and with the line tables only (-g1) after them.
2. The debug information of the objects given names the checkout and the build
   folder only relative to the checkout: an object the compiler cache brings to
   another clone then names no folder of the clone that compiled it.

Prints what is wrong and exits 1.

    check_build_flags.py <source> <build> <object>...
"""
import os
import re
import subprocess
import sys
import tempfile

MARK = "-DYL_A_USERS_OWN_FLAG"


def configured_flags(source):
    with tempfile.TemporaryDirectory(prefix="yl-flags-") as scratch:
        subprocess.run(["cmake", "-S", source, "-B", scratch, "-G", "Ninja",
                        "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g -DNDEBUG " + MARK],
                       check=True, stdout=subprocess.DEVNULL)
        with open(os.path.join(scratch, "build.ninja"), encoding="utf-8") as f:
            return re.findall(r"^\s*FLAGS = (.*)$", f.read(), re.M)


def debug_paths(obj):
    # The compilation's folder and file, and the folders of its line table.
    out = subprocess.run(["readelf", "--debug-dump=info", "--debug-dump=line", obj],
                         check=True, capture_output=True, text=True).stdout
    names = re.findall(r"DW_AT_(?:comp_dir|name)\s*:.*?:\s*(\S+)\s*$", out, re.M)
    in_table = False
    for line in out.splitlines():
        if "The Directory Table" in line or "The File Name Table" in line:
            in_table = True
        elif not line.strip():
            in_table = False
        elif in_table:
            names.extend(re.findall(r"(/\S+)", line))
    return names


def main():
    source, build, objects = os.path.realpath(sys.argv[1]), os.path.realpath(sys.argv[2]), sys.argv[3:]
    faults = []
    flags = configured_flags(source)
    if not flags:
        faults.append("no compile flags found in the configured build.ninja")
    for f in flags[:1]:
        if MARK not in f:
            faults.append(f"the user's flag {MARK} is dropped: {f}")
        elif not f.split().index("-g1") > f.split().index(MARK):
            faults.append(f"-g1 does not follow the user's flags: {f}")
    for obj in objects:
        for name in debug_paths(obj):
            if name == source or name.startswith(source + "/") or name.startswith(build):
                faults.append(f"{os.path.basename(obj)} names {name}")
                break
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
