"""Which painter or synthesiser makes each asset name, and how its bytes are encoded."""
import re

from . import board as B
from . import decor as D
from . import paint as P
from . import screens as SC
from . import style as S
from . import widgets as W

BUTTON_STATE = {"up": "up", "over": "over", "down": "down", "off": "off"}

_BACKGROUNDS = {
    "i/menu/title_bg.jpg": SC.title_bg,
    "i/menu/mainmenu_bg.jpg": SC.mainmenu_bg,
    "i/menu/options_bg.jpg": SC.options_bg,
    "i/menu/highscores_bg.jpg": SC.highscores_bg,
    "i/menu/howtoplay_bg.jpg": SC.howtoplay_bg,
    "i/menu/newplayer_bg.jpg": SC.newplayer_bg,
    "i/menu/chooseplayer_bg.jpg": SC.chooseplayer_bg,
    "i/game/choosedifficulty_bg.jpg": SC.choosedifficulty_bg,
}

_PICTURES = {
    "i/menu/popup_quit_bg.png": SC.popup_quit_bg,
    "i/menu/popup_deleteplayer_bg.png": SC.popup_deleteplayer_bg,
    "i/menu/popup_typename_bg.png": SC.popup_typename_bg,
    "i/game/congrats.png": SC.congrats,
    "i/game/congrats_newrank.png": lambda size: SC.congrats_line(size, "A new best rank for this difficulty!"),
    "i/game/congrats_halloffame.png": lambda size: SC.congrats_line(
        size, "Your time has made it into the high scores!"),
    "i/game/congrats2.png": lambda size: W.button(size, "Next Puzzle", "up"),
    "i/game/time_diff_bg.png": SC.time_panel,
    "i/game/grid.png": B.grid,
    "i/game/cell_cursor.png": lambda size: B.frame(size, S.CURSOR),
    "i/game/cell_pencilcursor.png": lambda size: B.frame(size, S.PENCIL_CURSOR, dashed=True, badge="\u270e"),
    "i/game/cell_conflict.png": lambda size: B.frame(size, S.CONFLICT),
    "i/menu/player_up.png": SC.player_row,
    "i/menu/player_over.png": lambda size: W.glow(size, strength=0.55, radius=20),
    "i/menu/changeplayer_over.png": SC.highlight_strip,
    "i/menu/clicktobegin.png": lambda size: SC.prompt_plate(size, "Click to Begin"),
    "i/menu/loading.png": lambda size: SC.prompt_plate(size, "Loading..."),
    "i/menu/checkbox.png": W.check_mark,
    "i/menu/slider.png": W.slider_knob,
    "i/menu/cursor.png": W.text_cursor,
    "i/menu/cursor_normal.png": lambda size: W.pointer(False, size),
    "i/menu/cursor_click.png": lambda size: W.pointer(True, size),
    "i/menu/splashlogo.png": SC.splash_logo,
    "i/menu/menu_glow.png": lambda size: W.glow(size, strength=0.7),
    "i/menu/popup_glow.png": lambda size: W.glow(size, strength=0.7),
    "i/menu/createdelete_glow.png": lambda size: W.glow(size, strength=0.7),
    "i/game/choosegame_glow.png": lambda size: W.glow(size, strength=0.9, radius=16),
}

_PATTERNS = [
    (r"i/game/bg/bg(\d+)\.jpg", lambda m, size: SC.game_bg(size, int(m.group(1)))),
    (r"i/game/numbers/(\d)_(blue|white|red|pencil)\.png",
     lambda m, size: B.digit(size, int(m.group(1)) + 1, m.group(2))),
    (r"i/game/particles/p(\d+)\.png", lambda m, size: D.particle(int(m.group(1)), size)),
    (r"i/game/bf/b(\d)_(\d)\.png", lambda m, size: D.butterfly(int(m.group(1)), int(m.group(2)), size)),
    (r"i/game/star_rank(\d)\.png", lambda m, size: D.star_row(size, int(m.group(1)) + 1)),
    (r"i/game/congrats_stars(\d)\.png", lambda m, size: SC.congrats_stars(size, int(m.group(1)) + 1)),
    (r"i/menu/glyphs/menu_(\w+)\.png", lambda m, size: D.glyph(D.glyph_char(m.group(1)), size)),
    (r"(i/(?:menu|game)/\w+)_(up|over|down|off)\.png",
     lambda m, size: W.button(size, S.CAPTIONS[m.group(1)], BUTTON_STATE[m.group(2)])),
]


def picture(name, size):
    """The picture of an asset name at its manifest size, as a PIL image."""
    if name in _BACKGROUNDS:
        return _BACKGROUNDS[name](size)
    if name in _PICTURES:
        return _PICTURES[name](size)
    for pattern, make in _PATTERNS:
        m = re.fullmatch(pattern, name)
        if m:
            return make(m, size)
    raise KeyError("no painter for " + name)


def encode_picture(name, img):
    if name.endswith(".jpg"):
        return P.save_jpeg(img)
    return P.save_png(img)
