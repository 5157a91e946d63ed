"""Full-screen backgrounds, dialog backgrounds and the celebration's pictures, with their text.
Positions are world units where the game places its widgets and text over these pictures."""
import numpy as np
from PIL import Image

from . import decor as D
from . import paint as P
from . import scenery
from . import style as S
from . import widgets as W

WORLD = (1024, 768)


def _scene(name, theme, variant=0):
    return P.from_float(scenery.landscape(WORLD, name, theme, variant))


def _titled_scene(name, theme, title, y, size=64, rule_half_width=170):
    """A landscape with a gold screen title and a rule beneath it."""
    img = _scene(name, theme, 1)
    fnt = P.font("title_bold", size)
    P.draw_text(img, title, fnt, (WORLD[0] / 2, y), (S.GOLD_LIGHT, S.GOLD),
                shadow=("#000000", 0, 3, 4, 0.85), glow=("#f0c060", 10, 0.25))
    _ornament(img, y + 46, rule_half_width)
    return img


def _ornament(img, y, half_width=170):
    """A thin gold rule with a diamond in the middle, under a title."""
    cx = WORLD[0] / 2
    rule = P.line_mask(img.size, [(cx - half_width, y), (cx - 14, y)], 1.5)
    rule2 = P.line_mask(img.size, [(cx + 14, y), (cx + half_width, y)], 1.5)
    diamond = P.polygon_mask(img.size, [(cx, y - 6), (cx + 7, y), (cx, y + 6), (cx - 7, y)])
    for m in (rule, rule2, diamond):
        P.over(img, P.solid(img.size, S.GOLD, m, 0.9))


def _text(img, text, xy, size=22, color=S.CREAM, kind="ui_regular", anchor="mm"):
    P.draw_text(img, text, P.font(kind, size), xy, color, anchor=anchor,
                shadow=("#000000", 0, 2, 2, 0.8))


def _box_outline(img, xy, size=(40, 40)):
    """The empty square of a check box; the check mark image is drawn into it when checked."""
    x, y = xy
    m = P.rrect_mask(img.size, (x + 3, y + 3, x + size[0] - 3, y + size[1] - 3), 7)
    P.over(img, P.solid(img.size, "#050b16", m, 0.65))
    P.over(img, P.solid(img.size, S.PANEL_EDGE, P.rrect_mask(img.size, (x + 3, y + 3, x + size[0] - 3,
                                                                       y + size[1] - 3), 7, width=2)))


def _field(img, centre_x, y0, y1, width):
    """A text field: a dark well with a gold rim."""
    box = (int(centre_x - width / 2), y0, int(centre_x + width / 2), y1)
    P.over(img, P.solid(img.size, "#040a14", P.rrect_mask(img.size, box, 12), 0.75))
    P.over(img, P.solid(img.size, S.PANEL_EDGE, P.rrect_mask(img.size, box, 12, width=2)))


def _panel_at(img, box, **kw):
    x0, y0, x1, y1 = box
    P.over(img, W.panel((x1 - x0, y1 - y0), **kw), (x0, y0))


def _greeting_band(img, y0=688):
    """A soft dark band at the bottom, behind the greeting text."""
    h = WORLD[1] - y0
    a = np.zeros((WORLD[1], WORLD[0]), dtype=np.float32)
    a[y0:] = np.linspace(0.2, 0.6, h, dtype=np.float32)[:, None]
    P.over(img, P.from_float(np.zeros((WORLD[1], WORLD[0], 3), np.float32), a))


# ---- full-screen backgrounds ---------------------------------------------------------------

def title_bg(size):
    img = _scene("title", 0, 0)
    P.over(img, D.emblem(150), (WORLD[0] / 2 - 75, 120))
    fnt = P.font("title_bold", 132)
    P.draw_text(img, "Velmora", fnt, (512, 370), (S.GOLD_LIGHT, "#d9a548"),
                shadow=("#000000", 0, 5, 6, 0.85), glow=("#f5c468", 18, 0.35))
    fnt = P.font("title", 54)
    P.draw_text(img, "S U D O K U", fnt, (512, 470), (S.CREAM, "#e3d3ae"),
                shadow=("#000000", 0, 3, 4, 0.85))
    _ornament(img, 520, 200)
    return img


def mainmenu_bg(size):
    img = _titled_scene("mainmenu", 0, "Velmora Sudoku", 82, size=70, rule_half_width=190)
    _panel_at(img, (283, 146, 741, 678), alpha=0.45, rim=False)
    _greeting_band(img)
    return img


def options_bg(size):
    img = _titled_scene("options", 3, "Options", 100)
    _panel_at(img, (150, 236, 874, 650), alpha=0.78)
    for label, y in (("Music", 286), ("Sound", 369), ("Effects", 449)):
        _text(img, label, (330, y + 18), 28, kind="ui", anchor="rm")
        # The track the knob runs along: x 361 to 661 (knob 21 wide).
        track = (361 + 4, y + 14, 661 - 4, y + 22)
        P.over(img, P.solid(img.size, "#03070f", P.rrect_mask(img.size, track, 4), 0.85))
        P.over(img, P.solid(img.size, S.PANEL_EDGE, P.rrect_mask(img.size, track, 4, width=1), 0.8))
        # The two ends of the scale, under the ends of the track and clear of the knob.
        _text(img, "Low" if label == "Effects" else "Off", (track[0], y + 47), 17, S.MUTED, anchor="lm")
        _text(img, "High" if label == "Effects" else "Full", (track[2], y + 47), 17, S.MUTED, anchor="rm")
    _text(img, "Display", (330, 520 + 20), 28, kind="ui", anchor="rm")
    for label, y in (("Full screen", 520), ("Window", 579)):
        _box_outline(img, (361, y))
        _text(img, label, (412, y + 20), 26, anchor="lm")
    return img


def highscores_bg(size):
    img = _titled_scene("highscores", 2, "High Scores", 100)
    _panel_at(img, (130, 178, 904, 640), alpha=0.80)
    for text, x, anchor in (("Player", 185, "lm"), ("Time", 502, "lm"), ("Difficulty", 872 - 3, "rm")):
        _text(img, text, (x + 3, 214), 22, S.GOLD, kind="ui", anchor=anchor)
    rows = np.zeros((WORLD[1], WORLD[0]), dtype=np.float32)
    for i in range(10):
        y = 247 + 38 * i
        if i % 2 == 0:
            rows[y:y + 38, 150:884] = 0.07
    rule = P.line_mask(img.size, [(150, 238), (884, 238)], 1.2)
    P.over(img, P.solid(img.size, S.PANEL_EDGE, rule, 0.8))
    P.over(img, P.from_float(np.ones((WORLD[1], WORLD[0], 3), np.float32), rows))
    return img


RULES = ("Fill every empty cell with a digit from 1 to 9, so that each row, each column and "
         "each of the nine 3 \u00d7 3 boxes holds every digit exactly once.")
RULES_2 = ("The blue digits are given and stay. A digit that repeats in its row, column or box "
           "turns red. Solve quickly to earn up to five stars.")
CONTROLS = [
    ("Left click", "choose a cell, then type 1 to 9"),
    ("Right click", "write pencil marks in a cell (middle click too)"),
    ("Space", "switch the chosen cell between digits and pencil marks"),
    ("Arrow keys", "move between the cells"),
    ("0, Backspace, Delete", "erase a digit, or the last pencil mark"),
    ("Undo", "take back the last move"),
    ("Clear", "empty the board but the given digits"),
]


def howtoplay_bg(size):
    img = _titled_scene("howtoplay", 7, "How to Play", 72)
    _panel_at(img, (60, 140, 964, 650), alpha=0.84)
    _text(img, "The rules", (100, 176), 26, S.GOLD, kind="ui", anchor="lm")
    body = P.font("ui_regular", 21)
    y = 212
    for para in (RULES, RULES_2):
        for line in P.wrap(para, body, 824):
            P.draw_text(img, line, body, (100, y), S.CREAM, anchor="lm", shadow=("#000000", 0, 1, 1, 0.8))
            y += 29
        y += 8
    y += 14
    _text(img, "Controls", (100, y), 26, S.GOLD, kind="ui", anchor="lm")
    y += 38
    key_font, desc_font = P.font("ui", 21), P.font("ui_regular", 21)
    for key, desc in CONTROLS:
        P.draw_text(img, key, key_font, (360, y), S.GOLD_LIGHT, anchor="rm", shadow=("#000000", 0, 1, 1, 0.8))
        P.draw_text(img, desc, desc_font, (384, y), S.CREAM, anchor="lm", shadow=("#000000", 0, 1, 1, 0.8))
        y += 31
    # The check box at (13, 692) takes clicks over 271 x 54 units, label included.
    _box_outline(img, (13, 692))
    _text(img, "Show this page", (60, 703), 18, anchor="lm")
    _text(img, "before each game", (60, 725), 18, anchor="lm")
    return img


def newplayer_bg(size):
    img = _titled_scene("newplayer", 4, "Welcome to Velmora Sudoku", 110, size=58, rule_half_width=220)
    _panel_at(img, (212, 214, 812, 440), alpha=0.8)
    _text(img, "Please type your name:", (512, 270), 28, kind="ui")
    # The name is centred at (512, 334) in the glyph font, 38 units high.
    _field(img, 512, 318, 386, 420)
    _text(img, "Then press Return or click Continue.", (512, 414), 19, S.MUTED)
    return img


def chooseplayer_bg(size):
    img = _titled_scene("chooseplayer", 1, "Choose a Player", 82)
    return img


# Choice of difficulty: four columns 165 units apart from x 185, each 160 wide.
DIFF_X0, DIFF_PITCH, DIFF_W, DIFF_Y0, DIFF_H = 185, 165, 160, 161, 230


def choosedifficulty_bg(size):
    img = _titled_scene("choosedifficulty", 6, "Choose a Difficulty", 82)
    for k, name in enumerate(S.DIFFICULTIES):
        x = DIFF_X0 + DIFF_PITCH * k
        _panel_at(img, (x, DIFF_Y0, x + DIFF_W, DIFF_Y0 + DIFF_H), alpha=0.82, radius=16)
        _text(img, name, (x + DIFF_W / 2, 205), 27, kind="ui")
        # Pips: one to four, a quick sign of the difficulty.
        for p in range(k + 1):
            cx = x + DIFF_W / 2 + (p - k / 2.0) * 18
            m = P.polygon_mask(img.size, [(cx, 246), (cx + 6, 252), (cx, 258), (cx - 6, 252)])
            P.over(img, P.solid(img.size, S.GOLD, m))
        _text(img, "Best", (x + DIFF_W / 2, 290), 16, S.MUTED)
        # Empty stars beneath the star-rank picture, so an unrated difficulty shows its slots.
        P.over(img, D.star_row((108, 22), 0), (211 + DIFF_PITCH * k, 311))
        _box_outline(img, (246 + DIFF_PITCH * k, 334))
    _text(img, "Click a difficulty, then Continue.", (512, 440), 22)
    _text(img, "A double click starts at once.", (512, 472), 19, S.MUTED)
    return img


def game_bg(size, index):
    """The backdrop behind the board: a landscape per index, darkened a little on the left so
    the board's tray stands out."""
    theme, variant = index % len(scenery.THEMES), index // len(scenery.THEMES)
    rgb = scenery.landscape(size, "game-bg-%d" % index, theme, variant + 1)
    # The second and third round of themes shift their colours, so no two backdrops look alike.
    rgb = scenery.rotate_hue(rgb, (0, 28, -32)[variant % 3])
    w, h = size
    xx = np.arange(w, dtype=np.float32)
    shade = 1.0 - 0.25 * np.clip(1.0 - xx / 720.0, 0, 1)
    return P.from_float(rgb * shade[None, :, None])


# ---- dialogs -------------------------------------------------------------------------------
# A dialog background stands at (120, 162); its buttons at (+82, +304) and (+403, +304).

def _dialog(size, title, lines, y=160):
    img = W.panel(size, radius=24, alpha=0.94)
    w, h = size
    P.draw_text(img, title, P.font("title_bold", 44), (w / 2, 56), (S.GOLD_LIGHT, S.GOLD),
                shadow=("#000000", 0, 2, 3, 0.85))
    rule = P.line_mask(size, [(w / 2 - 160, 92), (w / 2 + 160, 92)], 1.2)
    P.over(img, P.solid(size, S.PANEL_EDGE, rule, 0.8))
    for line in lines:
        _text(img, line, (w / 2, y), 26)
        y += 40
    return img


def popup_quit_bg(size):
    return _dialog(size, "Quit", ["Do you really want to quit", "Velmora Sudoku?"])


def popup_deleteplayer_bg(size):
    return _dialog(size, "Delete Player", ["Do you really want to delete this player?",
                                           "Their best ranks are lost with them."])


def popup_typename_bg(size):
    img = _dialog(size, "New Player", ["Please type your name:"], y=126)
    # The name's glyphs stand at world y 334 to 372, that is 172 to 210 in the dialog.
    _field(img, 392, 156, 226, 420)
    return img


# ---- the celebration -----------------------------------------------------------------------
# Drawn over the dimmed board, so each picture carries a translucent plate of its own.

def _ribbon(size):
    """A soft dark cloud that fades out toward the edges, so the words read over any board."""
    w, h = size
    yy = (np.arange(h, dtype=np.float32) + 0.5) / h
    xx = (np.arange(w, dtype=np.float32) + 0.5) / w
    edge_y = P.smoothstep(0.0, 1.0, np.minimum(yy, 1 - yy) * h / 8.0)
    edge_x = P.smoothstep(0.0, 1.0, np.minimum(xx, 1 - xx) * w / 28.0)
    a = edge_y[:, None] * edge_x[None, :] * 0.94
    return P.from_float(np.broadcast_to(P.rgbf("#050b18"), (h, w, 3)), a)


def congrats(size):
    img = _ribbon(size)
    w, h = size
    fnt = P.fit_font("title_bold", 46, "Congratulations!", w - 40)
    P.draw_text(img, "Congratulations!", fnt, (w / 2, h / 2 + 1), (S.GOLD_LIGHT, S.GOLD),
                shadow=("#000000", 0, 2, 3, 0.9), glow=("#ffd070", 6, 0.3))
    return img


def congrats_line(size, text):
    img = _ribbon(size)
    w, h = size
    fnt = P.fit_font("ui", int(h * 0.58), text, w - 60)
    P.draw_text(img, text, fnt, (w / 2, h / 2 + 1), S.CREAM, shadow=("#000000", 0, 2, 2, 0.9))
    return img


def congrats_stars(size, count):
    img = _ribbon(size)
    P.over(img, D.star_row((size[0] - 24, size[1] - 12), count), (12, 6))
    return img


def time_panel(size):
    """The panel under the clock (centred at x 848 + 0, y 604) and the difficulty (y 668)."""
    img = W.panel(size, radius=18, alpha=0.86)
    w, h = size
    # The panel stands at (696, 568): the clock's row starts 36 units down, the label's 100.
    _text(img, "TIME", (w / 2 + 2, 22), 15, S.GOLD, kind="ui")
    rule = P.line_mask(size, [(40, 88), (w - 40, 88)], 1.0)
    P.over(img, P.solid(size, S.PANEL_EDGE, rule, 0.6))
    return img


def player_row(size):
    """A player's row: a plate with an empty ring where the current player's mark goes."""
    img = W.plate(size, "up", radius=20)
    # The mark stands at (64, 186) on a row at (41, 163): 23 units in.
    x, y = 23, 23
    ring = P.ellipse_mask(size, (x + 2, y + 2, x + 38, y + 38))
    inner = P.ellipse_mask(size, (x + 4, y + 4, x + 36, y + 36))
    P.over(img, P.solid(size, "#050b16", inner, 0.55))
    r = Image.fromarray(np.clip(np.asarray(ring, np.int16) - np.asarray(inner, np.int16), 0, 255)
                        .astype(np.uint8), "L")
    P.over(img, P.solid(size, S.PANEL_EDGE, r, 0.9))
    return img


def highlight_strip(size):
    """The change-player strip when the pointer is over it: a soft gold light band."""
    w, h = size
    yy = np.arange(h, dtype=np.float32)
    xx = np.arange(w, dtype=np.float32)
    a = (np.sin(np.pi * (yy + 0.5) / h) ** 1.5)[:, None] * (0.35 + 0.65 * np.sin(np.pi * (xx + 0.5) / w))[None, :]
    rgb = np.broadcast_to(P.rgbf("#f0c870"), (h, w, 3))
    img = P.from_float(rgb, a * 0.30)
    rule = P.line_mask(size, [(w * 0.2, 3), (w * 0.8, 3)], 1.2)
    P.over(img, P.solid(size, S.GOLD, rule, 0.8))
    return img


def prompt_plate(size, text):
    """Click to begin / loading: words on a soft translucent plate."""
    img = W.panel(size, radius=24, alpha=0.65, rim=False)
    w, h = size
    P.draw_text(img, text, P.font("title_bold", 40), (w / 2, h / 2 - 2), (S.GOLD_LIGHT, S.GOLD),
                shadow=("#000000", 0, 2, 3, 0.9))
    return img


def splash_logo(size):
    return D.emblem(size[0], with_text=True)


def app_icon(n):
    return D.emblem(n)

