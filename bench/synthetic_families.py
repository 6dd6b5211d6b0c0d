#!/usr/bin/python3
# Writes COUNT font files, each a family of its own, into FOLDER: a few installed fonts cut down
# to the characters of Latin-1 and Windows-1252, copied and renamed in turns. Only fonts already on
# this machine are used. Run with Debian's python3 (python3-fonttools):
#
#   bench/synthetic_families.py FOLDER COUNT [--workers N]
#
# The files go to FOLDER/NNN/ in groups of 500, so fontconfig caches them a folder at a time.
# The names are pronounceable made-up words with a style word, spread over the whole alphabet as
# a real collection's are, and the same for every run of the same version.
import argparse
import io
import logging
import os
import random
import subprocess
import sys
from concurrent.futures import ProcessPoolExecutor

from fontTools import subset
from fontTools.ttLib import TTFont

# Changing what the files hold or how they are named changes this, so cached sets are made again.
VERSION = 1

# Installed families to copy, matched through fontconfig; those not installed are skipped.
SOURCES = ["DejaVu Sans", "DejaVu Serif", "Liberation Sans", "Liberation Serif", "Noto Sans",
           "Noto Serif", "DejaVu Sans Mono", "Liberation Mono"]

# Latin-1 and the printable characters Windows-1252 adds in 0x80-0x9F.
CHARACTERS = list(range(0x20, 0x7F)) + list(range(0xA0, 0x100)) + [
    ord(c) for c in bytes(range(0x80, 0xA0)).decode("cp1252", errors="ignore")]

STYLES = ["Sans", "Serif", "Grotesk", "Text", "Display", "Mono", "Slab", "Script", "Book", "Condensed",
          "Rounded", "Antiqua", "Gothic", "Neue", "Pro", "Titling"]
ONSETS = ["b", "br", "c", "ch", "d", "dr", "f", "fl", "g", "gr", "h", "j", "k", "kl", "l", "m", "n", "p",
          "pr", "qu", "r", "s", "st", "t", "tr", "v", "w", "z", "", "", ""]
VOWELS = ["a", "e", "i", "o", "u", "ae", "ou", "y"]
CODAS = ["", "", "n", "r", "l", "s", "x", "nd", "rt", "m"]


def family_names(count):
    generator = random.Random(20000 + VERSION)
    names = []
    seen = set()
    while len(names) < count:
        word = "".join(generator.choice(ONSETS) + generator.choice(VOWELS)
                       for _ in range(generator.randint(2, 3))) + generator.choice(CODAS)
        name = f"{word.capitalize()} {generator.choice(STYLES)}"
        if name.lower() in seen:
            continue
        seen.add(name.lower())
        names.append(name)
    return names


def source_files():
    files = []
    for family in SOURCES:
        result = subprocess.run(["fc-match", "-f", "%{family}\t%{file}", family + ":style=Regular"],
                                capture_output=True, text=True, check=False)
        found, _, path = result.stdout.partition("\t")
        if family in found.split(",") and path.endswith((".ttf", ".otf")) and path not in files:
            files.append(path)
    return files


def cut_down(path):
    options = subset.Options()
    options.name_IDs = ["*"]
    options.layout_features = ["kern", "liga"]
    options.notdef_outline = True
    options.hinting = False
    options.desubroutinize = True
    font = TTFont(path)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=CHARACTERS)
    subsetter.subset(font)
    output = io.BytesIO()
    font.save(output)
    return output.getvalue()


def rename(data, family):
    font = TTFont(io.BytesIO(data))
    name = font["name"]
    postscript = family.replace(" ", "") + "-Regular"
    for record in list(name.names):
        if record.nameID in (16, 17, 21, 22):
            name.removeNames(nameID=record.nameID)
    for name_id, text in ((1, family), (2, "Regular"), (3, postscript + ";synthetic"), (4, family),
                          (6, postscript)):
        name.removeNames(nameID=name_id)
        name.setName(text, name_id, 3, 1, 0x409)
        name.setName(text, name_id, 1, 0, 0)
    output = io.BytesIO()
    font.save(output)
    return output.getvalue()


def write_group(job):
    folder, first, names, sources = job
    os.makedirs(folder, exist_ok=True)
    for offset, family in enumerate(names):
        number = first + offset
        data = rename(sources[number % len(sources)], family)
        with open(os.path.join(folder, f"{number:05d}.ttf"), "wb") as file:
            file.write(data)
    return len(names)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("count", type=int)
    parser.add_argument("--workers", type=int, default=8)
    arguments = parser.parse_args()
    # The subsetter reports each table it drops (FontForge's timestamp); nothing to act on.
    logging.getLogger("fontTools").setLevel(logging.ERROR)

    files = source_files()
    if not files:
        sys.exit("synthetic_families: none of the source fonts is installed")
    sources = [cut_down(path) for path in files]
    names = family_names(arguments.count)
    group = 500
    jobs = [(os.path.join(arguments.folder, f"{start // group:03d}"), start, names[start:start + group],
             sources) for start in range(0, len(names), group)]
    with ProcessPoolExecutor(max_workers=arguments.workers) as pool:
        written = sum(pool.map(write_group, jobs))
    print(f"synthetic_families: {written} families from {len(files)} fonts in {arguments.folder}",
          file=sys.stderr)


if __name__ == "__main__":
    main()
