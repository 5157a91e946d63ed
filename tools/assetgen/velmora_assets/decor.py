"""Small decorations: sparks, butterflies, stars, the emblem and the bitmap font's glyphs."""
import math

import numpy as np
from PIL import Image, ImageFilter

from . import paint as P
from . import style as S


# ---- sparks ------------------------------------------------------------------------------
# Sparks are drawn additively and the blitter ignores the particle colour for images, so each
# carries its own tint. Index 1 and 3 burst from correct digits and the celebration, index 2
# glitters on the menu buttons.
PARTICLES = [
    ("dot", "#ffffff"), ("star4", "#ffd98a"), ("glint", "#fff0c8"),
    ("dot", "#bfe0ff"), ("dot", "#ffb8d8"), ("star4", "#c8f5e0"),
    ("ring", "#ffe3a0"), ("dot", "#d9c8ff"), ("star6", "#fff4d0"),
    ("glint", "#b8f0ff"), ("ring", "#c0d8ff"), ("star4", "#ffffff"),
]


def particle(index, size):
    """A square spark of the manifest's size."""
    kind, color = PARTICLES[index]
    n = size[0]
    yy, xx = np.mgrid[0:n, 0:n].astype(np.float32)
    c = (n - 1) / 2.0
    r = np.sqrt((xx - c) ** 2 + (yy - c) ** 2) / (n / 2.0)
    ang = np.arctan2(yy - c, xx - c)
    if kind == "dot":
        a = np.exp(-(r / 0.5) ** 2)
    elif kind == "glint":
        a = np.exp(-(r / 0.35) ** 2) + 0.6 * np.exp(-(np.abs(xx - c) / 0.9) ** 2 - (r / 0.9) ** 2) \
            + 0.6 * np.exp(-(np.abs(yy - c) / 0.9) ** 2 - (r / 0.9) ** 2)
    elif kind == "ring":
        a = np.exp(-((r - 0.62) / 0.16) ** 2) * 0.9 + np.exp(-(r / 0.25) ** 2) * 0.5
    else:
        points = 4 if kind == "star4" else 6
        spike = np.abs(np.cos(ang * points / 2.0)) ** 12
        a = np.exp(-(r / (0.18 + 0.8 * spike)) ** 2) * (0.55 + 0.45 * spike) + np.exp(-(r / 0.28) ** 2)
    a = np.clip(a, 0, 1) * np.clip((1.0 - r) * 4.0, 0, 1)
    core = np.exp(-(r / 0.3) ** 2)[..., None]
    rgb = P.rgbf(color) * (1 - core) + core * np.ones(3, dtype=np.float32)
    return P.from_float(np.broadcast_to(rgb, (n, n, 3)), a)


# ---- butterflies -------------------------------------------------------------------------
BUTTERFLIES = [
    ("#f0a640", "#7a3410", "#fff1c8"),  # monarch
    ("#5fb8f0", "#123c6e", "#e8f6ff"),  # morpho
    ("#f27aa8", "#6a1a44", "#ffe0ee"),  # rose
    ("#9be07a", "#1f5a2a", "#f0ffe0"),  # leaf
    ("#b99cf2", "#3a2570", "#f2ecff"),  # violet
    ("#f4e07a", "#6a5a10", "#fffbe0"),  # lemon
]


def butterfly(kind, frame, size=(48, 40)):
    """Kind 0-5; frame 0 has the wings open, frame 1 raised (seen foreshortened). The shapes are
    laid out on a 48 x 40 design and scaled to size."""
    w, h = size
    sx, sy = w / 48.0, h / 40.0
    main, dark, light = BUTTERFLIES[kind]
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    cx = 24.0
    spread = 1.0 if frame == 0 else 0.42

    def place(points):
        return [((cx + (x - cx) * spread) * sx, y * sy) for x, y in points]

    upper_r = [(cx + 1, 17), (cx + 8, 5), (cx + 17, 2), (cx + 22, 5), (cx + 21, 14), (cx + 13, 20), (cx + 2, 21)]
    lower_r = [(cx + 1, 21), (cx + 12, 21), (cx + 17, 27), (cx + 14, 35), (cx + 7, 37), (cx + 2, 30)]
    wings = np.zeros((h, w), dtype=np.uint8)
    for pts in (upper_r, lower_r):
        for side in (pts, [(2 * cx - x, y) for x, y in pts]):
            wings = np.maximum(wings, np.asarray(P.polygon_mask(size, place(side))))
    wings = Image.fromarray(wings, "L")
    P.over(img, P.solid(size, "#000000", P.blur(wings, 1.2 * sx), 0.35), (0, int(sy)))
    # Darker toward the body, lighter toward the edges of the wings.
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
    d = np.clip(np.abs(xx - cx * sx) / (w / 2.0 * spread + 1e-3), 0, 1)
    rgb = P.rgbf(dark) * (1 - d[..., None] ** 0.7) + P.rgbf(main) * (d[..., None] ** 0.7)
    P.over(img, P.from_float(rgb, np.asarray(wings, dtype=np.float32) / 255.0))
    edge = wings.filter(ImageFilter.MinFilter(3 if sx < 2 else 5))
    rim = Image.fromarray(np.clip(np.asarray(wings, np.int16) - np.asarray(edge, np.int16), 0, 255)
                          .astype(np.uint8), "L")
    P.over(img, P.solid(size, dark, rim, 0.9))
    for spot_x, spot_y, r in ((16, 8, 2.2), (12, 30, 1.6)):
        for side in (-1, 1):
            x = (cx + side * spot_x * spread) * sx
            y = spot_y * sy
            P.over(img, P.solid(size, light, P.ellipse_mask(size, (x - r * sx, y - r * sy, x + r * sx, y + r * sy)), 0.9))
    P.over(img, P.solid(size, "#1a1410", P.ellipse_mask(size, ((cx - 1.8) * sx, 9 * sy, (cx + 1.8) * sx, 34 * sy))))
    for side in (-1, 1):
        ant = P.line_mask(size, [((cx + side) * sx, 10 * sy), ((cx + 6 * side) * sx, 2 * sy)], max(1.0, sx))
        P.over(img, P.solid(size, "#1a1410", ant, 0.9))
    return img


# ---- stars -------------------------------------------------------------------------------

def star_points(cx, cy, r_out, r_in=None, points=5):
    r_in = r_in if r_in is not None else r_out * 0.46
    pts = []
    for i in range(points * 2):
        a = -math.pi / 2 + i * math.pi / points
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star_row(size, filled, total=5, radius=None, gap=None):
    """A row of stars, the first filled ones gold and the rest as dim outlines."""
    w, h = size
    radius = radius or h * 0.46
    gap = gap or (w - 2 * radius * total) / max(1, total - 1) + 2 * radius
    start = (w - gap * (total - 1)) / 2.0
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    for i in range(total):
        cx, cy = start + i * gap, h / 2.0 + radius * 0.06
        pts = star_points(cx, cy, radius)
        m = P.polygon_mask(size, pts)
        if i < filled:
            P.over(img, P.solid(size, "#ffcf60", P.blur(m, radius * 0.25), 0.55))
            P.over(img, P.solid(size, "#5a3a0c", P.polygon_mask(size, star_points(cx, cy + 1, radius + 1.2))))
            P.over(img, P.gradient_layer(size, [(0.25, "#fff2b8"), (0.75, "#e9a93c")], m))
        else:
            P.over(img, P.solid(size, "#0a1220", m, 0.55))
            ring = Image.fromarray(np.clip(np.asarray(P.polygon_mask(size, star_points(cx, cy, radius)), np.int16)
                                           - np.asarray(P.polygon_mask(size, star_points(cx, cy, radius - 1.8)), np.int16),
                                           0, 255).astype(np.uint8), "L")
            P.over(img, P.solid(size, "#8d8a7a", ring, 0.9))
    return img


# ---- emblem ------------------------------------------------------------------------------

def emblem(n, with_text=False):
    """The studio and game emblem: a gold-rimmed medallion with a 3 x 3 grid and a butterfly."""
    size = (n, n)
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    disc_r = n * (0.36 if with_text else 0.47)
    cx, cy = n / 2.0, (n * 0.40 if with_text else n / 2.0)
    box = (cx - disc_r, cy - disc_r, cx + disc_r, cy + disc_r)
    P.over(img, P.solid(size, "#000000", P.blur(P.ellipse_mask(size, box), n * 0.02), 0.6), (0, n * 0.01))
    disc = P.ellipse_mask(size, box)
    P.over(img, P.gradient_layer(size, [(cy / n - 0.36, "#22557a"), (cy / n + 0.36, "#0b1a33")], disc))
    rim = P.ellipse_mask(size, box)
    inner = P.ellipse_mask(size, (box[0] + n * 0.025, box[1] + n * 0.025, box[2] - n * 0.025, box[3] - n * 0.025))
    ring = Image.fromarray(np.clip(np.asarray(rim, np.int16) - np.asarray(inner, np.int16), 0, 255).astype(np.uint8), "L")
    P.over(img, P.gradient_layer(size, [(0.1, "#fff0c0"), (0.9, "#b9862f")], ring))
    # The grid: nine tiles, the centre one holding the butterfly.
    tile = disc_r * 0.42
    gap = tile * 0.12
    for gy in range(3):
        for gx in range(3):
            x0 = cx + (gx - 1.5) * (tile + gap) + gap / 2
            y0 = cy + (gy - 1.5) * (tile + gap) + gap / 2
            m = P.rrect_mask(size, (int(x0), int(y0), int(x0 + tile), int(y0 + tile)), max(1, int(tile * 0.18)))
            alpha = 0.22 if (gx, gy) != (1, 1) else 0.0
            P.over(img, P.solid(size, "#cfe6ff", m, alpha))
    bf_n = int(tile * 2.4)
    bf = butterfly(0, 0, (bf_n, int(bf_n * 40 / 48)))
    P.over(img, bf, (cx - bf.size[0] / 2, cy - bf.size[1] / 2))
    if with_text:
        fnt = P.fit_font("title_bold", int(n * 0.11), "TANDRIL GAMES", n * 0.9, spacing=int(n * 0.01))
        P.draw_text(img, "TANDRIL GAMES", fnt, (cx, n * 0.87), (S.GOLD_LIGHT, S.GOLD),
                    shadow=("#000000", 0, 2, 2, 0.8), spacing=int(n * 0.01))
    return img


# ---- the bitmap font ---------------------------------------------------------------------
# Each glyph carries this much outline and shadow on each side; the font's advance removes it.
GLYPH_PAD = 3
GLYPH_NAMES = {",": "comma", "!": "exclamationmark", ".": "period", "-": "hyphen",
               "?": "questionmark", ":": "colon", "%": "percent"}


def glyph_char(stem):
    """The character that a glyph image's name stands for (menu_a -> 'a', menu_comma -> ',')."""
    for ch, name in GLYPH_NAMES.items():
        if name == stem:
            return ch
    return stem


def glyph(ch, size):
    """One glyph of the menu font. Letters are drawn as capitals, since one image serves both
    cases; the manifest gives each glyph the width of its advance plus two units of spacing and
    the padding on both sides."""
    fnt = P.font("ui", 24)
    shown = ch.upper()
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    # Baseline so that capitals stand centred in the 38-unit row.
    xy = (GLYPH_PAD + 0.5, 28)
    body = P.text_mask(size, shown, fnt, xy, anchor="ls")
    outline = P.text_mask(size, shown, fnt, xy, anchor="ls", stroke=2)
    shadow = P.text_mask(size, shown, fnt, (xy[0], xy[1] + 1.5), anchor="ls", stroke=2)
    P.over(img, P.solid(size, "#000000", P.blur(shadow, 1.2), 0.7))
    P.over(img, P.solid(size, S.INK, outline, 0.95))
    P.over(img, P.gradient_layer(size, [(0.3, "#fffaf0"), (0.75, "#f1dfb4")], body))
    return img
