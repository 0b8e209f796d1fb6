#!/usr/bin/env python3
"""Builds the CREATE statements of both databases from the table inventory
(design/schema.md): one CREATE TABLE per table, columns in inventory order,
then the named indexes. Run: tools/schema_from_inventory.py <schema.md> <outdir>"""
import re, sys, pathlib

src = pathlib.Path(sys.argv[1]).read_text(encoding="utf-8")
out = pathlib.Path(sys.argv[2])
tables = {"main": [], "scratch": []}
cur = None
db = None
for line in src.splitlines():
    m = re.match(r"^### `(\w+)` \((main|scratch) database\)", line)
    if m:
        cur = (m.group(1), [])
        tables[m.group(2)].append(cur)
        continue
    if line.startswith("#") and not line.startswith("###"):
        cur = None if line.startswith("# ") or line.startswith("## ") else cur
    if cur and re.match(r"^\| \d+ \|", line):
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        name = cells[1].strip("`")
        decl = cells[3].strip("`")
        cur[1].append((name, decl))

idx = re.search(r"```sql\n(.*?)```", src, re.S).group(1)
idx_main, idx_scratch = [], []
for l in idx.splitlines():
    if not l.strip():
        continue
    stmt = l.split("--")[0].strip()
    (idx_scratch if "scratch database" in l else idx_main).append(stmt)

def emit(name, tbls, idxs):
    lines = []
    for t, cols in tbls:
        assert cols, t
        body = ",\n".join(f"  {c} {d}" for c, d in cols)
        lines.append(f"CREATE TABLE {t} (\n{body}\n);")
    lines += idxs
    (out / name).write_text("\n".join(lines) + "\n", encoding="utf-8")
    return len(tbls)

n1 = emit("main.sql", tables["main"], idx_main)
n2 = emit("temp.sql", tables["scratch"], idx_scratch)
print(n1, n2)
