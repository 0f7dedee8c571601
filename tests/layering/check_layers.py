#!/usr/bin/env python3
"""Checks that every #include of the tree points down the house's layers.

    app -> harness -> scenes -> game folders -> packages -> engine
    game (service_adapters only) -> publisher_sdk -> service_clients -> engine

Tests and benchmarks may include anything but app/. Game folders may include
one another, but an arrow that closes a cycle between game folders fails unless
the pair is listed in the allow-list with its reason. The third-party libraries
the engine wraps are included by the engine alone.

Usage: check_layers.py [--root DIR] [--allow FILE]
Prints one line per wrong include ("path:line: what is wrong") and exits 1,
or prints a one-line summary and exits 0.
"""

import argparse
import os
import re
import sys

# The game: one folder per subsystem, all in one layer.
GAME = {
    "game_flow", "course", "characters", "racers", "standings", "touch_input",
    "skins", "economy", "service_adapters", "presentation",
}
SDK = {"publisher_sdk", "service_clients"}
BELOW_GAME = {"packages", "engine"}

# What each folder under src/ may include besides itself.
MAY_INCLUDE = {
    "engine": set(),
    "packages": {"engine"},
    "service_clients": {"engine"},
    "publisher_sdk": {"service_clients", "packages", "engine"},
    "scenes": GAME | SDK | BELOW_GAME,
    "harness": {"scenes"} | GAME | SDK | BELOW_GAME,
    "app": {"harness", "scenes"} | GAME | SDK | BELOW_GAME,
}
for folder in GAME:
    MAY_INCLUDE[folder] = (GAME - {folder}) | BELOW_GAME
MAY_INCLUDE["service_adapters"] |= {"publisher_sdk"}
# tests/ and bench/ sit beside the app, not above it: they drive the layers
# below it and the app's binary, never the app's own headers.
OUTSIDE_SRC = {"tests", "bench"}
MAY_INCLUDE_FROM_OUTSIDE = set(MAY_INCLUDE) - {"app"}

# Headers of the libraries the engine wraps (as written in <...>).
ENGINE_PRIVATE_HEADERS = re.compile(
    r"^(btBullet|Bullet|LinearMath/|BulletCollision/|BulletDynamics/|epoxy/|sqlite3\.h$|curl/|"
    r"SDL|imgui|backends/imgui|stb_|cairo)")

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def load_allowed(path):
    """Reads the allow-list: `cycle A B : reason`, `include FILE HEADER : reason`
    and `private FOLDER HEADER : reason` lines; # starts a comment."""
    cycles, includes, private, errors = {}, {}, {}, []
    if not path or not os.path.exists(path):
        return cycles, includes, private, errors
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            head, sep, reason = line.partition(":")
            words = head.split()
            where = f"{path}:{number}"
            if not sep or not reason.strip():
                errors.append(f"{where}: every allowed arrow needs ': reason'")
            elif len(words) == 3 and words[0] == "cycle":
                cycles[frozenset(words[1:])] = where
            elif len(words) == 3 and words[0] == "include":
                includes[(words[1], words[2])] = where
            elif len(words) == 3 and words[0] == "private":
                private[(words[1], words[2].strip("<>"))] = where
            else:
                errors.append(f"{where}: expected 'cycle A B', 'include FILE HEADER' or "
                              f"'private FOLDER HEADER' before the ':'")
    return cycles, includes, private, errors


def source_files(root):
    for top in ["src"] + sorted(OUTSIDE_SRC):
        base = os.path.join(root, top)
        for directory, dirs, files in os.walk(base):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(directory, name), root)


def owner(path):
    """The folder whose rules a file follows: src/<folder>/... or tests, bench."""
    parts = path.split(os.sep)
    if parts[0] == "src":
        return parts[1] if len(parts) > 2 else None
    return parts[0]


def includes_of(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1) == "<", m.group(2)


def find_path(graph, start, goal, members):
    """A shortest arrow path start -> ... -> goal inside one cycle's folders."""
    previous, queue = {start: None}, [start]
    while queue:
        node = queue.pop(0)
        if node == goal:
            path = []
            while node is not None:
                path.append(node)
                node = previous[node]
            return path[::-1]
        for nxt in sorted(graph.get(node, ())):
            if nxt in members and nxt not in previous:
                previous[nxt] = node
                queue.append(nxt)
    return None


def strongly_connected(graph):
    index, low, stack, on_stack, groups, counter = {}, {}, [], set(), [], [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = set()
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.add(member)
                if member == node:
                    break
            groups.append(group)

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return groups


def check(root, allow_path):
    """Returns the list of problems (empty when every arrow points down) and
    the number of files read."""
    cycles, allowed_includes, allowed_private, problems = load_allowed(allow_path)
    used_includes = set()
    arrows = {}  # (from folder, to folder) -> first "path:line" among game folders
    known = set(MAY_INCLUDE)
    files = 0
    for path in source_files(root):
        files += 1
        folder = owner(path)
        if folder is None:
            continue
        if folder not in known and folder not in OUTSIDE_SRC:
            problems.append(f"{path}:1: src/{folder}/ belongs to no layer: give it one in "
                            f"tests/layering/check_layers.py")
            known.add(folder)
            continue
        if folder not in MAY_INCLUDE and folder not in OUTSIDE_SRC:
            continue
        may = MAY_INCLUDE_FROM_OUTSIDE if folder in OUTSIDE_SRC else MAY_INCLUDE[folder]
        for number, angle, header in includes_of(root, path):
            where = f"{path}:{number}"
            posix_path = path.replace(os.sep, "/")
            if angle:
                if (folder in OUTSIDE_SRC or folder == "engine"
                        or not ENGINE_PRIVATE_HEADERS.match(header)):
                    continue
                if (folder, header) in allowed_private:
                    continue
                problems.append(f"{where}: <{header}> is a library the engine wraps; "
                                f"src/{folder}/ uses the engine's own types")
                continue
            target = header.split("/", 1)[0] if "/" in header else None
            if target not in MAY_INCLUDE or target == folder:
                continue  # same folder, or a path of tests/ itself
            if (posix_path, header) in allowed_includes:
                used_includes.add((posix_path, header))
                continue
            if target not in may:
                side = "tests and benchmarks" if folder in OUTSIDE_SRC else f"src/{folder}/"
                problems.append(f"{where}: {side} may not include {header} "
                                f"({folder} -> {target} points against the layers)")
                continue
            if folder in GAME and target in GAME:
                arrows.setdefault((folder, target), where)

    graph = {}
    for a, b in arrows:
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set())
    for group in strongly_connected(graph):
        if len(group) < 2:
            continue
        for (a, b), where in sorted(arrows.items()):
            if a in group and b in group and frozenset((a, b)) not in cycles:
                back = find_path(graph, b, a, group)
                problems.append(f"{where}: {a} -> {b} closes the cycle "
                                f"{' -> '.join([a] + back)} between game folders: pass it in "
                                f"through an interface or an event, or move the type")
    for pair, where in sorted(cycles.items(), key=lambda item: item[1]):
        a, b = sorted(pair)
        if (a, b) not in arrows or (b, a) not in arrows:
            problems.append(f"{where}: the allowed cycle {a} <-> {b} is gone: remove it "
                            f"from the allow-list")
    for (path, header), where in sorted(allowed_includes.items(), key=lambda item: item[1]):
        if (path, header) not in used_includes:
            problems.append(f"{where}: {path} no longer includes {header}: remove it "
                            f"from the allow-list")
    return problems, files


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(here)))
    parser.add_argument("--allow", default=os.path.join(here, "allowed_arrows.txt"))
    args = parser.parse_args(argv)
    problems, files = check(args.root, args.allow)
    for problem in problems:
        print(problem)
    if problems:
        print(f"layering: {len(problems)} wrong arrow(s) in {files} files")
        return 1
    print(f"layering: every include of {files} files points down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
