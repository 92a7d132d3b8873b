#!/usr/bin/env python3
"""Fails when a source file includes a header of a library its target does not link, or when
a library of the game links one whose headers it never includes.

The graph (written by CMake) lists each library and program with its folder, the targets it
links and its sources. A header belongs to the library whose folder holds it (the deepest
one, or where several libraries share a folder, see Owners); a file belongs to the target it is
a source of, a header to its library.
A file may include headers of its own library and of every library its target reaches
through its links. Includes of no library's folder (system, tests' own helpers) are free.
"""

import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def read_graph(path, source_root):
    targets = {}
    with open(path, encoding='utf-8') as graph:
        for line in graph:
            line = line.rstrip('\n')
            if not line:
                continue
            name, kind, folder, links, sources = line.split('|')
            targets[name] = {
                'kind': kind,
                'folder': os.path.relpath(folder, source_root),
                'links': [link for link in links.split(',') if link],
                'sources': [os.path.relpath(os.path.join(folder, source), source_root)
                            for source in sources.split(',') if source],
            }
    return targets


def reach(targets, name, seen=None):
    seen = set() if seen is None else seen
    for link in targets[name]['links']:
        if link in targets and link not in seen:
            seen.add(link)
            reach(targets, link, seen)
    return seen


def library_folders(targets):
    # A folder with a static library and a shared one (the game's .so) is the static one's.
    folders = {}
    for name, target in sorted(targets.items()):
        if target['kind'] in ('EXECUTABLE', 'INTERFACE_LIBRARY'):
            continue
        if target['folder'] not in folders or target['kind'] == 'STATIC_LIBRARY':
            folders[target['folder']] = name
    return folders


class Owners:
    """Which library a header belongs to. Several libraries may be made from one folder (the
    engine's): a header then belongs to the library that compiles its .cpp, else to the one
    that compiles most sources of its own directory (or of the nearest parent with any), else
    to the library of the deepest folder holding it."""

    def __init__(self, targets):
        self.folders = library_folders(targets)
        self.by_stem = {}
        counts = {}
        for name, target in sorted(targets.items()):
            if target['kind'] not in ('STATIC_LIBRARY', 'SHARED_LIBRARY'):
                continue
            for source in target['sources']:
                stem = os.path.splitext(source)[0]
                if target['kind'] == 'STATIC_LIBRARY' or stem not in self.by_stem:
                    self.by_stem[stem] = name
                if target['kind'] == 'STATIC_LIBRARY':
                    per_dir = counts.setdefault(os.path.dirname(source), {})
                    per_dir[name] = per_dir.get(name, 0) + 1
        self.by_dir = {d: max(sorted(c), key=lambda n: c[n]) for d, c in counts.items()}

    def __call__(self, path):
        folder = self.folder_owner(path)
        if folder is None:
            return None
        stem = os.path.splitext(path)[0]
        if stem in self.by_stem:
            return self.by_stem[stem]
        directory = os.path.dirname(path)
        while directory:
            if directory in self.by_dir:
                return self.by_dir[directory]
            directory = os.path.dirname(directory)
        return folder

    def folder_owner(self, path):
        best = None
        for folder, name in self.folders.items():
            if (path.startswith(folder + '/')) and (best is None or len(folder) > len(best[0])):
                best = (folder, name)
        return best[1] if best else None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--graph', required=True)
    parser.add_argument('--source', required=True)
    args = parser.parse_args()
    root = os.path.realpath(args.source)
    targets = read_graph(args.graph, root)
    owner = Owners(targets)

    files = {}
    for name, target in targets.items():
        for source in target['sources']:
            # Shared helpers (the tests' main) are checked with every target; keep the first.
            if source.startswith(target['folder'] + '/'):
                files.setdefault(source, name)
    for folder in owner.folders:
        for directory, _, names in os.walk(os.path.join(root, folder)):
            for file_name in names:
                if file_name.endswith('.h'):
                    path = os.path.relpath(os.path.join(directory, file_name), root)
                    files.setdefault(path, owner(path))

    failures = []
    used = {name: set() for name in targets}
    for path, name in sorted(files.items()):
        allowed = reach(targets, name) | {name}
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as source:
            text = source.read()
        for included in INCLUDE.findall(text):
            # An include next to the file (or relative to it) is read as the path it names.
            beside = os.path.normpath(os.path.join(os.path.dirname(path), included))
            if os.path.exists(os.path.join(root, beside)):
                included = beside
            library = owner(included)
            used[name].add(library)
            if library is not None and library not in allowed:
                failures.append(f'{path} ({name}) includes {included} of {library}, which {name} does not link')
    # A library of the game names only the libraries it calls: each one it links directly is used.
    for name, target in sorted(targets.items()):
        if target['kind'] != 'STATIC_LIBRARY' or not target['folder'].startswith('src/'):
            continue
        for link in target['links']:
            if targets.get(link, {}).get('kind') == 'STATIC_LIBRARY' and link not in used[name]:
                failures.append(f'{name} links {link} but includes none of its headers')
    for failure in failures:
        print(failure)
    print(f'{len(files)} files checked, {len(failures)} faults')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
