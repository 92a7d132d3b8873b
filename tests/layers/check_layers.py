#!/usr/bin/env python3
"""Fails when a source file includes a header of a library its target does not link, or when
a library of the game links one whose headers it never includes.

The graph (written by CMake) lists each library and program with its folder, the targets it
links and its sources. A header belongs to the library whose folder holds it (the deepest
one, or where several libraries share a folder, see Owners); a file belongs to the target it is
a source of, a header to its library.
A file may include headers of its own library and of every library its target reaches
through its links. Includes of no library's folder (system, tests' own helpers) are free, but
the project's own headers are included with quotes, never angle brackets.

The layer order (layer_order.txt beside this file) says which game library sits above which:
a library links only libraries of lower layers, every game library has a layer, no link in
the whole build closes a cycle, and a layer includes none of the system headers it forbids.
An interface library (`engine`) counts as the libraries it stands for.
"""

import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
ANGLE_INCLUDE = re.compile(r'^\s*#\s*include\s*<([^>]+)>', re.M)
TARGET_FILE = re.compile(r'^\$<TARGET_FILE:([^>]+)>$')
GAME_LIBRARY_KINDS = ('STATIC_LIBRARY', 'SHARED_LIBRARY')


def read_graph(path, source_root):
    targets = {}
    with open(path, encoding='utf-8') as graph:
        for line in graph:
            line = line.rstrip('\n')
            if not line:
                continue
            name, kind, folder, links, sources = line.split('|')
            # The shared library names its archives by file: those are links too.
            links = [TARGET_FILE.sub(r'\1', link) for link in links.split(',') if link]
            targets[name] = {
                'kind': kind,
                'folder': os.path.relpath(folder, source_root),
                'links': list(dict.fromkeys(links)),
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
            if target['kind'] not in GAME_LIBRARY_KINDS:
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


def read_order(path):
    """The layers from the bottom up, and the system headers each library may not include."""
    layers, forbidden = [], {}
    with open(path, encoding='utf-8') as order:
        for line in order:
            words = line.split('#', 1)[0].split()
            if not words:
                continue
            if words[0] == 'forbid':
                forbidden.setdefault(words[1], []).extend(words[2:])
            else:
                layers.append(words)
    return layers, forbidden


def direct_links(targets, name):
    """The project's targets `name` links, an interface library replaced by what it stands for."""
    links = []
    for link in targets[name]['links']:
        if link not in targets:
            continue
        if targets[link]['kind'] == 'INTERFACE_LIBRARY' and targets[link]['links']:
            links.extend(l for l in direct_links(targets, link) if l not in links)
        elif link not in links:
            links.append(link)
    return links


def layering_faults(targets, layers):
    faults = []
    layer_of = {}
    for index, layer in enumerate(layers):
        for name in layer:
            if name in layer_of:
                faults.append(f'{name} is in the layer order twice')
            layer_of[name] = index
            if name not in targets:
                faults.append(f'{name} is in the layer order but the build has no such library')
    for name, target in sorted(targets.items()):
        game = target['folder'].startswith(('engine', 'src/'))
        if target['kind'] in GAME_LIBRARY_KINDS and game and name not in layer_of:
            faults.append(f'{name} ({target["folder"]}) has no layer in the layer order')
    for name in sorted(layer_of):
        if name not in targets:
            continue
        for link in direct_links(targets, name):
            if link not in layer_of:
                faults.append(f'{name} links {link}, which is not a library of the layer order')
            elif layer_of[link] >= layer_of[name]:
                where = 'its own layer' if layer_of[link] == layer_of[name] else 'a layer above it'
                faults.append(f'{name} links {link} of {where}')
    return faults


def cycle_faults(targets):
    faults, state = [], {}

    def visit(name, path):
        state[name] = 'open'
        for link in direct_links(targets, name):
            if state.get(link) == 'open':
                cycle = path[path.index(link):] + [link]
                faults.append('a cycle of links: ' + ' -> '.join(cycle))
            elif link not in state:
                visit(link, path + [link])
        state[name] = 'done'

    for name in sorted(targets):
        if name not in state:
            visit(name, [name])
    return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--graph', required=True)
    parser.add_argument('--source', required=True)
    parser.add_argument('--order', default=os.path.join(os.path.dirname(__file__), 'layer_order.txt'))
    parser.add_argument('--doc', help='a Markdown file whose ```layers block must give the same order')
    args = parser.parse_args()
    root = os.path.realpath(args.source)
    targets = read_graph(args.graph, root)
    layers, forbidden = read_order(args.order)
    owner = Owners(targets)
    documented = []
    if args.doc:
        with open(args.doc, encoding='utf-8') as doc:
            block = re.search(r'^```layers\n(.*?)^```', doc.read(), re.M | re.S)
        documented = [line.split() for line in block.group(1).splitlines()] if block else []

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

    failures = layering_faults(targets, layers) + cycle_faults(targets)
    if args.doc and [sorted(layer) for layer in documented] != [sorted(layer) for layer in layers]:
        failures.append(f'{args.doc} gives another layer order than {args.order}')
    used = {name: set() for name in targets}
    for path, name in sorted(files.items()):
        allowed = reach(targets, name) | {name}
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as source:
            text = source.read()
        angled = ANGLE_INCLUDE.findall(text)
        for included in angled:
            if owner(included) is not None or os.path.exists(os.path.join(root, included)):
                failures.append(f'{path} includes the project\'s {included} with angle brackets')
        for included in angled + INCLUDE.findall(text):
            for prefix in forbidden.get(name, []):
                if included.startswith(prefix):
                    failures.append(f'{path} ({name}) includes {included}, which {name} may not')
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
