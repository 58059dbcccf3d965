#!/usr/bin/env python3
"""Checks which way the includes between the source folders go.

The folders form layers, read from the bottom up:

  console/                          the grid, keys, the terminal; includes nothing of ours above it
  files/                            the file layer; may use console/
  formats/                          decoders, encoders, tables; may use files/ and console/
  state/                            the open course files, the session file; may use the three below
  glossary/ questions/ lesson/ menus/   the subsystems, in that order: each may use
                                    the ones before it and the four below them; each
                                    owns its part of the run's state (questions/ the
                                    question on the page, lesson/ the open topic,
                                    menus/ the menus' state)
  shell/ progress/                  the program's top: may use everything below;
                                    shell/, the entry, holds the Tutor (whole only
                                    here) and also starts progress/'s commands

web/, the browser edition's entry and platform, sits on top beside shell/
and may use everything, vxtest/ included; nothing includes it.

Beside them, two programs that share the bottom layers: vxtest/ (console/,
files/, formats/) and tools/vxlesson/ (console/, files/, formats/, glossary/'s term list and
vxtest/'s bank format). tests/ and fuzz/ may include anything.

Fails (exit 1) on an include that a folder may not make, and on any loop
between folders, listing each offending include.
  check_includes.py [SOURCE_DIR]
"""
import os
import re
import sys

SUBSYSTEMS = ["glossary", "questions", "lesson", "menus"]
# Below the subsystems: nothing here may name a subsystem's state or the
# Tutor, which sit above it.
LOWER = ["files", "formats", "state"]
ALLOWED = {
    "console": {"console"},
    "files": {"console", "files"},
    "formats": {"console", "files", "formats"},
    "state": {"console", "files", "formats", "state"},
}
for i, name in enumerate(SUBSYSTEMS):
    ALLOWED[name] = {"console", *LOWER, name} | set(SUBSYSTEMS[:i])
# The program's entry starts the progress commands; progress/ never reaches back.
ALLOWED["shell"] = {"console", *LOWER, "shell", "progress", *SUBSYSTEMS}
ALLOWED["progress"] = {"console", *LOWER, "progress", *SUBSYSTEMS}
ALLOWED["vxtest"] = {"console", "files", "formats", "vxtest"}
# The browser edition's entry and platform: a top like shell/, which it
# starts, with VX TEST linked into the same program.
ALLOWED["web"] = {"console", *LOWER, "shell", "progress", "vxtest", "web", *SUBSYSTEMS}
ALLOWED["tools/vxlesson"] = {"console", "files", "formats", "glossary", "vxtest", "tools/vxlesson"}
UNCHECKED = {"tests", "fuzz"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(path):
    """The checked folder a repository path belongs to, or None."""
    if path.startswith("tools/vxlesson/"):
        return "tools/vxlesson"
    top = path.split("/", 1)[0]
    if top in ALLOWED or top in UNCHECKED:
        return top
    return None


def includes(root):
    """(from_folder, to_folder, file, line_number, included) for every include of ours."""
    for directory, subdirs, files in os.walk(root):
        subdirs[:] = [d for d in subdirs if not d.startswith((".", "build"))]
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            full = os.path.join(directory, name)
            rel = os.path.relpath(full, root).replace(os.sep, "/")
            source = folder_of(rel)
            if source is None:
                continue
            with open(full, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = folder_of(m.group(1))
                    if target is not None:
                        yield source, target, rel, number, m.group(1)


def find_loop(edges):
    """A list of folders forming a loop in the graph, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                loop = visit(nxt)
                if loop:
                    return loop
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            loop = visit(node)
            if loop:
                return loop
    return None


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    problems = []
    edges = {}
    for source, target, rel, number, included in includes(root):
        if source == target:
            continue
        edges.setdefault(source, set()).add(target)
        if source in UNCHECKED:
            continue
        if target not in ALLOWED[source]:
            problems.append(f"{rel}:{number}: {source}/ may not include {included}")
    loop = find_loop({k: v for k, v in edges.items() if k not in UNCHECKED})
    if loop:
        problems.append("folders include each other in a loop: " + " -> ".join(loop))
    for p in problems:
        print(p)
    if problems:
        return 1
    print("includes: every folder includes only the layers below it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
