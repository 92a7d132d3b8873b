#!/usr/bin/env python3
"""The layering check against a small tree of its own: sound as made, then broken one rule at a
time, each break reported by name."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'check_layers.py')

ORDER = """\
core
render
base
ui
forbid core GLES2/ SDL
"""

# name -> (kind, folder, links, sources)
GRAPH = {
    'core': ('STATIC_LIBRARY', 'engine', [], ['base/Node.cpp']),
    'render': ('STATIC_LIBRARY', 'engine', ['core'], ['render/Sprite.cpp']),
    'engine': ('INTERFACE_LIBRARY', 'engine', ['core', 'render'], []),
    'base': ('STATIC_LIBRARY', 'src/base', ['engine'], ['Store.cpp']),
    'ui': ('STATIC_LIBRARY', 'src/ui', ['base', 'engine'], ['Dialog.cpp']),
    'ui_tests': ('EXECUTABLE', 'tests/ui', ['ui'], ['DialogTest.cpp']),
}

FILES = {
    'engine/base/Node.h': '#include <vector>\n',
    'engine/base/Node.cpp': '#include "engine/base/Node.h"\n',
    'engine/render/Sprite.h': '#include "engine/base/Node.h"\n',
    'engine/render/Sprite.cpp': '#include "engine/render/Sprite.h"\n#include <GLES2/gl2.h>\n',
    'src/base/Store.h': '#include <string>\n',
    'src/base/Store.cpp': '#include "src/base/Store.h"\n#include "engine/base/Node.h"\n',
    'src/ui/Dialog.h': '#include "src/base/Store.h"\n',
    'src/ui/Dialog.cpp': '#include "src/ui/Dialog.h"\n#include "engine/render/Sprite.h"\n',
    'tests/ui/DialogTest.cpp': '#include "src/ui/Dialog.h"\n',
}


class LayerCheckTest(unittest.TestCase):

    def run_check(self, graph=None, files=None, order=ORDER):
        graph = dict(GRAPH if graph is None else graph)
        files = dict(FILES if files is None else files)
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), 'w', encoding='utf-8') as out:
                    out.write(text)
            with open(os.path.join(root, 'layers.txt'), 'w', encoding='utf-8') as out:
                for name, (kind, folder, links, sources) in graph.items():
                    out.write('|'.join([name, kind, os.path.join(root, folder), ','.join(links),
                                        ','.join(sources)]) + '\n')
            with open(os.path.join(root, 'order.txt'), 'w', encoding='utf-8') as out:
                out.write(order)
            done = subprocess.run([sys.executable, CHECK, '--graph', os.path.join(root, 'layers.txt'),
                                   '--source', root, '--order', os.path.join(root, 'order.txt')],
                                  capture_output=True, text=True, check=False)
            return done.returncode, done.stdout

    def assert_fault(self, expected, **changes):
        code, said = self.run_check(**changes)
        self.assertEqual(code, 1, said)
        self.assertIn(expected, said)

    def test_the_sound_tree_passes(self):
        code, said = self.run_check()
        self.assertEqual(code, 0, said)
        self.assertIn(', 0 faults', said)

    def test_each_broken_rule_is_reported(self):
        def with_file(path, text):
            files = dict(FILES)
            files[path] = text
            return files

        def with_links(name, links):
            graph = dict(GRAPH)
            kind, folder, _, sources = graph[name]
            graph[name] = (kind, folder, links, sources)
            return graph

        cases = [
            # an include of a library the target does not link
            ('src/base/Store.cpp (base) includes src/ui/Dialog.h of ui',
             {'files': with_file('src/base/Store.cpp', '#include "src/ui/Dialog.h"\n')}),
            # the same include with angle brackets
            ("src/base/Store.cpp includes the project's src/ui/Dialog.h with angle brackets",
             {'files': with_file('src/base/Store.cpp', '#include <src/ui/Dialog.h>\n')}),
            # a system header the engine's core may not see
            ('engine/base/Node.cpp (core) includes GLES2/gl2.h, which core may not',
             {'files': with_file('engine/base/Node.cpp', '#include <GLES2/gl2.h>\n')}),
            # a link upwards, which CMake accepts and which closes a cycle
            ('base links ui of a layer above it', {'graph': with_links('base', ['engine', 'ui'])}),
            ('a cycle of links: base -> ui -> base', {'graph': with_links('base', ['engine', 'ui'])}),
            # the interface library counts as what it stands for
            ('core links render of a layer above it', {'graph': with_links('core', ['engine'])}),
            # a library the order does not know
            ('extra (src/extra) has no layer in the layer order',
             {'graph': dict(GRAPH, extra=('STATIC_LIBRARY', 'src/extra', ['base'], []))}),
            # two libraries of one layer
            ('ui links base of its own layer', {'order': ORDER.replace('base\nui\n', 'base ui\n')}),
            # a library linked but never included
            ('ui links base but includes none of its headers',
             {'files': with_file('src/ui/Dialog.h', '#include <string>\n')}),
        ]
        for expected, changes in cases:
            with self.subTest(expected=expected):
                self.assert_fault(expected, **changes)


if __name__ == '__main__':
    unittest.main()
