#!/usr/bin/env python3
"""Writes the hostile JPEG 2000 fixtures of this folder: tiny files whose
headers promise pictures that cost seconds and gigabytes to decode. The
codestreams are written by hand; a tile, where there is one, holds only empty
packets. Run it from this folder."""
import struct


def siz(width, height, tile_w, tile_h, comps, precision=8, sub=1):
    body = struct.pack('>HIIIIIIIIH', 0, width, height, 0, 0, tile_w, tile_h, 0, 0, comps)
    body += bytes([precision - 1, sub, sub]) * comps
    return b'\xff\x51' + struct.pack('>H', len(body) + 2) + body


def cod(levels, mct, cblk=4):
    body = bytes([0, 0]) + struct.pack('>H', 1) + bytes([mct, levels, cblk, cblk, 0, 1])
    return b'\xff\x52' + struct.pack('>H', len(body) + 2) + body


def qcd(levels):
    body = bytes([0x40]) + bytes([10 << 3]) * (3 * levels + 1)
    return b'\xff\x5c' + struct.pack('>H', len(body) + 2) + body


def tile(index, packets):
    data = b'\x00' * packets
    psot = 12 + 2 + len(data)
    return b'\xff\x90' + struct.pack('>HHIBB', 10, index, psot, 0, 1) + b'\xff\x93' + data


def codestream(width, height, comps=3, levels=5, tile_w=None, tile_h=None, precision=8,
               tiles=1, sub=1, cblk=4):
    tile_w = tile_w or width
    tile_h = tile_h or height
    cs = b'\xff\x4f' + siz(width, height, tile_w, tile_h, comps, precision, sub)
    cs += cod(levels, 1 if comps >= 3 else 0, cblk) + qcd(levels)
    for t in range(tiles):
        cs += tile(t, comps * (levels + 1))
    return cs + b'\xff\xd9'


def box(kind, payload):
    return struct.pack('>I', len(payload) + 8) + kind + payload


def jp2(cs, width, height, comps, precision=8):
    signature = box(b'jP  ', b'\r\n\x87\n')
    ftyp = box(b'ftyp', b'jp2 ' + struct.pack('>I', 0) + b'jp2 ')
    ihdr = box(b'ihdr', struct.pack('>IIHBBBB', height, width, comps, precision - 1, 7, 0, 0))
    colr = box(b'colr', bytes([1, 0, 0]) + struct.pack('>I', 16 if comps >= 3 else 17))
    return signature + ftyp + box(b'jp2h', ihdr + colr) + box(b'jp2c', cs)


def write(name, data):
    with open(name, 'wb') as f:
        f.write(data)
    print(name, len(data))


# Under the pixel limit, but a full decode of 64 megapixels in three components.
write('empty_8000x8000.jp2', jp2(codestream(8000, 8000), 8000, 8000, 3))
# The same without any wavelet level, so nothing can be decoded at a lower resolution.
write('flat_8000x8000.j2k', codestream(8000, 8000, levels=0))
# As many samples as may be decoded at once, in four components, without any
# wavelet level.
write('flat_1254x1254_rgba.j2k', codestream(1254, 1254, comps=4, levels=0))
# One-pixel tiles: sixteen million of them.
write('tiles_1x1.j2k', codestream(4096, 4096, comps=1, tile_w=1, tile_h=1, tiles=0))
# A thousand components of a small picture.
write('components_1024.jp2', jp2(codestream(512, 512, comps=1024, levels=1), 512, 512, 1024))
# Many components times many tiles: the header alone is costly to read.
write('components_tiles.j2k', codestream(2048, 2048, comps=256, levels=1, tile_w=8, tile_h=8, tiles=0))
# Four components, but tiles of 4 x 4 pixels: a million of them.
write('tiles_4x4_rgba.j2k', codestream(4096, 4096, comps=4, levels=1, tile_w=4, tile_h=4, tiles=0))
# As many tiles as allowed, over 8000 x 8000 pixels in four components.
write('tiles_4096_rgba.j2k', codestream(8000, 8000, comps=4, tile_w=125, tile_h=125, tiles=0))
# Code-blocks of 4 x 4 samples over 8000 x 8000 pixels.
write('codeblocks_4x4.j2k', codestream(8000, 8000, cblk=0))
# Samples of 38 bits.
write('precision_38.j2k', codestream(1000, 1000, comps=1, precision=38))
# Over the pixel limit.
write('over_limit_9000x9000.j2k', codestream(9000, 9000, comps=1, tiles=0))
