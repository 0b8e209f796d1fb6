#!/usr/bin/env python3
"""Each folder under src/ includes only headers of the folders it declares.

A folder may include its own headers and those of the libraries its
CMakeLists.txt links, directly or through what those link PUBLIC; never a
header of a higher layer. The declarations are read as CMake wrote them
(folder-dependencies.txt in the build folder: folder, library, LINK_LIBRARIES,
INTERFACE_LINK_LIBRARIES). Prints every include that breaks this, naming file
and header, and exits 1 when there is one. Outside src/data it also names every line
that spells SQLite's rowid itself rather than asking the data folder for it.

    check_includes.py <build>/folder-dependencies.txt <source>/src
"""
import os
import re
import sys

# The layers, lowest first; a folder may not include a header of a later one.
LAYERS = [["core"], ["data"], ["books"], ["ui"],
          ["admin", "masterdata", "purchasing", "sales", "stock", "repair", "rebates", "accounts", "queries"],
          ["app"]]
LAYER = {folder: i for i, layer in enumerate(LAYERS) for folder in layer}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
# SQLite's own forms stay in the data folder (EntryOrder.h), so that the SQL the
# other folders hold stays portable; comments may name them.
SQLITE_ONLY = re.compile(r'\b(?:rowid|ROWID)\b')
SQLITE_HOME = "data"


def read_declared(path):
    """folder -> (library, direct libraries, libraries its users get too)."""
    folders = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if not line.strip():
                continue
            folder, library, direct, interface = (line.rstrip("\n").split("\t") + ["", ""])[:4]
            listed = lambda text: [x for x in text.split(";") if x and not x.endswith("-NOTFOUND")]
            public = [x for x in listed(interface) if not x.startswith("$<LINK_ONLY:")]
            folders[folder] = (library, listed(direct), public)
    return folders


def may_use(folders):
    """folder -> the folders whose headers it may include (itself among them)."""
    folder_of = {library: folder for folder, (library, _, _) in folders.items()}
    public = {folder: [folder_of[x] for x in pub if x in folder_of] for folder, (_, _, pub) in folders.items()}
    allowed = {}
    for folder, (_, direct, _) in folders.items():
        reach = {folder}
        todo = [folder_of[x] for x in direct if x in folder_of]
        while todo:
            f = todo.pop()
            if f not in reach:
                reach.add(f)
                todo.extend(public[f])
        allowed[folder] = reach
    return allowed


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    folders = read_declared(sys.argv[1])
    src = sys.argv[2]
    allowed = may_use(folders)
    owner = {}
    for folder in sorted(os.listdir(src)):
        if os.path.isdir(os.path.join(src, folder)):
            for name in os.listdir(os.path.join(src, folder)):
                if name.endswith(".h"):
                    owner[name] = folder
    faults = []
    for folder in sorted(d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d))):
        path = os.path.join(src, folder)
        if folder not in folders or folder not in LAYER:
            faults.append(f"src/{folder}: a folder the include check does not know (CMakeLists.txt, LAYERS)")
            continue
        for name in sorted(os.listdir(path)):
            if not name.endswith((".h", ".cpp")):
                continue
            with open(os.path.join(path, name), encoding="utf-8") as f:
                text = f.read()
            if folder != SQLITE_HOME:
                for number, line in enumerate(text.splitlines(), 1):
                    code = line.split("//", 1)[0]
                    if SQLITE_ONLY.search(code):
                        faults.append(f"src/{folder}/{name}:{number}: SQLite's rowid outside src/data "
                                      f"(Sql::EntryOrder, EntryOrder.h)")
            for header in INCLUDE.findall(text):
                theirs = owner.get(os.path.basename(header))
                if theirs is None or theirs == folder:
                    continue
                where = f"src/{folder}/{name}: includes {header} of {theirs}"
                if LAYER[theirs] > LAYER[folder]:
                    faults.append(f"{where}, a higher layer than {folder}")
                elif theirs not in allowed[folder]:
                    faults.append(f"{where}, which {folder} does not declare (src/{folder}/CMakeLists.txt)")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) or SQLite form(s) outside what the folders declare")
        return 1
    print(f"every include of {len(folders)} folders is declared, and SQLite's own forms stay in src/{SQLITE_HOME}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
