#!/usr/bin/env python3
"""Moves source files with `git mv` and rewrites the #include lines that name them.

Usage: tools/move_sources.py MOVES [--dry-run]

MOVES holds one move a line, "old new", both paths from the top of the tree;
an old path that is a folder moves everything under it (a later, more
specific line wins over a folder line). Every quoted #include in src/,
server/, tests/, bench/, fuzz/, tools/ and pch/ is resolved the way the
compiler does (first the including file's folder, then the include roots src/
and server/); an include that names a moved file, or that a moved file can no
longer reach from its new folder, is rewritten to the path from src/ (or kept
as a bare name when both files end up in one folder).
"""

import os
import re
import subprocess
import sys

TOP = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
ROOTS = ["src", "server"]
SCANNED = ["src", "server", "tests", "bench", "fuzz", "tools", "pch"]
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inc")
INCLUDE = re.compile(r'^(\s*#\s*include\s*)"([^"]+)"', re.MULTILINE)


def tracked_files():
    out = subprocess.run(["git", "ls-files", "-z"], cwd=TOP, check=True, capture_output=True).stdout
    return [path for path in out.decode().split("\0") if path]


def read_moves(path, files):
    rules = []
    with open(path, encoding="utf-8") as handle:
        for line in handle:
            line = line.split("#", 1)[0].strip()
            if line:
                old, new = line.split()
                rules.append((old.rstrip("/"), new.rstrip("/")))
    moves = {}
    for file in files:
        best = None
        for old, new in rules:
            if file == old or file.startswith(old + "/"):
                if best is None or len(old) > len(best[0]):
                    best = (old, new)
        if best:
            old, new = best
            moves[file] = new + file[len(old):]
    targets = {}
    for old, new in moves.items():
        if new in targets:
            sys.exit(f"{old} and {targets[new]} would both become {new}")
        if new in files and new not in moves:
            sys.exit(f"{old} would overwrite {new}")
        targets[new] = old
    return moves


def resolve(including, name, files):
    """The tracked file that `#include "name"` in `including` reads, if any."""
    candidates = [os.path.normpath(os.path.join(os.path.dirname(including), name))]
    candidates += [os.path.normpath(os.path.join(root, name)) for root in ROOTS]
    for candidate in candidates:
        if candidate in files:
            return candidate, candidate == candidates[0]
    return None, False


def spelled(new_including, target, relative_before):
    """How new_including names target after the move."""
    if relative_before and os.path.dirname(new_including) == os.path.dirname(target):
        return os.path.basename(target)
    for root in ROOTS:
        if target.startswith(root + "/"):
            return os.path.relpath(target, root)
    sys.exit(f"{new_including} cannot reach {target} through an include root")


def rewrite(files, moves):
    changed = {}
    new_files = {moves.get(file, file) for file in files}
    for file in files:
        if not file.endswith(SOURCE_SUFFIXES) or file.split("/", 1)[0] not in SCANNED:
            continue
        with open(os.path.join(TOP, file), encoding="utf-8") as handle:
            text = handle.read()
        new_file = moves.get(file, file)

        def replace(match):
            name = match.group(2)
            target, relative = resolve(file, name, files)
            if target is None:
                return match.group(0)  # a generated header, a moc file, a system header
            new_target = moves.get(target, target)
            if new_target == target and new_file == file:
                return match.group(0)
            # Keep a spelling that still reaches the same file from the new place.
            if resolve(new_file, name, new_files)[0] == new_target:
                return match.group(0)
            return match.group(1) + '"' + spelled(new_file, new_target, relative) + '"'

        new_text = INCLUDE.sub(replace, text)
        if new_text != text:
            changed[file] = new_text
    return changed


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    dry_run = "--dry-run" in sys.argv
    files = set(tracked_files())
    moves = read_moves(sys.argv[1], files)
    changed = rewrite(files, moves)
    print(f"{len(moves)} files move, {len(changed)} files get new includes")
    if dry_run:
        for old, new in sorted(moves.items()):
            print(f"  {old} -> {new}")
        return
    for file, text in changed.items():
        with open(os.path.join(TOP, file), "w", encoding="utf-8") as handle:
            handle.write(text)
    for old, new in sorted(moves.items()):
        os.makedirs(os.path.join(TOP, os.path.dirname(new)), exist_ok=True)
        subprocess.run(["git", "mv", old, new], cwd=TOP, check=True)
    # Folders left empty by the moves.
    for old in moves:
        folder = os.path.dirname(os.path.join(TOP, old))
        while folder != TOP and os.path.isdir(folder) and not os.listdir(folder):
            os.rmdir(folder)
            folder = os.path.dirname(folder)


if __name__ == "__main__":
    main()
