#!/usr/bin/python3
"""Composes mock screens from the generated assets at the game's world positions, so the look can
be judged by eye before (and beside) real screenshots.

Usage: mockups.py --assets DIR --out DIR

Glows are added the way the game's additive blitter adds them, dialogs dim the screen by a fifth
and text is laid out in the bitmap font with its -6 advance, as the game draws it."""
import argparse
import os
import random
import sys

import numpy as np
from PIL import Image

GLYPH_FILE = {",": "comma", "!": "exclamationmark", ".": "period", "-": "hyphen",
              "?": "questionmark", ":": "colon", "%": "percent"}
FUDGE = -6


class Screen:
    def __init__(self, assets, size=(1024, 768)):
        self.assets = assets
        self.img = Image.new("RGBA", size, (0, 0, 0, 255))

    def load(self, name):
        return Image.open(os.path.join(self.assets, name)).convert("RGBA")

    def put(self, name, xy):
        self.img.alpha_composite(self.load(name), (int(xy[0]), int(xy[1])))
        return self

    def add(self, name, xy):
        """The additive blend: d = min(255, d + s x a / 256)."""
        g = np.asarray(self.load(name)).astype(np.int32)
        a = np.asarray(self.img).astype(np.int32)
        x, y = int(xy[0]), int(xy[1])
        h, w = g.shape[:2]
        region = a[y:y + h, x:x + w, :3]
        region[:] = np.minimum(255, region + ((g[..., :3] * g[..., 3:4]) >> 8))
        self.img = Image.fromarray(a.astype(np.uint8), "RGBA")
        return self

    def dim(self):
        self.img.alpha_composite(Image.new("RGBA", self.img.size, (0, 0, 0, 51)))
        return self

    def glyph(self, ch):
        return self.load("i/menu/glyphs/menu_%s.png" % GLYPH_FILE.get(ch, ch.lower()))

    def text(self, s, x, y, align="left"):
        space = self.glyph("i").size[0] + FUDGE
        glyphs = [None if c == " " else self.glyph(c) for c in s]
        width = sum(space if g is None else g.size[0] + FUDGE for g in glyphs)
        pen = {"left": x, "center": x - int(width / 2), "right": x - width}[align]
        for g in glyphs:
            if g is not None:
                self.img.alpha_composite(g, (pen, y))
            pen += space if g is None else g.size[0] + FUDGE
        return self

    def copy(self):
        other = Screen(self.assets, self.img.size)
        other.img = self.img.copy()
        return other


def menu_screens(a):
    shots = {}
    shots["splash"] = Screen(a).put("i/menu/splashlogo.png", (312, 184))
    shots["title"] = Screen(a).put("i/menu/title_bg.jpg", (0, 0)).put("i/menu/clicktobegin.png", (313, 651))
    s = Screen(a).put("i/menu/mainmenu_bg.jpg", (0, 0))
    for i, n in enumerate(["play", "options", "highscores", "help", "quit"]):
        s.put("i/menu/%s_%s.png" % (n, "over" if i == 0 else "up"), (313, 163 + 102 * i))
    s.add("i/menu/menu_glow.png", (313, 163)).add("i/game/particles/p2.png", (470, 190))
    s.put("i/menu/changeplayer_over.png", (0, 688))
    s.text("Welcome, Sam! If this is not you, click here.", 512, 713, "center")
    shots["mainmenu"] = s
    q = Screen(a).put("i/menu/mainmenu_bg.jpg", (0, 0)).dim().put("i/menu/popup_quit_bg.png", (120, 162))
    q.put("i/menu/popup_quit_up.png", (202, 466)).put("i/menu/popup_cancel_over.png", (523, 466))
    shots["quit"] = q.add("i/menu/popup_glow.png", (523, 466))
    s = Screen(a).put("i/menu/options_bg.jpg", (0, 0))
    for y, v in ((286, 0.6), (369, 0.8), (449, 1.0)):
        s.put("i/menu/slider.png", (361 + int(279 * v), y))
    shots["options"] = s.put("i/menu/checkbox.png", (361, 579)).put("i/menu/mainmenu_up.png", (313, 670))
    s = Screen(a).put("i/menu/highscores_bg.jpg", (0, 0))
    for i in range(10):
        y = 247 + 38 * i
        s.text("Tandril Games!", 185, y).text("%d:%02d" % (9 + i, 7 * i % 60), 502, y)
        s.text(["Easy", "Medium", "Difficult", "Expert"][i % 4], 872, y, "right")
    shots["highscores"] = s.put("i/menu/mainmenu_up.png", (313, 670))
    shots["howtoplay"] = Screen(a).put("i/menu/howtoplay_bg.jpg", (0, 0)).put("i/menu/checkbox.png", (13, 692)) \
        .put("i/menu/continue_up.png", (313, 670))
    s = Screen(a).put("i/menu/newplayer_bg.jpg", (0, 0)).text("sam", 512, 334, "center")
    shots["newplayer"] = s.put("i/menu/cursor.png", (541, 322)).put("i/menu/continue_off.png", (313, 660))
    s = Screen(a).put("i/menu/chooseplayer_bg.jpg", (0, 0)).put("i/menu/mainmenu_up.png", (313, 670))
    names = ["sam", "Tandril Games", "empty", "empty", "alex"]
    for i, name in enumerate(names):
        y = 163 + 101 * i
        s.put("i/menu/player_up.png", (41, y))
        right = "delete_off" if i == 0 else ("create_up" if name == "empty" else "delete_up")
        s.put("i/menu/%s.png" % right, (826, y)).text(name, 129, 191 + 101 * i)
    s.add("i/menu/player_over.png", (41, 264)).put("i/menu/checkbox.png", (64, 186))
    shots["chooseplayer"] = s
    t = s.copy().dim().put("i/menu/popup_typename_bg.png", (120, 162)).text("alex", 512, 334, "center")
    shots["typename"] = t.put("i/menu/cursor.png", (545, 322)).put("i/menu/popup_enter_up.png", (362, 466))
    d = s.copy().dim().put("i/menu/popup_deleteplayer_bg.png", (120, 162))
    shots["deleteplayer"] = d.put("i/menu/popup_delete_up.png", (202, 466)).put("i/menu/popup_cancel_up.png", (523, 466))
    s = Screen(a).put("i/game/choosedifficulty_bg.jpg", (0, 0)).put("i/menu/continue_up.png", (313, 670))
    s.add("i/game/choosegame_glow.png", (350, 161))
    for k, rank in enumerate([0, 3, 5, 1]):
        if rank:
            s.put("i/game/star_rank%d.png" % (rank - 1), (211 + 165 * k, 311))
    shots["choosedifficulty"] = s.put("i/menu/checkbox.png", (411, 334))
    return shots


def game_screen(a, bg, rng):
    s = Screen(a).put("i/game/bg/bg%d.jpg" % bg, (0, 24)).put("i/game/time_diff_bg.png", (696, 568))
    for i, n in enumerate(["newpuzzle", "clear", "undo", "changedifficulty", "mainmenu"]):
        s.put("i/game/%s_%s.png" % (n, "off" if n == "undo" else "up"), (696, 58 + 102 * i))
    s.put("i/game/grid.png", (19, 50))
    for y in range(9):
        for x in range(9):
            ox, oy = 29 + 72 * x, 60 + 72 * y
            if (x, y) == (4, 4):
                s.put("i/game/cell_cursor.png", (ox, oy))
            if (x, y) == (6, 2):
                s.put("i/game/cell_pencilcursor.png", (ox, oy))
            r = rng.random()
            number = (x + 3 * y + y // 3) % 9
            if r < 0.38:
                s.put("i/game/numbers/%d_blue.png" % number, (ox, oy))
            elif r < 0.52:
                s.put("i/game/numbers/%d_white.png" % number, (ox, oy))
            elif r < 0.56:
                s.put("i/game/numbers/%d_red.png" % number, (ox, oy))
            elif r < 0.72:
                for k in range(rng.randint(1, 6)):
                    s.put("i/game/numbers/%d_pencil.png" % k, (ox + 23 * (k % 3), oy + 23 * (k // 3)))
    return s.text("12:07", 848, 604, "center").text("Difficult", 844, 668, "center")


def celebration(a, base, rng):
    s = base.copy().dim()
    s.put("i/game/congrats.png", (302, 146)).put("i/game/congrats_newrank.png", (197, 209))
    s.put("i/game/congrats_stars3.png", (345, 258)).put("i/game/congrats_halloffame.png", (118, 331))
    for k in range(6):
        s.put("i/game/bf/b%d_%d.png" % (k, k % 2), (150 + 130 * k, 560 - 40 * (k % 3)))
    s.put("i/game/congrats2.png", (312, 429))
    for p in (1, 3, 1, 3, 1):
        s.add("i/game/particles/p%d.png" % p, (rng.randint(300, 700), rng.randint(140, 200)))
    return s


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    rng = random.Random(5)
    shots = menu_screens(args.assets)
    for bg in range(22):
        shots["game-bg%d" % bg] = game_screen(args.assets, bg, rng)
    shots["celebration"] = celebration(args.assets, shots["game-bg0"], rng)
    os.makedirs(args.out, exist_ok=True)
    for name, screen in shots.items():
        screen.img.convert("RGB").save(os.path.join(args.out, name + ".png"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
