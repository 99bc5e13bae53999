#!/usr/bin/env python3
"""Where a process's resident memory goes, from two /proc/PID/smaps files side by side.

    memory_breakdown.py PROGRAM_SMAPS FLOOR_SMAPS [TITLE]

Sums the resident size (Rss) of each mapping by kind: X shared-memory buffers (the
windows' images shared with the X server), the heap, other anonymous memory, each Qt
library's code and its data, the other libraries, fonts and the executable. Prints one
line per kind with both sizes and the difference, largest difference first.
"""
import collections
import os
import re
import sys

HEADER = re.compile(r"^[0-9a-f]+-[0-9a-f]+ (\S{4}) \S+ \S+ \d+\s*(.*)$")


def kind(perms, path, executable):
    name = os.path.basename(path.replace(" (deleted)", ""))
    if path.startswith("/SYSV") or path.startswith("/dev/shm") or path.startswith("/memfd:"):
        return "X shared-memory buffers"
    if path == "[heap]":
        return "heap ([heap])"
    if path == "":
        return "anonymous memory (malloc arenas, large blocks, thread stacks)"
    if path.startswith("["):
        return "stack and kernel pages " + path
    if name.endswith((".ttf", ".otf", ".pfb", ".cache-8", ".cache-7")) or "/fonts" in path:
        return "fonts and their cache"
    if path == executable or name.startswith("rocket"):
        return "the executable"
    if name.startswith("libQt6"):
        library = name.split(".so")[0]
        return library + (" code" if "x" in perms else " data")
    if ".so" in name:
        return "other libraries" + (" code" if "x" in perms else " data")
    return "other files"


def read(path):
    """The resident kB of each kind, and of each X shared-memory buffer in turn."""
    sizes = collections.Counter()
    buffers = []
    executable = None
    current = None
    with open(path) as smaps:
        for line in smaps:
            header = HEADER.match(line)
            if header:
                perms, file = header.group(1), header.group(2).strip()
                if executable is None and file.startswith("/"):
                    executable = file  # the first mapping is the program's own file
                current = kind(perms, file, executable)
            elif line.startswith("Rss:") and current:
                sizes[current] += int(line.split()[1])
                if current == "X shared-memory buffers":
                    buffers.append(int(line.split()[1]))
    return sizes, buffers


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    (program, program_buffers), (floor, floor_buffers) = read(sys.argv[1]), read(sys.argv[2])
    title = sys.argv[3] if len(sys.argv) > 3 else "resident memory"
    print(f"{title}: program {sum(program.values())} kB, floor {sum(floor.values())} kB, "
          f"difference {sum(program.values()) - sum(floor.values())} kB")
    kinds = sorted(set(program) | set(floor), key=lambda k: program[k] - floor[k], reverse=True)
    print(f"  {'kind':<66} {'program':>9} {'floor':>9} {'difference':>11}")
    for k in kinds:
        print(f"  {k:<66} {program[k]:>6} kB {floor[k]:>6} kB {program[k] - floor[k]:>+8} kB")
    if program_buffers or floor_buffers:
        # One buffer per window's backing store (and Qt's own small ones): which windows keep one.
        print(f"  X shared-memory buffers, resident kB each: program {sorted(program_buffers, reverse=True)}, "
              f"floor {sorted(floor_buffers, reverse=True)}")


if __name__ == "__main__":
    main()
