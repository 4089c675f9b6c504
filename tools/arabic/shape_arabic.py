#!/usr/bin/env python3
"""Writes the Arabic language file from its plainly written source.

The game shows its 3D labels in Arabic by turning each text around, code unit by code unit, and
its text renderer draws letters exactly as given. So the language file holds every Arabic text
already in its joined letter forms (the presentation forms that the letters take at the start,
middle and end of a word, with the lam-alef ligatures), in an order whose reversal is the order
on screen. FriBidi (the `fribidi` command of Debian's libfribidi-bin) joins the letters and lays
the line out for the eye; reversing that line gives the stored text.

    tools/arabic/shape_arabic.py                 # writes content/Lokalizacija/local_ar.xml
    tools/arabic/shape_arabic.py --check         # fails when the file is not the source's

Translators edit tools/arabic/local_ar.source.xml, written normally (logical order, plain
letters), one text a line, without vowel marks: turned around, a mark would land before its
letter.
"""
import argparse
import pathlib
import subprocess
import sys
import unicodedata
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCE = ROOT / "tools" / "arabic" / "local_ar.source.xml"
TARGET = ROOT / "content" / "Lokalizacija" / "local_ar.xml"


def visual_lines(texts):
    """FriBidi's visual form of each text: letters joined, laid out right to left."""
    data = "".join(t + "\n" for t in texts).encode("utf-8")
    try:
        run = subprocess.run(["fribidi", "--nopad", "--nobreak", "--clean", "--rtl"], input=data,
                             capture_output=True, check=True)
    except FileNotFoundError:
        sys.exit("shape_arabic: the fribidi command is missing (Debian package libfribidi-bin; scripts/setup)")
    except subprocess.CalledProcessError as e:
        sys.exit("shape_arabic: fribidi failed: " + e.stderr.decode("utf-8", "replace"))
    lines = run.stdout.decode("utf-8").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if len(lines) != len(texts):
        sys.exit("shape_arabic: fribidi gave %d lines for %d texts" % (len(lines), len(texts)))
    # U+FEFF fills the place a ligature took; nothing is drawn there.
    return [line.replace("\ufeff", "") for line in lines]


def check_text(position, text):
    if "\n" in text or "\r" in text:
        sys.exit("shape_arabic: text %d spans lines; turned around, its lines would swap" % position)
    for ch in text:
        if unicodedata.category(ch) == "Mn":
            sys.exit("shape_arabic: text %d carries the mark U+%04X; turned around it would land before its letter"
                     % (position, ord(ch)))


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def shaped_file(source_text):
    if not source_text.lstrip().startswith("<") or source_text.lstrip().startswith("<?"):
        sys.exit("shape_arabic: the source must begin with its root element")
    root = ET.fromstring(source_text)
    entries = list(root)
    texts = ["".join(e.itertext()) for e in entries]
    for i, t in enumerate(texts):
        check_text(i, t)
    shaped = [line[::-1] for line in visual_lines(texts)]
    out = ["<%s>" % root.tag]
    out += ["  <%s>%s</%s>" % (e.tag, escape(s), e.tag) for e, s in zip(entries, shaped)]
    out.append("</%s>" % root.tag)
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    parser.add_argument("--source", type=pathlib.Path, default=SOURCE)
    parser.add_argument("--target", type=pathlib.Path, default=TARGET)
    args = parser.parse_args()
    result = shaped_file(args.source.read_text(encoding="utf-8"))
    if args.check:
        current = args.target.read_text(encoding="utf-8") if args.target.exists() else ""
        if current != result:
            sys.exit("shape_arabic: %s is not the shaped form of %s; run tools/arabic/shape_arabic.py"
                     % (args.target, args.source))
        return
    args.target.write_text(result, encoding="utf-8")


if __name__ == "__main__":
    main()
