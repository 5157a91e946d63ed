"""The board: the grid picture, the four kinds of digits and the cell frames."""
import numpy as np
from PIL import Image

from . import paint as P
from . import style as S

CELL = 70
PITCH = 72
# The grid picture stands 10 units above and left of the first cell.
INSET = 10


def grid(size):
    """A dark translucent tray with lighter cells, thin cell lines and gold 3 x 3 box lines,
    so that the board reads the same over every background."""
    w, h = size
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    P.over(img, P.solid(size, "#000000", P.blur(P.rrect_mask(size, (2, 4, w - 2, h), 16), 4), 0.55))
    P.over(img, P.scale_alpha(P.gradient_layer(size, [(0.0, "#0c182b"), (1.0, "#081121")],
                                               P.rrect_mask(size, (0, 0, w, h), 16)), 0.90))
    arr = np.zeros((h, w, 4), dtype=np.float32)
    for by in range(3):
        for bx in range(3):
            # Boxes alternate in a faint checker so that each 3 x 3 box reads as one.
            tone = P.rgbf("#1a2b45") if (bx + by) % 2 == 0 else P.rgbf("#14233a")
            for cy in range(3):
                for cx in range(3):
                    x0 = INSET + PITCH * (bx * 3 + cx)
                    y0 = INSET + PITCH * (by * 3 + cy)
                    arr[y0:y0 + CELL, x0:x0 + CELL, :3] = tone
                    arr[y0:y0 + CELL, x0:x0 + CELL, 3] = 0.92
    # A soft light from the top of every cell.
    yy = (np.arange(h) % PITCH).astype(np.float32)
    arr[..., :3] += (0.035 * (1.0 - yy / PITCH))[:, None, None]
    cells = P.from_float(arr[..., :3], arr[..., 3])
    P.over(img, cells)
    lines = Image.new("L", size, 0)
    la = np.zeros((h, w), dtype=np.float32)
    span0, span1 = INSET - 1, INSET + PITCH * 9 - 1
    for i in range(1, 9):
        g = INSET + PITCH * i - 2
        la[span0:span1, g:g + 2] = 1.0
        la[g:g + 2, span0:span1] = 1.0
    lines = Image.fromarray((la * 255).astype(np.uint8), "L")
    P.over(img, P.solid(size, "#6f86a6", lines, 0.75))
    # Box lines 4 units wide: the 2-unit gap and one unit of each neighbouring cell.
    box = np.zeros((h, w), dtype=np.float32)
    for i in (3, 6):
        g = INSET + PITCH * i - 3
        box[span0 - 2:span1 + 2, g:g + 4] = 1.0
        box[g:g + 4, span0 - 2:span1 + 2] = 1.0
    box_img = Image.fromarray((box * 255).astype(np.uint8), "L")
    P.over(img, P.solid(size, "#000000", P.blur(box_img, 2), 0.6))
    P.over(img, P.solid(size, S.PANEL_EDGE, box_img))
    outer = P.rrect_mask(size, (INSET - 5, INSET - 5, INSET + PITCH * 9 + 3, INSET + PITCH * 9 + 3), 6,
                         width=3)
    P.over(img, P.solid(size, S.PANEL_EDGE, outer))
    return img


def digit(size, d, kind):
    """Digit d (1 to 9) as a given (blue), player (white), conflict (red) or pencil mark."""
    w, h = size
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    text = str(d)
    if kind == "pencil":
        fnt = P.font("ui", 19)
        P.draw_text(img, text, fnt, (w / 2, h / 2 + 1), S.DIGIT_PENCIL,
                    shadow=(S.INK, 0, 1, 0.8, 0.9))
        return img
    if kind == "blue":
        # Given digits sit on a faint tint of their own, so they stand apart from the player's.
        P.over(img, P.solid(size, "#5f9fe0", P.rrect_mask(size, (2, 2, w - 2, h - 2), 6), 0.16))
        fnt, colors = P.font("ui_black", 46), S.DIGIT_GIVEN
    elif kind == "red":
        P.over(img, P.solid(size, S.CONFLICT, P.rrect_mask(size, (2, 2, w - 2, h - 2), 6), 0.22))
        fnt, colors = P.font("ui_black", 46), S.DIGIT_CONFLICT
    else:
        fnt, colors = P.font("ui_medium", 46), S.DIGIT_PLAYER
    glow = (S.CONFLICT, 4, 0.8) if kind == "red" else None
    P.draw_text(img, text, fnt, (w / 2, h / 2 + 1), colors, shadow=(S.INK, 0, 2, 2, 0.9), glow=glow)
    return img


def frame(size, color, dashed=False, badge=None):
    """A cell frame: a rounded border with a soft inner glow; dashed corners for pencil mode."""
    w, h = size
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    box = (1, 1, w - 1, h - 1)
    P.over(img, P.solid(size, color, P.blur(P.rrect_mask(size, box, 8, width=3), 3), 0.7))
    ring = P.rrect_mask(size, box, 8, width=3)
    if dashed:
        a = np.asarray(ring, dtype=np.float32)
        yy, xx = np.mgrid[0:h, 0:w]
        # Keep the corners and the middle of each side: brackets read as "marking", not "set".
        keep = ((np.minimum(xx, w - 1 - xx) < 20) | (np.abs(xx - w / 2) < 7)) & \
               ((np.minimum(yy, h - 1 - yy) < 20) | (np.abs(yy - h / 2) < 7))
        edge = (np.minimum(xx, w - 1 - xx) < 5) | (np.minimum(yy, h - 1 - yy) < 5)
        a = np.where(keep | ~edge, a, 0)
        ring = Image.fromarray(a.astype(np.uint8), "L")
    P.over(img, P.solid(size, color, ring))
    if badge:
        fnt = P.font("symbols", 15)
        P.draw_text(img, badge, fnt, (w - 13, h - 13), color, shadow=(S.INK, 0, 1, 1, 0.9))
    return img
