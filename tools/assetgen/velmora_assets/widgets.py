"""Buttons, their glows, the check mark, the slider knob, the pointer and the text cursor."""
import numpy as np
from PIL import Image, ImageFilter

from . import paint as P
from . import style as S

# A plate leaves this margin around it for its drop shadow.
MARGIN = 4


def plate(size, state, radius=None, rim=2):
    """The rounded, lit plate of a button in one of the states up, over, down, off."""
    w, h = size
    top, bottom, rim_color, _, _ = S.BUTTON_STATES[state]
    radius = radius if radius is not None else min(22, h // 3)
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    box = (MARGIN, MARGIN, w - MARGIN, h - MARGIN)
    body = P.rrect_mask(size, box, radius)
    if state != "down":
        shadow = P.rrect_mask(size, (MARGIN, MARGIN + 2, w - MARGIN, h - MARGIN + 2), radius)
        P.over(img, P.solid(size, S.INK, P.blur(shadow, 2.5), 0.75))
    stops = [(0.0, top), (1.0, bottom)]
    if state == "down":
        stops = [(0.0, bottom), (0.35, top), (1.0, top)]
    P.over(img, P.gradient_layer(size, stops, body))
    # A soft sheen on the upper half, and an inner shade at the bottom of a pressed plate.
    sheen = P.rrect_mask(size, (MARGIN + 3, MARGIN + 2, w - MARGIN - 3, MARGIN + (h - 2 * MARGIN) // 2),
                         max(2, radius - 3))
    if state != "off":
        sheen_alpha = 0.10 if state == "down" else 0.16
        sheen_rgb = P.vgradient(size, [(0.0, "#ffffff"), (1.0, "#ffffff")])
        a = np.asarray(sheen, dtype=np.float32) / 255.0
        fade = np.linspace(1.0, 0.0, h, dtype=np.float32)[:, None] ** 1.5
        P.over(img, P.from_float(sheen_rgb, a * fade * sheen_alpha))
    P.over(img, P.solid(size, rim_color, P.rrect_mask(size, box, radius, width=rim)))
    inner = P.rrect_mask(size, (box[0] + rim, box[1] + rim, box[2] - rim, box[3] - rim),
                         max(1, radius - rim), width=1)
    P.over(img, P.solid(size, "#000000", inner, 0.35))
    return img


def caption(img, text, state, kind="ui", size=None, offset=(0, 0)):
    w, h = img.size
    _, _, _, top, bottom = S.BUTTON_STATES[state]
    size = size or int(h * 0.36)
    fnt = P.fit_font(kind, size, text, w - 2 * MARGIN - 36, spacing=1)
    dy = 2 if state == "down" else 0
    xy = (w / 2 + offset[0], h / 2 + offset[1] + dy)
    shadow = None if state == "off" else (S.INK, 0, 2, 1.5, 0.85)
    P.draw_text(img, text, fnt, xy, (top, bottom), shadow=shadow, spacing=1)
    return img


def button(size, text, state):
    """A captioned button: the plate and its caption."""
    return caption(plate(size, state), text, state)


def glow(size, color=S.GOLD_LIGHT, strength=1.0, radius=None):
    """An additive glow for a button: a soft light that brightens the rim most."""
    w, h = size
    radius = radius if radius is not None else min(22, h // 3)
    box = (MARGIN, MARGIN, w - MARGIN, h - MARGIN)
    rim = P.blur(P.rrect_mask(size, box, radius, width=4), 3)
    body = P.blur(P.rrect_mask(size, (box[0] + 6, box[1] + 6, box[2] - 6, box[3] - 6), radius), 8)
    a = (np.asarray(rim, dtype=np.float32) * 0.75 + np.asarray(body, dtype=np.float32) * 0.28) / 255.0
    rgb = np.broadcast_to(P.rgbf(color), (h, w, 3))
    return P.from_float(rgb, np.clip(a * strength, 0, 1))


def check_mark(size=(40, 40)):
    """The tick that marks a checked box and the chosen difficulty."""
    w, h = size
    pts = [(w * 0.20, h * 0.52), (w * 0.42, h * 0.74), (w * 0.82, h * 0.24)]
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    P.over(img, P.solid(size, S.INK, P.blur(P.line_mask(size, [(x, y + 1.5) for x, y in pts], 8), 1.5), 0.8))
    P.over(img, P.solid(size, "#5a3d12", P.line_mask(size, pts, 7.5)))
    body = P.line_mask(size, pts, 5.0)
    P.over(img, P.gradient_layer(size, [(0.2, S.GOLD_LIGHT), (0.8, "#e0a948")], body))
    return img


def slider_knob(size=(21, 36)):
    w, h = size
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    box = (2, 1, w - 2, h - 1)
    P.over(img, P.solid(size, S.INK, P.blur(P.rrect_mask(size, (2, 2, w - 2, h), 6), 1.2), 0.8))
    body = P.rrect_mask(size, box, 6)
    P.over(img, P.gradient_layer(size, [(0.0, "#fff3cf"), (0.5, S.GOLD), (1.0, "#b98a3a")], body))
    P.over(img, P.solid(size, "#6b4a17", P.rrect_mask(size, box, 6, width=1)))
    for x in (w / 2 - 3, w / 2 + 2):
        P.over(img, P.solid(size, "#8a6526", P.rrect_mask(size, (int(x), 11, int(x) + 1, h - 11), 0), 0.8))
    return img


def pointer(pressed, size=(32, 32)):
    """The drawn mouse pointer: an arrow whose tip sits at (6, 6)."""
    tip = (6.0, 6.0)
    pts = [tip, (6.0, 28.0), (11.5, 22.5), (15.5, 30.5), (19.5, 28.5), (15.5, 20.5), (23.0, 20.5)]
    if pressed:
        # A slightly smaller arrow reads as pressed without moving the tip.
        pts = [(tip[0] + (x - tip[0]) * 0.88, tip[1] + (y - tip[1]) * 0.88) for x, y in pts]
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    shape = P.polygon_mask(size, pts)
    P.over(img, P.solid(size, "#000000", P.blur(shape, 1.6), 0.55), (1, 2))
    outline = P.polygon_mask(size, pts)
    grown = outline.filter(ImageFilter.MaxFilter(3))
    P.over(img, P.solid(size, S.INK, grown))
    inner_top, inner_bottom = ("#ffe7a3", "#e0a948") if pressed else ("#ffffff", "#e6eef5")
    P.over(img, P.gradient_layer(size, [(0.15, inner_top), (0.9, inner_bottom)], shape))
    return img


def text_cursor(size=(8, 52)):
    """The blinking bar of a text field; its visible part spans the glyphs' letters."""
    w, h = size
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    P.over(img, P.solid(size, S.INK, P.blur(P.rrect_mask(size, (1, 13, 7, 49), 2), 1.0), 0.9))
    P.over(img, P.gradient_layer(size, [(0.0, S.GOLD_LIGHT), (1.0, S.GOLD)],
                                 P.rrect_mask(size, (2, 14, 6, 48), 2)))
    return img


def panel(size, radius=18, alpha=0.82, rim=True, fill=S.NIGHT, fill_bottom="#091425"):
    """A dark translucent panel with a thin gold rim, behind text and the board."""
    w, h = size
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    box = (3, 3, w - 3, h - 3)
    P.over(img, P.solid(size, "#000000", P.blur(P.rrect_mask(size, (3, 5, w - 3, h - 1), radius), 3), 0.5))
    body = P.rrect_mask(size, box, radius)
    layer = P.gradient_layer(size, [(0.0, fill), (1.0, fill_bottom)], body)
    P.over(img, P.scale_alpha(layer, alpha))
    if rim:
        P.over(img, P.solid(size, S.PANEL_EDGE, P.rrect_mask(size, box, radius, width=2), 0.9))
    return img
