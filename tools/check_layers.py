#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer that its own layer does not stand on.

usage: check_layers.py SRC_DIR LAYERS_FILE

LAYERS_FILE has one line a layer, "folder: folder folder ...": the layer's folder under SRC_DIR
and every folder it may include from (itself included). A file belongs to the layer with the
longest folder that contains it; an include of a file that does not exist under SRC_DIR (a system
or library header) is not checked.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def main(src, layers_file):
    allowed = {}
    with open(layers_file) as f:
        for line in f:
            if ':' not in line:
                continue
            layer, deps = line.split(':', 1)
            allowed[layer.strip()] = set(deps.split())

    def layer_of(rel):
        best = None
        for layer in allowed:
            if rel == layer or rel.startswith(layer + '/'):
                if best is None or len(layer) > len(best):
                    best = layer
        return best

    faults = []
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(('.cpp', '.hpp', '.h')):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, src).replace(os.sep, '/')
            own = layer_of(rel)
            if own is None:
                faults.append(f'{rel}: belongs to no layer (add it to a layer\'s CMakeLists.txt)')
                continue
            with open(path, errors='replace') as f:
                text = f.read()
            for inc in INCLUDE.findall(text):
                if not os.path.exists(os.path.join(src, inc)):
                    continue
                target = layer_of(inc)
                if target is not None and target not in allowed[own]:
                    faults.append(f'{rel}: includes "{inc}" of layer {target}, '
                                  f'which layer {own} does not link')
    for fault in faults:
        print(f'layer check: {fault}', file=sys.stderr)
    return 1 if faults else 0


if __name__ == '__main__':
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
