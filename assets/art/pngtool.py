#!/usr/bin/env python3
# Reads and writes the 8-bit PNGs of the picture pipeline (standard library only) and
# turns soft anti-aliased edges into the hard 0/255 alpha the display draws.
"""Picture post-processing for the render script.

The display draws a picture pixel fully when its alpha is above 128 and not at all
otherwise, so every picture leaves here with alpha 0 or 255 only:

  hard            alpha >= 128 becomes 255, the rest 0 (colours kept)
  over:RRGGBB     composite over the colour the picture is known to sit on; every
                  pixel with any coverage becomes opaque, so the soft edge is baked
                  against that colour and nothing outside the shape is drawn
  opaque:RRGGBB   composite over the colour and make every pixel opaque

  rgb565          truncate to the display's 5/6/5 bits and expand again (previews)
"""

import struct
import sys
import zlib

PNG_SIG = b"\x89PNG\r\n\x1a\n"

# Coverage below this is left transparent by "over": a 1/10 pixel of glyph edge adds
# nothing visible and would only widen the picture's footprint.
OVER_MIN_ALPHA = 24


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png(path):
    """Returns (width, height, rows) with rows a list of bytearrays of RGBA pixels."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != PNG_SIG:
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, hdr, palette, trns = 8, bytearray(), None, None, None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            hdr = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    w, h, depth, ctype, _, _, interlace = hdr
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    if depth != 8 or interlace != 0:
        raise ValueError(f"{path}: only 8-bit non-interlaced PNGs are handled")
    raw = zlib.decompress(bytes(idat))
    stride = w * channels
    rows, prev = [], bytearray(stride)
    for y in range(h):
        ftype = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 0xFF
            elif ftype == 2:
                line[i] = (line[i] + b) & 0xFF
            elif ftype == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 0xFF
            elif ftype == 4:
                line[i] = (line[i] + _paeth(a, b, c)) & 0xFF
        rows.append(line)
        prev = line
    out = []
    for line in rows:
        px = bytearray()
        for x in range(w):
            if ctype == 6:
                px += line[x * 4:x * 4 + 4]
            elif ctype == 2:
                px += line[x * 3:x * 3 + 3] + b"\xff"
            elif ctype == 0:
                px += bytes([line[x]] * 3) + b"\xff"
            elif ctype == 4:
                px += bytes([line[x * 2]] * 3) + bytes([line[x * 2 + 1]])
            else:
                i = line[x]
                alpha = trns[i] if trns is not None and i < len(trns) else 255
                px += palette[i * 3:i * 3 + 3] + bytes([alpha])
        out.append(px)
    return w, h, out


def write_png(path, w, h, rows):
    """Writes RGBA rows; pictures without any transparent pixel are stored as RGB."""
    opaque = all(row[x * 4 + 3] == 255 for row in rows for x in range(w))
    raw = bytearray()
    for row in rows:
        raw.append(0)
        if opaque:
            for x in range(w):
                raw += row[x * 4:x * 4 + 3]
        else:
            raw += row
    ihdr = struct.pack(">IIBBBBB", w, h, 8, 2 if opaque else 6, 0, 0, 0)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(PNG_SIG + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def _colour(text):
    text = text.lstrip("#")
    return int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16)


def process(mode, w, rows):
    if mode == "hard":
        for row in rows:
            for x in range(w):
                if row[x * 4 + 3] >= 128:
                    row[x * 4 + 3] = 255
                else:
                    row[x * 4:x * 4 + 4] = b"\0\0\0\0"
        return
    if mode == "rgb565":
        for row in rows:
            for x in range(w):
                r, g, b = row[x * 4:x * 4 + 3]
                r, g, b = r >> 3, g >> 2, b >> 3
                row[x * 4:x * 4 + 3] = bytes([(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)])
        return
    kind, _, colour = mode.partition(":")
    if kind not in ("over", "opaque") or len(colour.lstrip("#")) != 6:
        raise ValueError(f"unknown mode {mode}")
    bg = _colour(colour)
    for row in rows:
        for x in range(w):
            a = row[x * 4 + 3]
            if kind == "over" and a < OVER_MIN_ALPHA:
                row[x * 4:x * 4 + 4] = b"\0\0\0\0"
                continue
            px = [(row[x * 4 + i] * a + bg[i] * (255 - a) + 127) // 255 for i in range(3)]
            row[x * 4:x * 4 + 4] = bytes(px + [255])


def main(argv):
    if len(argv) != 4:
        sys.exit("usage: pngtool.py MODE IN.png OUT.png")
    w, h, rows = read_png(argv[2])
    process(argv[1], w, rows)
    write_png(argv[3], w, h, rows)


if __name__ == "__main__":
    main(sys.argv)
