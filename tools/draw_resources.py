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

MARKER_WHITE = (255, 255, 255)
MARKER_ACCENT = (255, 102, 0)
MARKER_OUTLINE = (0, 0, 0, 120)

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
# Each style draws one marker centred at (cx, cy), `scale` times its sprite size. `grow`
# widens every edge by that many pixels: the marker drawn grown in a dark, half-clear
# colour and then plain on top gets a thin outline that keeps it readable on light photos.
# ---------------------------------------------------------------------------------------


def marker_dot(mask, cx, cy, scale, grow, current):
    mask.circle(cx, cy, (5.0 if current else 4.0) * scale + grow)


def marker_ring(mask, cx, cy, scale, grow, current):
    outer, inner = 5.0 * scale, 2.6 * scale
    mask.circle(cx, cy, outer + grow)
    if not current:
        mask.circle(cx, cy, inner - grow, fill=0)


def marker_bar(mask, cx, cy, scale, grow, current):
    half = (7.0 if current else 5.5) * scale
    thick = 1.75 * scale
    mask.rounded_rect(cx - half - grow, cy - thick - grow, cx + half + grow, cy + thick + grow,
                      thick + grow)


def marker_square(mask, cx, cy, scale, grow, current):
    half = (5.0 if current else 4.0) * scale
    mask.rounded_rect(cx - half - grow, cy - half - grow, cx + half + grow, cy + half + grow,
                      1.5 * scale + grow)


def marker_diamond(mask, cx, cy, scale, grow, current):
    r = (6.0 if current else 5.0) * scale + grow * math.sqrt(2)
    mask.polygon([(cx, cy - r), (cx + r, cy), (cx, cy + r), (cx - r, cy)])


def marker_pill(mask, cx, cy, scale, grow, current):
    half = (7.0 if current else 3.5) * scale
    thick = 3.0 * scale
    mask.rounded_rect(cx - half - grow, cy - thick - grow, cx + half + grow, cy + thick + grow,
                      thick + grow)


HANDLE_STYLES = {
    1: marker_dot,
    2: marker_ring,
    3: marker_bar,
    4: marker_square,
    5: marker_diamond,
    6: marker_pill,
}


def draw_marker(image, style, cx, cy, scale, current):
    w, h = image.size
    shape = HANDLE_STYLES[style]

    outline = Mask(w, h)
    shape(outline, cx, cy, scale, 1.0, current)
    fill = Mask(w, h)
    shape(fill, cx, cy, scale, 0.0, current)

    image = paint(image, outline.result(), MARKER_OUTLINE[:3], MARKER_OUTLINE[3])
    if shape is marker_ring and current:
        # The current ring keeps its white rim around an accent centre.
        image = paint(image, fill.result(), MARKER_WHITE)
        centre = Mask(w, h)
        centre.circle(cx, cy, 3.0 * scale)
        return paint(image, centre.result(), MARKER_ACCENT)
    return paint(image, fill.result(), MARKER_ACCENT if current else MARKER_WHITE)


def handle_sprite(style):
    """14 x 40: the ordinary marker in the top 14 x 14 cell, the current one 20 pixels lower."""
    image = Image.new("RGBA", (14, 40), (0, 0, 0, 0))
    image = draw_marker(image, style, 7.0, 7.0, 1.0, current=False)
    image = draw_marker(image, style, 7.0, 27.0, 1.0, current=True)
    return image


def handle_sample(style):
    """40 x 20: three markers on a neutral tile, the middle one current."""
    image = Image.new("RGBA", (40, 20), (0, 0, 0, 0))
    tile = Mask(40, 20)
    tile.rounded_rect(0, 0, 40, 20, 4)
    image = paint(image, tile.result(), (128, 137, 148))
    scale = 0.8
    for cx, current in ((7.5, False), (20.0, True), (32.5, False)):
        image = draw_marker(image, style, cx, 10.0, scale, current)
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
