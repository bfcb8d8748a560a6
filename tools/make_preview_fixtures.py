#!/usr/bin/python3
"""Makes the image files that the preview tests measure, and the list of their sizes.

Every picture is written by an image program, never by hand: Pillow (Debian python3-pil) for
most, ImageMagick's convert for a second JPEG, GIF and PNG writer, netpbm's ppmtobmp for the
4-bit and the OS/2 bitmap, icoutils' icotool for a many-image icon and the cursor. Two files are
derived from a written one, as stated where they are made: a top-down bitmap (the rows of a
Pillow bitmap in reverse order and its height negated) and a 1-bit PCX of version 3 (Pillow
writes version 2 for one bit per pixel; the two versions differ only in the palette, which one
bit per pixel does not use).

The sizes go to sizes.tsv: file, width, height, and whether the program measures that form.
Each size is the one the picture was made with, checked here against what Pillow reads back.

Run with Debian's Python, which has Pillow:
    /usr/bin/python3 tools/make_preview_fixtures.py
Needs python3-pil, imagemagick, netpbm and icoutils. The results are committed; the tests do
not run this script. It also refreshes the small seeds of the measuring fuzzer.
"""

import os
import shutil
import struct
import subprocess
import tempfile

from PIL import Image, ImageDraw

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "tests", "data", "preview")
SEEDS = os.path.join(ROOT, "fuzz", "corpus", "measure_image")
# ImageMagick's own convert, not whatever wrapper comes first on PATH.
CONVERT = "/usr/bin/convert"

rows = []  # (file, width, height, measured)


def picture(width, height, mode="RGB"):
    """A few flat shapes on a gradient: real content that still compresses small."""
    im = Image.linear_gradient("L").resize((width, height)).convert("RGB")
    draw = ImageDraw.Draw(im)
    draw.rectangle([width // 4, height // 4, width // 2, height // 2], fill=(200, 40, 40))
    draw.ellipse([width // 2, height // 3, width - 1, height - 1], fill=(30, 90, 200))
    return im.convert(mode)


def transparent_corner(im):
    """The RGBA picture with its top-left pixel transparent, so that WebP keeps an alpha channel
    and with it the extended form."""
    im.putpixel((0, 0), (0, 0, 0, 0))
    return im


def record(name, width, height, measured=True):
    path = os.path.join(OUT, name)
    with Image.open(path) as im:
        if im.size != (width, height):
            raise SystemExit(f"{name}: made as {width}x{height}, reads back as {im.size}")
    rows.append((name, width, height, "measured" if measured else "unmeasured"))


def save(name, im, **options):
    im.save(os.path.join(OUT, name), **options)
    record(name, *im.size)


def run(*command):
    subprocess.run(command, check=True)


def make_jpegs():
    save("photo_950x500.jpg", picture(950, 500), quality=85)
    save("photo_750x300.jpg", picture(750, 300), quality=85)
    save("wide_1920x600.jpg", picture(1920, 600), quality=85)
    save("progressive_rgb.jpg", picture(161, 67), quality=80, progressive=True)
    save("grey_baseline.jpg", picture(97, 41, "L"), quality=80)
    save("grey_progressive.jpg", picture(59, 83, "L"), quality=80, progressive=True)
    save("cmyk.jpg", picture(75, 113, "CMYK"), quality=80)
    save("subsampled_odd.jpg", picture(33, 17), quality=80, subsampling=2)
    exif = Image.Exif()
    exif[0x010F] = "fixture camera"  # Make
    save("exif.jpg", picture(64, 48), quality=80, exif=exif)
    src = os.path.join(tmp, "magick.png")
    picture(120, 80).save(src)
    run(CONVERT, src, "-strip", "-interlace", "Plane", "-quality", "80",
        os.path.join(OUT, "magick_progressive.jpg"))
    record("magick_progressive.jpg", 120, 80)


def make_bitmaps():
    save("bmp_1bit.bmp", picture(45, 31, "1"))
    save("bmp_8bit_grey.bmp", picture(38, 27, "L"))
    save("bmp_8bit_palette.bmp", picture(52, 19).convert("P", palette=Image.Palette.ADAPTIVE))
    save("bmp_24bit.bmp", picture(61, 23))
    save("bmp_32bit.bmp", picture(29, 44, "RGBA"))

    ppm = os.path.join(tmp, "bitmap.ppm")
    picture(47, 21).quantize(colors=16).convert("RGB").save(ppm)
    with open(os.path.join(OUT, "bmp_4bit.bmp"), "wb") as out:
        subprocess.run(["ppmtobmp", "-windows", "-bpp", "4", ppm], stdout=out, check=True)
    record("bmp_4bit.bmp", 47, 21)
    with open(os.path.join(OUT, "bmp_os2.bmp"), "wb") as out:
        subprocess.run(["ppmtobmp", "-os2", ppm], stdout=out, check=True)
    record("bmp_os2.bmp", 47, 21)

    # Top-down: Pillow's bottom-up 24-bit bitmap with its rows reversed and its height negated.
    bottom_up = os.path.join(tmp, "bottom_up.bmp")
    picture(53, 26).save(bottom_up)
    data = bytearray(open(bottom_up, "rb").read())
    offset, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    stride = (width * 3 + 3) // 4 * 4
    lines = [data[offset + i * stride: offset + (i + 1) * stride] for i in range(height)]
    data[offset:offset + stride * height] = b"".join(reversed(lines))
    struct.pack_into("<i", data, 22, -height)
    open(os.path.join(OUT, "bmp_top_down.bmp"), "wb").write(data)
    record("bmp_top_down.bmp", 53, 26)


def make_gifs():
    save("pillow.gif", picture(83, 37, "P"))
    src = os.path.join(tmp, "gif.png")
    picture(71, 90).save(src)
    run(CONVERT, src, "-strip", os.path.join(OUT, "magick.gif"))
    record("magick.gif", 71, 90)
    frames = [picture(44, 30), picture(44, 30).rotate(180)]
    frames[0].save(os.path.join(OUT, "animated.gif"), save_all=True,
                   append_images=frames[1:], duration=200, loop=0)
    record("animated.gif", 44, 30)


def make_icons():
    save("icon_single.ico", picture(40, 40, "RGBA"), sizes=[(40, 40)])
    save("icon_256.ico", picture(256, 256, "RGBA"), sizes=[(256, 256)])
    big, small = os.path.join(tmp, "big.png"), os.path.join(tmp, "small.png")
    picture(48, 48, "RGBA").save(big)
    picture(16, 16, "RGBA").save(small)
    # icotool keeps the images in the order given: the 48 by 48 one is the first.
    run("icotool", "-c", "-o", os.path.join(OUT, "icon_two_images.ico"), big, small)
    rows.append(("icon_two_images.ico", 48, 48, "measured"))
    cursor = os.path.join(tmp, "cursor.png")
    picture(24, 40, "RGBA").save(cursor)
    run("icotool", "-c", "--cursor", "--hotspot-x=3", "--hotspot-y=5",
        "-o", os.path.join(OUT, "cursor.cur"), cursor)
    rows.append(("cursor.cur", 24, 40, "measured"))


def make_pcx():
    save("pcx_8bit_palette.pcx", picture(58, 19).convert("P", palette=Image.Palette.ADAPTIVE))
    save("pcx_24bit.pcx", picture(41, 29))
    one_bit = picture(37, 21, "1")
    one_bit.save(os.path.join(OUT, "pcx_1bit_v2.pcx"))
    # Pillow writes version 2; the first bytes 0A 02 01 01 are not among the measured forms.
    record("pcx_1bit_v2.pcx", 37, 21, measured=False)
    # The same file as version 3, the 1-bit form that is measured.
    data = bytearray(open(os.path.join(OUT, "pcx_1bit_v2.pcx"), "rb").read())
    data[1] = 3
    open(os.path.join(OUT, "pcx_1bit_v3.pcx"), "wb").write(data)
    record("pcx_1bit_v3.pcx", 37, 21)


def make_others():
    save("pillow.png", picture(77, 55))
    src = os.path.join(tmp, "magick_src.gif")
    picture(130, 70).save(src)
    run(CONVERT, src, "-strip", os.path.join(OUT, "magick.png"))
    record("magick.png", 130, 70)
    picture(36, 24).save(os.path.join(OUT, "pillow.tiff"))
    record("pillow.tiff", 36, 24, measured=False)
    picture(36, 24).save(os.path.join(OUT, "pillow.webp"))
    record("pillow.webp", 36, 24)


def make_seeds():
    os.makedirs(SEEDS, exist_ok=True)
    for name in os.listdir(SEEDS):
        os.remove(os.path.join(SEEDS, name))
    seeds = {
        "seed.jpg": lambda p: picture(8, 8, "L").save(p, quality=50),
        "seed.bmp": lambda p: picture(4, 3).save(p),
        "seed.gif": lambda p: picture(4, 4, "P").save(p),
        "seed.ico": lambda p: picture(16, 16, "P").save(p, sizes=[(16, 16)]),
        "seed.pcx": lambda p: picture(4, 4, "1").save(p),
        "seed.png": lambda p: picture(4, 4, "L").save(p),
        "seed.webp": lambda p: picture(4, 4).save(p, quality=50),
        "seed_lossless.webp": lambda p: picture(4, 4).save(p, lossless=True),
        "seed_alpha.webp": lambda p: transparent_corner(picture(4, 4, "RGBA")).save(p, quality=50),
        "seed_animated.webp": lambda p: picture(4, 4).save(
            p, save_all=True, append_images=[picture(4, 4).rotate(90)], duration=100, loop=0,
            lossless=True),
    }
    for name, make in seeds.items():
        make(os.path.join(SEEDS, name))
    # A WebP that arrived only in part, as a transfer that broke off leaves it.
    with open(os.path.join(SEEDS, "seed.webp"), "rb") as whole:
        data = whole.read()
    with open(os.path.join(SEEDS, "seed_cut.webp"), "wb") as cut:
        cut.write(data[: len(data) // 2])
    shutil.copy(os.path.join(OUT, "cursor.cur"), os.path.join(SEEDS, "seed.cur"))


os.makedirs(OUT, exist_ok=True)
with tempfile.TemporaryDirectory() as tmp:
    make_jpegs()
    make_bitmaps()
    make_gifs()
    make_icons()
    make_pcx()
    make_others()
    make_seeds()

with open(os.path.join(OUT, "sizes.tsv"), "w") as out:
    out.write("# file\twidth\theight\tmeasured or unmeasured; written by "
              "tools/make_preview_fixtures.py\n")
    for row in rows:
        out.write("\t".join(str(v) for v in row) + "\n")
