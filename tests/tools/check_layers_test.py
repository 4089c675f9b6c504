"""The layer checker on small trees: what it must refuse, and what it must let through."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', '..', 'tools'))
import check_layers  # noqa: E402

# engine at the bottom (engine/core below engine/gfx, and `engine` itself, the files beside its
# folders, on top of both), then game on the engine.
MAP = """\
engine/core engine_core:
  engine/core/math.hpp
engine/gfx engine_gfx: engine/core
  engine/gfx/draw.hpp
  private: engine/gfx/blit.hpp
engine engine: engine/core engine/gfx
  engine/all.hpp
game game: engine
  game/play.cpp
"""

CLEAN = {
    'engine/core/math.hpp': '#include <vector>\n',
    'engine/gfx/draw.hpp': '#include "engine/core/math.hpp"\n#include "blit.hpp"\n',
    'engine/gfx/blit.hpp': '#include "../core/math.hpp"\n',
    'engine/all.hpp': '#include "engine/gfx/draw.hpp"\n',
    'game/play.cpp': '#include "engine/core/math.hpp"\n#include "not/here.hpp"\n#include <SDL.h>\n',
}


def faults(files, layer_map=MAP):
    with tempfile.TemporaryDirectory() as src:
        for rel, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(src, rel)), exist_ok=True)
            with open(os.path.join(src, rel), 'w') as f:
                f.write(text)
        map_file = os.path.join(src, 'layers.txt')
        with open(map_file, 'w') as f:
            f.write(layer_map)
        return check_layers.check(src, check_layers.read_map(map_file))


class LayerCheckTest(unittest.TestCase):
    def test_a_tree_that_follows_its_links_passes(self):
        # Includes through a link of a link, of library headers and of missing files are fine, and
        # so are a layer's own private headers and relative includes within it.
        self.assertEqual(faults(CLEAN), [])

    def test_each_fault_is_named(self):
        cases = [
            ('upward include', {'engine/core/math.hpp': '#include "game/play.cpp"\n'},
             'engine/core/math.hpp: includes "game/play.cpp" of game'),
            ('sideways, past the links', {'engine/gfx/draw.hpp': '#include "engine/all.hpp"\n'},
             'engine/gfx/draw.hpp: includes "engine/all.hpp" of engine,'),
            ('file left out of its list', {'game/extra.cpp': ''},
             'game/extra.cpp: not in the source list of game'),
            ('file of no layer', {'tools/gen.cpp': ''}, 'tools/gen.cpp: belongs to no layer'),
            ('upward, written relative', {'engine/core/math.hpp': '#include "../../game/play.cpp"\n'},
             'engine/core/math.hpp: includes "../../game/play.cpp" of game'),
            ('relative, beside a folder of no link', {'engine/gfx/draw.hpp': '#include "../all.hpp"\n'},
             'engine/gfx/draw.hpp: includes "../all.hpp" of engine,'),
            ('private header from a linking layer', {'engine/all.hpp': '#include "engine/gfx/blit.hpp"\n'},
             'engine/all.hpp: includes "engine/gfx/blit.hpp", a header private to engine_gfx'),
            ('private header, written relative', {'game/play.cpp': '#include "../engine/gfx/blit.hpp"\n'},
             'game/play.cpp: includes "../engine/gfx/blit.hpp", a header private to engine_gfx'),
        ]
        for name, extra, expected in cases:
            with self.subTest(name):
                found = faults({**CLEAN, **extra})
                self.assertEqual(len(found), 1, found)
                self.assertTrue(found[0].startswith(expected), found[0])

    def test_a_loop_in_the_links_is_refused(self):
        looped = MAP.replace('engine/core engine_core:', 'engine/core engine_core: engine/gfx')
        found = faults(CLEAN, looped)
        self.assertTrue(any('engine_core reaches itself' in f for f in found), found)

    def test_a_link_to_no_layer_is_refused(self):
        found = faults(CLEAN, MAP.replace('game game: engine', 'game game: engine gone'))
        self.assertEqual(found, ['game links gone, which is no layer'])

    def test_a_malformed_map_is_an_error_not_a_pass(self):
        for bad in ('  orphan.cpp\n', 'engine/core: engine\n'):
            with self.subTest(bad), self.assertRaises(ValueError):
                faults(CLEAN, bad)


class LinksDocTest(unittest.TestCase):
    def test_the_documents_table_must_be_the_builds(self):
        with tempfile.TemporaryDirectory() as d:
            map_file = os.path.join(d, 'layers.txt')
            with open(map_file, 'w') as f:
                f.write(MAP)
            layers = check_layers.read_map(map_file)
            doc = os.path.join(d, 'arch.md')
            table = check_layers.links_table(layers)
            self.assertIn('| `game` | `src/game/` | `engine` |', table)
            cases = [
                ('matches', f'x\n<!-- links -->\n{table}<!-- links end -->\n', []),
                ('stale', '<!-- links -->\n| `game` | `src/game/` | — |\n<!-- links end -->\n', ['differs']),
                ('missing', 'no table here\n', ['no table of links']),
            ]
            for name, text, expected in cases:
                with self.subTest(name):
                    with open(doc, 'w') as f:
                        f.write(text)
                    found = check_layers.doc_faults(doc, layers, write=False)
                    self.assertEqual(len(found), len(expected), found)
                    for fault, word in zip(found, expected):
                        self.assertIn(word, fault)
            # Rewriting a stale table leaves one that passes.
            with open(doc, 'w') as f:
                f.write('<!-- links -->\nold\n<!-- links end -->\n')
            self.assertEqual(check_layers.doc_faults(doc, layers, write=True), [])
            self.assertEqual(check_layers.doc_faults(doc, layers, write=False), [])


if __name__ == '__main__':
    unittest.main()
