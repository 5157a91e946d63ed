"""Drawing helpers shared by every painter: masks, gradients, noise, text and compositing."""
import zlib

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

# Shapes are drawn this many times larger and reduced, since Pillow's own shapes are not smoothed.
SUPERSAMPLE = 4

FONT_FILES = {
    "ui": "/usr/share/fonts/truetype/lato/Lato-Bold.ttf",
    "ui_black": "/usr/share/fonts/truetype/lato/Lato-Black.ttf",
    "ui_regular": "/usr/share/fonts/truetype/lato/Lato-Regular.ttf",
    "ui_medium": "/usr/share/fonts/truetype/lato/Lato-Medium.ttf",
    "title": "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Regular.otf",
    "title_bold": "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Bold.otf",
    "title_italic": "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Italic.otf",
    "symbols": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
}

_font_cache = {}


def font(kind, size):
    key = (kind, size)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(FONT_FILES[kind], size)
    return _font_cache[key]


def rng_for(name):
    """A random generator seeded from the asset name, so every file has its own fixed sequence."""
    return np.random.default_rng(zlib.crc32(name.encode("utf-8")))


def rgba(color, alpha=255):
    """'#rrggbb' to an (r, g, b, a) tuple."""
    c = color.lstrip("#")
    return (int(c[0:2], 16), int(c[2:4], 16), int(c[4:6], 16), alpha)


def rgbf(color):
    """'#rrggbb' to a float array in 0..1."""
    return np.array(rgba(color)[:3], dtype=np.float32) / 255.0


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


# ---- masks -------------------------------------------------------------------------------

def _reduce(img, size):
    return img.resize(size, Image.LANCZOS)


def rrect_mask(size, box, radius, width=0):
    """A smoothed rounded rectangle (filled, or an outline of the given width) as an L image."""
    s = SUPERSAMPLE
    big = Image.new("L", (size[0] * s, size[1] * s), 0)
    d = ImageDraw.Draw(big)
    x0, y0, x1, y1 = box
    d.rounded_rectangle((x0 * s, y0 * s, x1 * s - 1, y1 * s - 1), radius=radius * s, fill=255,
                        outline=None)
    if width:
        d.rounded_rectangle(((x0 + width) * s, (y0 + width) * s, (x1 - width) * s - 1,
                             (y1 - width) * s - 1), radius=max(0, radius - width) * s, fill=0)
    return _reduce(big, size)


def ellipse_mask(size, box):
    s = SUPERSAMPLE
    big = Image.new("L", (size[0] * s, size[1] * s), 0)
    x0, y0, x1, y1 = box
    ImageDraw.Draw(big).ellipse((x0 * s, y0 * s, x1 * s - 1, y1 * s - 1), fill=255)
    return _reduce(big, size)


def polygon_mask(size, points):
    s = SUPERSAMPLE
    big = Image.new("L", (size[0] * s, size[1] * s), 0)
    ImageDraw.Draw(big).polygon([(x * s, y * s) for x, y in points], fill=255)
    return _reduce(big, size)


def line_mask(size, points, width):
    s = SUPERSAMPLE
    big = Image.new("L", (size[0] * s, size[1] * s), 0)
    ImageDraw.Draw(big).line([(x * s, y * s) for x, y in points], fill=255, width=int(width * s),
                             joint="curve")
    return _reduce(big, size)


def blur(img, radius):
    return img.filter(ImageFilter.GaussianBlur(radius)) if radius > 0 else img


# ---- layers ------------------------------------------------------------------------------

def solid(size, color, mask=None, alpha=1.0):
    """A layer of one colour whose alpha is the mask (or full) times alpha."""
    layer = Image.new("RGBA", size, rgba(color))
    a = mask if mask is not None else Image.new("L", size, 255)
    if alpha != 1.0:
        a = a.point(lambda v: int(v * alpha + 0.5))
    layer.putalpha(a)
    return layer


def vgradient(size, stops):
    """A vertical gradient through (position 0..1, '#rrggbb') stops, as an RGB float array."""
    w, h = size
    y = (np.arange(h, dtype=np.float32) + 0.5) / h
    out = np.zeros((h, 3), dtype=np.float32)
    pos = [p for p, _ in stops]
    for ch in range(3):
        out[:, ch] = np.interp(y, pos, [rgbf(c)[ch] for _, c in stops])
    return np.repeat(out[:, None, :], w, axis=1)


def gradient_layer(size, stops, mask):
    """A vertical-gradient layer cut out by the mask."""
    return from_float(vgradient(size, stops), mask)


def from_float(rgb, alpha=None):
    """A float RGB array (0..1) and an optional alpha (L image or float array) to an RGBA image."""
    arr = np.clip(rgb * 255.0 + 0.5, 0, 255).astype(np.uint8)
    img = Image.fromarray(arr, "RGB").convert("RGBA")
    if alpha is not None:
        if not isinstance(alpha, Image.Image):
            alpha = Image.fromarray(np.clip(alpha * 255.0 + 0.5, 0, 255).astype(np.uint8), "L")
        img.putalpha(alpha)
    return img


def over(base, layer, pos=(0, 0)):
    """Alpha-composites layer onto base (in place) at pos."""
    base.alpha_composite(layer, dest=(int(pos[0]), int(pos[1])))
    return base


def scale_alpha(img, factor):
    r, g, b, a = img.split()
    a = a.point(lambda v: int(v * factor + 0.5))
    return Image.merge("RGBA", (r, g, b, a))


# ---- text --------------------------------------------------------------------------------

def text_mask(size, text, fnt, xy, anchor="mm", stroke=0, spacing=0):
    """The coverage of a line of text as an L image; spacing adds units between letters."""
    m = Image.new("L", size, 0)
    d = ImageDraw.Draw(m)
    if spacing == 0:
        d.text(xy, text, font=fnt, fill=255, anchor=anchor, stroke_width=stroke, stroke_fill=255)
        return m
    widths = [fnt.getlength(c) + spacing for c in text]
    total = sum(widths) - spacing
    x, y = xy
    if anchor[0] == "m":
        x -= total / 2.0
    elif anchor[0] == "r":
        x -= total
    for c, w in zip(text, widths):
        d.text((x, y), c, font=fnt, fill=255, anchor="l" + anchor[1], stroke_width=stroke,
               stroke_fill=255)
        x += w
    return m


def text_width(text, fnt, spacing=0):
    return sum(fnt.getlength(c) + spacing for c in text) - spacing if spacing else fnt.getlength(text)


def fit_font(kind, size, text, max_width, spacing=0):
    """The largest size up to size at which the text fits max_width."""
    while size > 8 and text_width(text, font(kind, size), spacing) > max_width:
        size -= 1
    return font(kind, size)


def draw_text(img, text, fnt, xy, color, anchor="mm", shadow=None, outline=None, glow=None,
              spacing=0):
    """Draws text onto img with an optional outline (color, width), drop shadow
    (color, dx, dy, blur, alpha) and glow (color, blur, alpha) beneath it."""
    size = img.size
    body = text_mask(size, text, fnt, xy, anchor, spacing=spacing)
    if glow:
        color_g, radius, alpha = glow
        over(img, solid(size, color_g, blur(text_mask(size, text, fnt, xy, anchor, stroke=2,
                                                      spacing=spacing), radius), alpha))
    if shadow:
        color_s, dx, dy, radius, alpha = shadow
        m = text_mask(size, text, fnt, (xy[0] + dx, xy[1] + dy), anchor,
                      stroke=outline[1] if outline else 0, spacing=spacing)
        over(img, solid(size, color_s, blur(m, radius), alpha))
    if outline:
        color_o, width = outline
        over(img, solid(size, color_o, text_mask(size, text, fnt, xy, anchor, stroke=width,
                                                 spacing=spacing)))
    if isinstance(color, str):
        over(img, solid(size, color, body))
    else:
        # A (top, bottom) pair paints the letters with a vertical gradient.
        over(img, gradient_layer(size, [(0.0, color[0]), (1.0, color[1])], body))
    return img


def wrap(text, fnt, width):
    """Splits text into lines no wider than width."""
    lines, line = [], ""
    for word in text.split():
        trial = word if not line else line + " " + word
        if fnt.getlength(trial) <= width or not line:
            line = trial
        else:
            lines.append(line)
            line = word
    if line:
        lines.append(line)
    return lines


# ---- noise -------------------------------------------------------------------------------

def value_noise(rng, size, cells, octaves=4, persistence=0.5):
    """Smooth fractal noise in 0..1 over an image of size, coarsest grid cells x cells."""
    w, h = size
    total = np.zeros((h, w), dtype=np.float32)
    amp, norm = 1.0, 0.0
    for o in range(octaves):
        n = cells * (2 ** o)
        grid = rng.random((max(2, int(n * h / w) + 2), n + 2)).astype(np.float32)
        layer = Image.fromarray(grid, "F").resize((w, h), Image.BICUBIC)
        total += np.asarray(layer, dtype=np.float32) * amp
        norm += amp
        amp *= persistence
    return np.clip(total / norm, 0.0, 1.0)


def noise_1d(rng, n, cells, octaves=4, persistence=0.5):
    """Smooth fractal noise in 0..1 along one axis of n samples."""
    x = np.arange(n, dtype=np.float32) / n
    total = np.zeros(n, dtype=np.float32)
    amp, norm = 1.0, 0.0
    for o in range(octaves):
        k = cells * (2 ** o) + 2
        pts = rng.random(k).astype(np.float32)
        pts = pts[: k - 1]
        # Cosine interpolation between the control points.
        idx = np.minimum((x * (k - 2)).astype(int), k - 3)
        t = x * (k - 2) - idx
        t = (1 - np.cos(t * np.pi)) * 0.5
        total += (pts[idx] * (1 - t) + pts[idx + 1] * t) * amp
        norm += amp
        amp *= persistence
    return total / norm


def save_png(img):
    """PNG bytes without time stamps or text chunks, so that reruns give the same bytes."""
    import io
    buf = io.BytesIO()
    img.save(buf, "PNG", optimize=False, compress_level=9)
    return buf.getvalue()


def save_jpeg(img, quality=90):
    import io
    buf = io.BytesIO()
    img.convert("RGB").save(buf, "JPEG", quality=quality, optimize=True, subsampling=0)
    return buf.getvalue()
