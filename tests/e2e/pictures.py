"""What a screen shows, told by the pictures the game draws: the generated images of the build's
asset folder, compared with a screenshot at sample points.

    if pictures.shows(game.capture(), ".i/menu/mainmenu_bg.jpg", (0, 0), region=(0, 0, 300, 680)):

A picture drawn opaque at a world position gives, at every point inside a flat patch of it, the
same colour on the screen at either window size: the scaling to 800 x 600 only blends a pixel with
its neighbours, which a flat patch makes alike. So sample points are pixels whose neighbours within
SMOOTH_RADIUS are opaque and of nearly the same colour, and bright enough that a fade or the dimming
of a dialog shows in them. Screen pixels of a sample point that match its colour within a tolerance
say the picture is there, at full strength and not covered.
"""
import os
import re

from PIL import Image, ImageChops

import harness

SMOOTH_RADIUS = 2   # picture pixels around a sample point that must be alike
THIN_RADIUS = 1     # for pictures of thin strokes (digits, marks) with too few such points
MIN_POINTS = 12
SMOOTH_SPREAD = 10  # how far a channel of those neighbours may stray from the point's
MIN_BRIGHT = 48     # the brightest channel of a sample point: a fade dims it visibly
MAX_POINTS = 80     # per picture and region, spread evenly
CANDIDATES = 4000   # pixels looked at for them
TOLERANCE = 14      # per channel, between the picture and the screen
SHARE = 0.9         # of the sample points that must match


def asset_path(name, build_dir=None):
    """The file of an asset name such as ".i/menu/play_up.png" in the build's asset folder."""
    return os.path.join(build_dir or harness.BUILD_DIR, "assets", name.lstrip("."))


class Picture:
    """One generated picture and its sample points."""
    _cache = {}

    @classmethod
    def get(cls, name):
        if name not in cls._cache:
            cls._cache[name] = cls(name)
        return cls._cache[name]

    def __init__(self, name):
        path = asset_path(name)
        if not os.path.exists(path):
            raise harness.HarnessError("%s is missing: build first (make build)" % path)
        self.name = name
        self.image = Image.open(path).convert("RGBA")
        self.size = self.image.size
        self._points = {}

    def points(self, region=None):
        """Sample points (x, y, rgb) in picture pixels; region (x, y, w, h), in picture pixels too,
        limits them to where nothing else is drawn over the picture."""
        if region in self._points:
            return self._points[region]
        found = self._flat(region, SMOOTH_RADIUS)
        if len(found) < MIN_POINTS:
            found = self._flat(region, THIN_RADIUS)
        step = max(1, len(found) // MAX_POINTS)
        points = found[::step][:MAX_POINTS]
        if not points:
            raise harness.HarnessError("%s has no flat opaque patch in %s to look for" % (self.name, region))
        self._points[region] = points
        return points

    def _flat(self, region, r):
        w, h = self.size
        rx, ry, rw, rh = region or (0, 0, w, h)
        # Candidates on a grid of some CANDIDATES points: enough to find flat patches in, few
        # enough to look at every neighbour of each.
        grid = max(1, int((rw * rh / CANDIDATES) ** 0.5))
        px = self.image.load()
        found = []
        for y in range(max(ry, r), min(ry + rh, h - r), grid):
            for x in range(max(rx, r), min(rx + rw, w - r), grid):
                c = px[x, y]
                if c[3] < 255 or max(c[:3]) < MIN_BRIGHT:
                    continue
                if all(n[3] == 255 and all(abs(a - b) <= SMOOTH_SPREAD for a, b in zip(n[:3], c[:3]))
                       for n in (px[x + dx, y + dy] for dy in range(-r, r + 1) for dx in range(-r, r + 1))):
                    found.append((x, y, c[:3]))
        return found


def share_shown(shot, name, at, region=None, tolerance=TOLERANCE):
    """The share of the picture's sample points that the shot shows; the picture's top-left corner
    at the world point at, region (x, y, w, h) in world units."""
    picture = Picture.get(name)
    if region is not None:
        region = (region[0] - at[0], region[1] - at[1], region[2], region[3])
    points = picture.points(region)
    matched = 0
    for x, y, rgb in points:
        seen = shot.pixel_world(at[0] + x, at[1] + y)
        if all(abs(a - b) <= tolerance for a, b in zip(seen, rgb)):
            matched += 1
    return matched / len(points)


def shows(shot, name, at=(0, 0), region=None, share=SHARE):
    return share_shown(shot, name, at, region) >= share


def count_colour(shot, rect, rgb, tolerance=2 * TOLERANCE):
    """The screen pixels of a world rectangle near a colour: for marks too thin to hold a flat
    patch, whose edges the scaling blends into what lies beneath."""
    return sum(1 for p in shot.region_world(rect).getdata()
               if all(abs(a - b) <= tolerance for a, b in zip(p, rgb)))


# --- text in the menu font ----------------------------------------------------------------------

GLYPH_NAMES = {",": "comma", "!": "exclamationmark", ".": "period", "-": "hyphen",
               "?": "questionmark", ":": "colon", "%": "percent"}
GLYPH_FUDGE = -6  # the font's glyphs overlap by this much
GLYPH_HEIGHT = 38
LIGHTEST = 150    # luminance of the letters' cream, not of their dark rims nor of the backgrounds


def _light(image):
    return image.convert("L").point(lambda v: 255 if v >= LIGHTEST else 0)


def _glyph(ch):
    stem = GLYPH_NAMES.get(ch, ch.lower())
    if not re.fullmatch(r"[a-z0-9]+", stem):
        raise ValueError("no glyph for %r" % ch)
    return Picture.get(".i/menu/glyphs/menu_%s.png" % stem).image


def _ink_columns(image):
    """The first and last column of a glyph with light, opaque pixels."""
    opaque = image.getchannel("A").point(lambda a: 255 if a >= 200 else 0)
    box = ImageChops.darker(_light(image), opaque).getbbox()
    return (box[0], box[2] - 1) if box else None


def _text_mask(text, x, align):
    """The light ink of a line of text at world x, as a one-row mask of the 1024 world columns."""
    glyphs = [_glyph("i" if ch == " " else ch) for ch in text]
    advances = [g.size[0] + GLYPH_FUDGE for g in glyphs]
    width = sum(advances)
    left = {"left": x, "center": x - int(width / 2), "right": x - width}[align]
    mask = Image.new("L", (harness.WORLD[0], GLYPH_HEIGHT))
    pen = left
    for ch, glyph, advance in zip(text, glyphs, advances):
        if ch != " ":
            opaque = glyph.getchannel("A").point(lambda a: 255 if a >= 200 else 0)
            mask.paste(255, (pen, 0), ImageChops.darker(_light(glyph), opaque))
        pen += advance
    return mask


def _columns(mask):
    """Which columns of a mask hold a set pixel."""
    row = mask.resize((mask.size[0], 1), Image.BOX)
    return [v > 0 for v in row.getdata()]


def text_share(shot, text, x, y, align="left", band=None):
    """The share of the columns of a band (x, y, w, h in world units; the whole row by default)
    in which the screen's light ink agrees with that of a line of menu-font text anchored at
    (x, y), at the window's scale: what stands there, told from other words by the letters'
    widths and the gaps between them."""
    band = band or (0, y, harness.WORLD[0], GLYPH_HEIGHT)
    window = shot.window
    left, _, right, _ = window.box(band)
    expected = _text_mask(text, x, align).resize((window.w, GLYPH_HEIGHT), Image.BOX)
    expected = _columns(expected.crop((left - window.x, 0, right - window.x, GLYPH_HEIGHT)))
    seen = _columns(_light(shot.region_world(band)))
    inked = [i for i, (a, b) in enumerate(zip(expected, seen)) if a or b]
    if not inked:
        return 1.0
    return sum(expected[i] == seen[i] for i in inked) / len(inked)


def shows_text(shot, text, x, y, align="left", band=None, share=0.9):
    return text_share(shot, text, x, y, align, band) >= share
