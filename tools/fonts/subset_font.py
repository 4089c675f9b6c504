#!/usr/bin/python3
# Usage: subset_font.py FONT OUT TEXT_FILE...
# Writes FONT cut down to the characters the game can show: every character of the given text
# files (the language files, the scenes, the guided tour), printable ASCII and Latin-1, the
# basic Cyrillic letters and common punctuation, so a new text in a language file only needs a
# rebuild. Glyph outlines and hinting stay as they are: what is kept draws exactly as before.
import os
import sys

from fontTools import subset

font, out, texts = sys.argv[1], sys.argv[2], sys.argv[3:]
chars = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100)) | set(range(0x400, 0x460))
chars |= {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2122}
for path in texts:
    with open(path, encoding="utf-8") as f:
        chars |= {ord(c) for c in f.read() if ord(c) >= 0x20}
options = subset.Options()
options.layout_features = ["*"]  # kerning and the Arabic joining forms the shaper relies on
options.name_IDs = ["*"]
options.notdef_outline = True
options.glyph_names = False
f = subset.load_font(font, options)
s = subset.Subsetter(options)
s.populate(unicodes=sorted(chars))
s.subset(f)
subset.save_font(f, out + ".part", options)
os.replace(out + ".part", out)
