#!/usr/bin/env python3
"""The include rules of the code: every quoted include of common/, pos/ and office/ names
a file from the repository root, reaches no layer above its own, and no two modules
include each other, however far round (a module is a header and its .cpp).

Layers, from the machine up: common/platform, common/data, common/kit, then the
programs pos/ and office/, which never include each other. office/journal_reading sits
inside the office on the shop files alone: the fold and the screens build on it, never
the other way round. tests/ may include anything and is not read.

  include_layers.py ROOT        checks the tree at ROOT; exit 1 and a line per fault
  include_layers.py --self-test checks that trees with a fault of each kind fail
"""

import os
import re
import sys
import tempfile

LAYERS = [  # folder, the layers its files may include (their own one included)
    ("common/platform", {"platform"}),
    ("common/data", {"platform", "data"}),
    ("common/kit", {"platform", "data", "kit"}),
    ("common/start", {"platform", "start"}),
    ("office/journal_reading", {"platform", "data", "journal_reading"}),
    ("pos", {"platform", "data", "kit", "start", "pos"}),
    ("office", {"platform", "data", "kit", "start", "journal_reading", "office"}),
]
READ = ("common", "pos", "office")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(path):
    for folder, _ in LAYERS:
        if path.startswith(folder + "/"):
            return folder.rsplit("/", 1)[-1]
    return None


def allowed_from(layer):
    return next(allowed for folder, allowed in LAYERS if folder.endswith(layer))


def read_includes(root):
    """{file: [(line number, included path)]} for the files of the layers."""
    includes = {}
    for top in READ:
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in names:
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(folder, name), root)
                with open(os.path.join(root, path), encoding="latin-1") as text:
                    includes[path] = [(n, m.group(1)) for n, line in enumerate(text, 1)
                                      if (m := INCLUDE.match(line))]
    return includes


def module(path):
    return os.path.splitext(path)[0]


def cycles(edges):
    """The groups of modules that reach one another (Tarjan), each of two or more."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for to in sorted(edges.get(node, ())):
            if to not in index:
                visit(to)
                low[node] = min(low[node], low[to])
            elif to in on_stack:
                low[node] = min(low[node], index[to])
        if low[node] == index[node]:
            group = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                group.append(top)
                if top == node:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for node in sorted(edges):
        if node not in index:
            visit(node)
    return found


def faults(root):
    found = []
    edges = {}
    for path, includes in sorted(read_includes(root).items()):
        layer = layer_of(path)
        for line, included in includes:
            where = f"{path}:{line}: \"{included}\""
            # A header the build makes from NAME.in (the version) counts as its template.
            if not any(os.path.isfile(os.path.join(root, included + end)) for end in ("", ".in")):
                found.append(f"{where} names no file from the repository root")
                continue
            to = layer_of(included)
            if layer and to not in allowed_from(layer):
                found.append(f"{where} reaches from {layer} into {to or 'a folder of no layer'}")
            if module(included) != module(path):
                edges.setdefault(module(path), set()).add(module(included))
    for group in cycles(edges):
        found.append("include cycle between " + ", ".join(group))
    return found


def self_test():
    """Each tree but the first holds one fault that the check must name."""
    trees = {
        "none": {"common/data/a.h": "", "common/kit/b.h": '#include "common/data/a.h"'},
        "cycle": {"common/data/a.h": "", "common/data/a.cpp": '#include "common/data/b.h"',
                  "common/data/b.h": '#include "common/data/a.h"'},
        "up a layer": {"common/data/a.h": '#include "common/kit/b.h"', "common/kit/b.h": ""},
        "program to program": {"pos/a.h": '#include "office/b.h"', "office/b.h": ""},
        "reading into the office": {"office/journal_reading/a.h": '#include "office/b.h"',
                                    "office/b.h": ""},
        "not from the root": {"common/data/a.h": '#include "b.h"', "common/data/b.h": ""},
    }
    ok = True
    for name, files in trees.items():
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w") as out:
                    out.write(text + "\n")
            found = faults(root)
        if (name == "none") == bool(found):
            print(f"self-test '{name}': {found or 'no fault found'}")
            ok = False
    return ok


def main(argv):
    if argv[1:] == ["--self-test"]:
        return 0 if self_test() else 1
    if len(argv) != 2:
        print(__doc__)
        return 2
    found = faults(argv[1])
    for fault in found:
        print(fault)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
