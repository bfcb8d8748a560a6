#!/usr/bin/python3
"""Draws every built-in picture of the program into resources/.

The pictures are the project's own: shapes and text drawn here with Pillow, the Chinese
text in WenQuanYi Micro Hei. The output is the same, byte for byte, on every run, so a
redraw shows up in a diff only when this script changes.

usage: /usr/bin/python3 tools/draw_resources.py [RESOURCES_DIR]

Needs Debian's python3-pil and fonts-wqy-microhei.
"""
import math
import os
import struct
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageFont

FONT_PATH = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"

# Shapes are drawn this many times larger and then reduced, which antialiases their edges.
SUPERSAMPLE = 8

# The window's calm blue, shared by the icon and the placeholder.
CALM_BLUE = (58, 130, 200)


# ---------------------------------------------------------------------------------------
# Drawing helpers
# ---------------------------------------------------------------------------------------


class Mask:
    """A coverage mask drawn in supersampled pixels and read back at the final size."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.image = Image.new("L", (width * SUPERSAMPLE, height * SUPERSAMPLE), 0)
        self.draw = ImageDraw.Draw(self.image)

    @staticmethod
    def _s(value):
        return round(value * SUPERSAMPLE)

    def _box(self, x0, y0, x1, y1):
        return [self._s(x0), self._s(y0), self._s(x1) - 1, self._s(y1) - 1]

    def ellipse(self, cx, cy, rx, ry, fill=255):
        if rx > 0 and ry > 0:
            self.draw.ellipse(self._box(cx - rx, cy - ry, cx + rx, cy + ry), fill=fill)

    def circle(self, cx, cy, r, fill=255):
        self.ellipse(cx, cy, r, r, fill)

    def rounded_rect(self, x0, y0, x1, y1, radius, fill=255):
        if x1 > x0 and y1 > y0:
            box = self._box(x0, y0, x1, y1)
            self.draw.rounded_rectangle(box, radius=self._s(radius), fill=fill)

    def polygon(self, points, fill=255):
        self.draw.polygon([(self._s(x), self._s(y)) for x, y in points], fill=fill)

    def polyline(self, points, width, fill=255):
        """A stroke with round joins and caps."""
        scaled = [(self._s(x), self._s(y)) for x, y in points]
        self.draw.line(scaled, fill=fill, width=self._s(width))
        for x, y in points:
            self.circle(x, y, width / 2, fill)

    def result(self):
        return self.image.resize((self.width, self.height), Image.Resampling.BOX)


def paint(target, mask, colour, opacity=255):
    """Composites a solid colour over target through mask."""
    layer = Image.new("RGBA", target.size, colour[:3] + (0,))
    alpha = mask
    if opacity != 255:
        alpha = mask.point(lambda v: v * opacity // 255)
    layer.putalpha(alpha)
    return Image.alpha_composite(target, layer)


def save_png(image, path):
    image.save(path, "PNG", optimize=True)


# ---------------------------------------------------------------------------------------
# Handle markers
#
# A strip item shows its sprite through a 24 x 5 box whose background starts at the box's
# top-left corner, so only columns 0-13 of rows 0-4 (the ordinary marker) and of rows 20-24
# (the current one) are ever seen. The navigation strip lies over the back strip: every
# ordinary marker covers a current one, and only the current slide's navigation item is
# hidden. So both markers of a style share one silhouette, opaque up to its anti-aliased
# edge, and differ only in the colour of the face inside a thin dark rim; the rim keeps the
# white face readable on light photos.
#
# Each style draws its silhouette and its face into two masks of the 14 x 5 band.
# ---------------------------------------------------------------------------------------

BAND_WIDTH, BAND_HEIGHT = 14, 5
CURRENT_BAND_TOP = 20
ITEM_BOX_WIDTH = 24  # 10 pixels of left padding and 14 of width

RIM = (24, 24, 24)
RIM_WIDTH = 0.6
ORDINARY_FACE = (255, 255, 255)
CURRENT_FACE = (255, 102, 0)


def inset_triangle(corners, distance):
    """The triangle whose edges lie `distance` inside those of `corners`: the same shape,
    shrunk about its incentre."""
    (ax, ay), (bx, by), (cx, cy) = corners
    a, b, c = math.dist((bx, by), (cx, cy)), math.dist((ax, ay), (cx, cy)), math.dist((ax, ay), (bx, by))
    perimeter = a + b + c
    ix, iy = (a * ax + b * bx + c * cx) / perimeter, (a * ay + b * by + c * cy) / perimeter
    area = abs((bx - ax) * (cy - ay) - (cx - ax) * (by - ay)) / 2
    scale = 1 - distance / (2 * area / perimeter)
    return [(ix + (x - ix) * scale, iy + (y - iy) * scale) for x, y in corners]


def marker_dot(silhouette, face):
    silhouette.circle(7.5, 2.5, 2.5)
    face.circle(7.5, 2.5, 2.5 - RIM_WIDTH)


def marker_triangle(silhouette, face):
    corners = [(7.5, 0), (12, 5), (3, 5)]
    silhouette.polygon(corners)
    face.polygon(inset_triangle(corners, RIM_WIDTH))


def marker_bar(silhouette, face):
    silhouette.rounded_rect(0, 1, 14, 4, 0.75)
    face.rounded_rect(RIM_WIDTH, 1 + RIM_WIDTH, 14 - RIM_WIDTH, 4 - RIM_WIDTH, 0.5)


def marker_square(silhouette, face):
    silhouette.rounded_rect(5, 0, 10, 5, 0.5)
    face.rounded_rect(5 + RIM_WIDTH, RIM_WIDTH, 10 - RIM_WIDTH, 5 - RIM_WIDTH, 0.25)


def marker_diamond(silhouette, face):
    cx, cy, half_w, half_h = 7.5, 2.5, 4.5, 2.5
    silhouette.polygon([(cx, cy - half_h), (cx + half_w, cy), (cx, cy + half_h),
                        (cx - half_w, cy)])
    # Insetting each edge by the rim width moves the vertices along the axes.
    edge = math.hypot(half_w, half_h)
    inset_w, inset_h = RIM_WIDTH * edge / half_h, RIM_WIDTH * edge / half_w
    face.polygon([(cx, cy - half_h + inset_h), (cx + half_w - inset_w, cy),
                  (cx, cy + half_h - inset_h), (cx - half_w + inset_w, cy)])


def marker_pill(silhouette, face):
    silhouette.rounded_rect(1, 0, 13, 5, 2.5)
    face.rounded_rect(1 + RIM_WIDTH, RIM_WIDTH, 13 - RIM_WIDTH, 5 - RIM_WIDTH, 2.5 - RIM_WIDTH)


HANDLE_STYLES = {
    1: marker_dot,
    2: marker_triangle,
    3: marker_bar,
    4: marker_square,
    5: marker_diamond,
    6: marker_pill,
}


def marker_band(style, face_colour):
    """14 x 5: one marker of `style` with its face in `face_colour`."""
    silhouette, face = Mask(BAND_WIDTH, BAND_HEIGHT), Mask(BAND_WIDTH, BAND_HEIGHT)
    HANDLE_STYLES[style](silhouette, face)
    band = Image.new("RGBA", (BAND_WIDTH, BAND_HEIGHT), (0, 0, 0, 0))
    band = paint(band, silhouette.result(), RIM)
    return paint(band, face.result(), face_colour)


def handle_sprite(style):
    """14 x 25: the ordinary marker in rows 0-4, the current one in rows 20-24."""
    image = Image.new("RGBA", (BAND_WIDTH, CURRENT_BAND_TOP + BAND_HEIGHT), (0, 0, 0, 0))
    image.paste(marker_band(style, ORDINARY_FACE), (0, 0))
    image.paste(marker_band(style, CURRENT_FACE), (0, CURRENT_BAND_TOP))
    return image


def handle_sample(style):
    """40 x 20: on a slide-like tile, the current slide's marker and an ordinary one beside
    it, at their real size and one item box apart, each as the module shows it."""
    w, h = 40, 20
    slide = Image.new("RGBA", (w, h))
    for y in range(h):
        t = y / (h - 1)
        sky = tuple(round(a + (b - a) * t) for a, b in zip((118, 172, 222), (196, 222, 242)))
        slide.paste(sky + (255,), (0, y, w, y + 1))
    hills = Mask(w, h)
    hills.polygon([(0, h), (0, 10.5), (9, 7.5), (19, 11), (29, 8), (40, 11.5), (40, h)])
    image = paint(slide, hills.result(), (86, 150, 104))
    tile = Mask(w, h)
    tile.rounded_rect(0, 0, w, h, 3)
    image.putalpha(tile.result())

    # The back strip's current marker lies under every place; the navigation item's ordinary
    # marker covers it everywhere but at the current slide's place, where that item is hidden.
    ordinary, current = marker_band(style, ORDINARY_FACE), marker_band(style, CURRENT_FACE)
    current_place, other_place = (1, 12), (1 + ITEM_BOX_WIDTH, 12)
    image.alpha_composite(current, current_place)
    image.alpha_composite(current, other_place)
    image.alpha_composite(ordinary, other_place)
    return image


# ---------------------------------------------------------------------------------------
# Arrows
# ---------------------------------------------------------------------------------------


def left_arrow():
    """40 x 80: a white chevron pointing left, with a thin outline and a soft shadow."""
    w, h = 40, 80
    points = [(26.0, 16.0), (13.0, 40.0), (26.0, 64.0)]
    stroke = 5.0

    shadow = Mask(w, h)
    shadow.polyline([(x + 0.5, y + 1.5) for x, y in points], stroke + 1.0)
    shadow_alpha = shadow.result().filter(ImageFilter.GaussianBlur(2.5))

    outline = Mask(w, h)
    outline.polyline(points, stroke + 1.6)
    body = Mask(w, h)
    body.polyline(points, stroke)

    image = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    image = paint(image, shadow_alpha, (0, 0, 0), 150)
    image = paint(image, outline.result(), (0, 0, 0), 70)
    return paint(image, body.result(), (255, 255, 255))


# ---------------------------------------------------------------------------------------
# Window icon
# ---------------------------------------------------------------------------------------


def window_icon_image():
    """32 x 32: a framed landscape on a calm blue tile, with three carousel dots."""
    size = 32
    image = Image.new("RGBA", (size, size), (0, 0, 0, 0))

    tile = Mask(size, size)
    tile.rounded_rect(1, 1, 31, 31, 6.5)
    image = paint(image, tile.result(), CALM_BLUE)

    frame = Mask(size, size)
    frame.rounded_rect(6, 6, 26, 22, 2)
    image = paint(image, frame.result(), (255, 255, 255))

    sky = Mask(size, size)
    sky.rounded_rect(8, 8, 24, 20, 1)
    image = paint(image, sky.result(), (214, 234, 250))

    sun = Mask(size, size)
    sun.circle(19.5, 11.5, 2.0)
    image = paint(image, sun.result(), (255, 184, 64))

    hills = Mask(size, size)
    hills.polygon([(8, 20), (8, 17), (12.5, 12.5), (16.5, 16.5), (18.5, 14.8), (24, 19.5),
                   (24, 20)])
    image = paint(image, hills.result(), (76, 160, 110))

    dots = [Mask(size, size) for _ in range(2)]
    dots[0].circle(11.0, 26.0, 1.6)
    dots[0].circle(21.0, 26.0, 1.6)
    dots[1].circle(16.0, 26.0, 1.8)
    image = paint(image, dots[0].result(), (255, 255, 255), 150)
    return paint(image, dots[1].result(), (255, 255, 255))


def ico_bytes(image):
    """An icon file with one 32-bit image stored as a bitmap, as every icon reader accepts."""
    w, h = image.size
    pixels = image.load()
    colour = bytearray()
    for y in range(h - 1, -1, -1):
        for x in range(w):
            r, g, b, a = pixels[x, y]
            colour += bytes((b, g, r, a))
    row_bytes = ((w + 31) // 32) * 4
    and_mask = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray(row_bytes)
        for x in range(w):
            if pixels[x, y][3] == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        and_mask += row
    info = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(colour) + len(and_mask),
                       0, 0, 0, 0)
    data = info + colour + and_mask
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(data), 6 + 16)
    return header + entry + data


# ---------------------------------------------------------------------------------------
# Placeholder
# ---------------------------------------------------------------------------------------

PLACEHOLDER_SIZE = (750, 200)
PLACEHOLDER_FRAMES = 4
PLACEHOLDER_FRAME_MS = 700

PLACEHOLDER_TITLE = "在下方粘贴图片地址，即可预览轮播图"
PLACEHOLDER_NOTE = "图片下载后显示在这里，宽高自动填入轮播图尺寸"


def font(size):
    return ImageFont.truetype(FONT_PATH, size, index=0)


def placeholder_frame(step):
    w, h = PLACEHOLDER_SIZE
    background = (244, 247, 251)
    image = Image.new("RGBA", (w, h), background + (255,))

    # A dashed, rounded drop area.
    border = Mask(w, h)
    border.rounded_rect(12, 12, w - 12, h - 12, 10)
    border.rounded_rect(13.5, 13.5, w - 13.5, h - 13.5, 8.5, fill=0)
    dashes = Image.new("L", (w, h), 0)
    dash_draw = ImageDraw.Draw(dashes)
    for x in range(0, w, 14):
        dash_draw.rectangle([x, 0, x + 7, 30], fill=255)
        dash_draw.rectangle([x, h - 31, x + 7, h - 1], fill=255)
    for y in range(0, h, 14):
        dash_draw.rectangle([0, y, 30, y + 7], fill=255)
        dash_draw.rectangle([w - 31, y, w - 1, y + 7], fill=255)
    border_alpha = Image.composite(border.result(), Image.new("L", (w, h), 0), dashes)
    image = paint(image, border_alpha, (178, 196, 218))

    title_font, note_font = font(28), font(16)
    text_width = max(title_font.getlength(PLACEHOLDER_TITLE), note_font.getlength(PLACEHOLDER_NOTE))
    glyph_half, gap = 44, 36
    left = round((w - (2 * glyph_half + gap + text_width)) / 2)

    # A picture glyph on the left of the text.
    gx, gy = left + glyph_half, 88
    card = Mask(w, h)
    card.rounded_rect(gx - 44, gy - 34, gx + 44, gy + 34, 8)
    image = paint(image, card.result(), CALM_BLUE)
    inner = Mask(w, h)
    inner.rounded_rect(gx - 37, gy - 27, gx + 37, gy + 27, 4)
    image = paint(image, inner.result(), (226, 238, 250))
    sun = Mask(w, h)
    sun.circle(gx + 17, gy - 11, 7)
    image = paint(image, sun.result(), (255, 190, 80))
    hills = Mask(w, h)
    hills.polygon([(gx - 37, gy + 27), (gx - 37, gy + 14), (gx - 14, gy - 9), (gx + 6, gy + 11),
                   (gx + 15, gy + 3), (gx + 37, gy + 22), (gx + 37, gy + 27)])
    image = paint(image, hills.result(), (92, 168, 122))

    # Four handle dots under the glyph: the current one moves on with each frame.
    for i in range(PLACEHOLDER_FRAMES):
        dot = Mask(w, h)
        dot.circle(gx - 21 + 14 * i, gy + 52, 4.5 if i == step else 3.5)
        colour = CALM_BLUE if i == step else (190, 205, 224)
        image = paint(image, dot.result(), colour)

    draw = ImageDraw.Draw(image)
    tx = gx + glyph_half + gap
    draw.text((tx, 52), PLACEHOLDER_TITLE, font=title_font, fill=(44, 62, 80))
    draw.text((tx, 98), PLACEHOLDER_NOTE, font=note_font, fill=(120, 136, 154))

    # A small arrow pointing down at the address boxes, bobbing with the dots.
    bob = (0, 2, 4, 2)[step]
    arrow = Mask(w, h)
    ax, ay = tx + 8, 140 + bob
    arrow.polyline([(ax - 7, ay - 4), (ax, ay + 3), (ax + 7, ay - 4)], 3)
    arrow.polyline([(ax, ay - 14), (ax, ay + 2)], 3)
    image = paint(image, arrow.result(), CALM_BLUE)
    return image.convert("RGB")


def placeholder_gif(path):
    frames = [placeholder_frame(step) for step in range(PLACEHOLDER_FRAMES)]
    # One palette for every frame, taken from all of them, so no frame shifts its colours.
    w, h = PLACEHOLDER_SIZE
    sheet = Image.new("RGB", (w, h * len(frames)))
    for i, frame in enumerate(frames):
        sheet.paste(frame, (0, h * i))
    palette = sheet.quantize(colors=128, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    indexed = [frame.quantize(palette=palette, dither=Image.Dither.NONE) for frame in frames]
    indexed[0].save(path, "GIF", save_all=True, append_images=indexed[1:],
                    duration=PLACEHOLDER_FRAME_MS, loop=0, optimize=False, disposal=1)


# ---------------------------------------------------------------------------------------


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, os.pardir, "resources")
    out = os.path.normpath(out)
    for sub in ("handles", "handle_samples", "arrows"):
        os.makedirs(os.path.join(out, sub), exist_ok=True)

    for style in HANDLE_STYLES:
        save_png(handle_sprite(style), os.path.join(out, "handles", "handle_sprite_%d.png" % style))
        save_png(handle_sample(style),
                 os.path.join(out, "handle_samples", "handle_sample_%d.png" % style))

    left = left_arrow()
    save_png(left, os.path.join(out, "arrows", "default_left_arrow.png"))
    save_png(left.transpose(Image.Transpose.FLIP_LEFT_RIGHT),
             os.path.join(out, "arrows", "default_right_arrow.png"))

    with open(os.path.join(out, "window_icon.ico"), "wb") as f:
        f.write(ico_bytes(window_icon_image()))

    placeholder_gif(os.path.join(out, "placeholder.gif"))


if __name__ == "__main__":
    main()
