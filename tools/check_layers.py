#!/usr/bin/env python3
"""Fails when the source tree breaks its layers.

usage: check_layers.py SRC_DIR LAYERS_FILE [--doc DOC [--write]]

With --doc, also checks that DOC's table of the game's links (between the lines starting
"<!-- links" and "<!-- links end -->") is the one LAYERS_FILE gives; --write rewrites it.

LAYERS_FILE (written by cmake/layers.cmake) has a line a layer, "folder target: linked folders...",
followed by the layer's source files, indented, relative to SRC_DIR; a header only the layer's own
files may include is written "private: FILE". A file belongs to the layer with the longest folder
that contains it. Faults:
  - the links make a loop;
  - a file under SRC_DIR belongs to no layer, or is missing from its layer's source list (so it
    would escape the build or this check);
  - a file includes a header of a layer that its own layer does not reach through its links;
  - a file includes a header that another layer keeps private.
A quoted include is resolved as the compiler resolves it: beside the including file first, then
from SRC_DIR, so "../menu/x.hpp" is checked like "menu/x.hpp". Includes of files that do not
exist under SRC_DIR (system and library headers) are not checked.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCE_SUFFIXES = ('.cpp', '.hpp', '.h')


class Layer:
    def __init__(self, folder, target, links):
        self.folder, self.target, self.links = folder, target, links
        self.sources = set()
        self.private = set()
        self.reach = set()


def read_map(path):
    layers = {}
    current = None
    with open(path) as f:
        for number, line in enumerate(f, 1):
            if not line.strip():
                continue
            if line[0].isspace():
                if current is None:
                    raise ValueError(f'{path}:{number}: a source file before any layer')
                entry = line.strip()
                if entry.startswith('private:'):
                    entry = entry[len('private:'):].strip()
                    current.private.add(entry)
                current.sources.add(entry)
                continue
            head, _, links = line.partition(':')
            parts = head.split()
            if len(parts) != 2:
                raise ValueError(f'{path}:{number}: expected "folder target: links", got {line.strip()!r}')
            current = Layer(parts[0], parts[1], links.split())
            layers[current.folder] = current
    return layers


def link_faults(layers):
    """Fills every layer's reach (the folders it may include, itself among them); names loops."""
    faults = []
    for layer in layers.values():
        seen, todo = set(), list(layer.links)
        while todo:
            folder = todo.pop()
            if folder in seen:
                continue
            seen.add(folder)
            if folder in layers:
                todo.extend(layers[folder].links)
            else:
                faults.append(f'{layer.target} links {folder}, which is no layer')
        if layer.folder in seen:
            faults.append(f'{layer.target} reaches itself again through its links '
                          f'({", ".join(layer.links)}): the links make a loop')
        layer.reach = seen | {layer.folder}
    return faults


def owner(layers, rel):
    best = None
    for folder in layers:
        if rel == folder or rel.startswith(folder + '/'):
            if best is None or len(folder) > len(best):
                best = folder
    return layers[best] if best is not None else None


def resolve(src, rel, inc):
    """The file under src that `#include "inc"` in src/rel names, relative to src, or None."""
    for base in (os.path.dirname(rel), ''):
        path = os.path.normpath(os.path.join(base, inc)).replace(os.sep, '/')
        if not path.startswith('../') and os.path.isfile(os.path.join(src, path)):
            return path
    return None


def check(src, layers):
    faults = link_faults(layers)
    for folder, _, files in sorted(os.walk(src)):
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            rel = os.path.relpath(os.path.join(folder, name), src).replace(os.sep, '/')
            own = owner(layers, rel)
            if own is None:
                faults.append(f'{rel}: belongs to no layer (give its folder a CMakeLists.txt with a layer)')
                continue
            if rel not in own.sources:
                faults.append(f'{rel}: not in the source list of {own.target}')
            with open(os.path.join(src, rel), errors='replace') as f:
                text = f.read()
            for inc in INCLUDE.findall(text):
                path = resolve(src, rel, inc)
                if path is None:
                    continue
                target = owner(layers, path)
                if target is None or target is own:
                    continue
                if target.folder not in own.reach:
                    faults.append(f'{rel}: includes "{inc}" of {target.target}, '
                                  f'which {own.target} does not link, directly or through another')
                elif path in target.private:
                    faults.append(f'{rel}: includes "{inc}", a header private to {target.target}')
    return faults


DOC_BEGIN = '<!-- links'
DOC_END = '<!-- links end -->'


def links_table(layers):
    """The game's layers (every layer outside platform/) and the folders each links directly."""
    rows = ['| layer | folder | links |', '|---|---|---|']
    for layer in layers.values():
        if layer.folder == 'platform' or layer.folder.startswith('platform/'):
            continue
        links = ', '.join(f'`{link}`' for link in layer.links) or '—'
        rows.append(f'| `{layer.target}` | `src/{layer.folder}/` | {links} |')
    return '\n'.join(rows) + '\n'


def doc_faults(doc, layers, write):
    with open(doc) as f:
        text = f.read()
    begin = text.find(DOC_BEGIN)
    end = text.find(DOC_END)
    if begin < 0 or end < begin:
        return [f'{doc}: no table of links (a line starting "{DOC_BEGIN}", then "{DOC_END}")']
    head_end = text.index('\n', begin) + 1
    want = links_table(layers)
    if text[head_end:end] == want:
        return []
    if write:
        with open(doc, 'w') as f:
            f.write(text[:head_end] + want + text[end:])
        return []
    return [f'{doc}: the table of links differs from the build\'s; the build says:\n{want}']


def main(argv):
    args = argv[1:]
    write = '--write' in args
    if write:
        args.remove('--write')
    doc = None
    if '--doc' in args:
        at = args.index('--doc')
        if at + 1 >= len(args):
            print(__doc__, file=sys.stderr)
            return 2
        doc = args[at + 1]
        del args[at:at + 2]
    if len(args) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        layers = read_map(args[1])
    except (OSError, ValueError) as e:
        print(f'layer check: {e}', file=sys.stderr)
        return 2
    faults = check(args[0], layers)
    if doc:
        faults += doc_faults(doc, layers, write)
    for fault in faults:
        print(f'layer check: {fault}', file=sys.stderr)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
