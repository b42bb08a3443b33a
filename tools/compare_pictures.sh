#!/usr/bin/env bash
# Compares two folders of the program's pictures (such as two runs of
# tools/picture_tour.sh): every PNG by its decoded pixels and its palette, so that
# pictures written with other compression settings still count as the same, and
# every other file (times.txt) byte for byte. Prints the first picture or file that
# differs, or is in only one folder, and exits 1; else prints "N pictures identical".
# Usage: tools/compare_pictures.sh OLD_FOLDER NEW_FOLDER
set -euo pipefail

old=${1:?usage: tools/compare_pictures.sh OLD_FOLDER NEW_FOLDER}
new=${2:?usage: tools/compare_pictures.sh OLD_FOLDER NEW_FOLDER}
for folder in "$old" "$new"; do
    [ -d "$folder" ] || { echo "compare_pictures: $folder is not a folder" >&2; exit 2; }
done

exec python3 - "$old" "$new" <<'PYTHON'
import os
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def files_under(root):
    found = set()
    for folder, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def paeth(left, up, up_left):
    estimate = left + up - up_left
    to_left, to_up, to_up_left = abs(estimate - left), abs(estimate - up), abs(estimate - up_left)
    if to_left <= to_up and to_left <= to_up_left:
        return left
    return up if to_up <= to_up_left else up_left


def unfilter(data, height, stride, pixel_bytes):
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, row = data[at], bytearray(data[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride if kind != 0 else 0):
            left = row[i - pixel_bytes] if i >= pixel_bytes else 0
            up_left = previous[i - pixel_bytes] if i >= pixel_bytes else 0
            predictor = (0, left, previous[i], (left + previous[i]) // 2, paeth(left, previous[i], up_left))[kind]
            row[i] = (row[i] + predictor) & 0xFF
        rows.append(bytes(row))
        previous = row
    return b"".join(rows)


def decoded(path):
    """The header, the palette and the unfiltered pixel rows of a PNG."""
    with open(path, "rb") as file:
        data = file.read()
    if not data.startswith(SIGNATURE):
        raise ValueError("not a PNG")
    header, palette, compressed, at = None, b"", b"", len(SIGNATURE)
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            compressed += body
        at += 12 + length
    if header is None:
        raise ValueError("no IHDR chunk")
    width, height, depth, colour_type, _, _, interlace = header
    if interlace != 0:
        raise ValueError("interlaced pictures are not compared")
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour_type]
    bits = width * channels * depth
    pixel_bytes = max(1, channels * depth // 8)
    return header, palette, unfilter(zlib.decompress(compressed), height, (bits + 7) // 8, pixel_bytes)


def difference(old_path, new_path):
    if not old_path.endswith(".png"):
        with open(old_path, "rb") as old_file, open(new_path, "rb") as new_file:
            return None if old_file.read() == new_file.read() else "the contents differ"
    try:
        old_header, old_palette, old_pixels = decoded(old_path)
        new_header, new_palette, new_pixels = decoded(new_path)
    except (ValueError, KeyError, IndexError, zlib.error) as error:
        return "cannot be read: %s" % error
    if old_header != new_header:
        return "the headers differ: %s against %s" % (old_header, new_header)
    if old_palette != new_palette:
        return "the palettes differ"
    if old_pixels != new_pixels:
        first = next(i for i, (a, b) in enumerate(zip(old_pixels, new_pixels)) if a != b)
        row_bytes = len(old_pixels) // old_header[1]
        return "the pixels differ, first at byte %d of row %d" % (first % row_bytes, first // row_bytes)
    return None


old_root, new_root = sys.argv[1], sys.argv[2]
old_files, new_files = files_under(old_root), files_under(new_root)
unmatched = sorted(old_files ^ new_files)
if unmatched:
    print("%s: only in %s" % (unmatched[0], old_root if unmatched[0] in old_files else new_root))
    sys.exit(1)
for name in sorted(old_files):
    reason = difference(os.path.join(old_root, name), os.path.join(new_root, name))
    if reason:
        print("%s: %s" % (name, reason))
        sys.exit(1)
print("%d pictures identical" % sum(name.endswith(".png") for name in old_files))
PYTHON
