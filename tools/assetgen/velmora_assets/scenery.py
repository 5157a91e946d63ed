"""Painted landscapes: twilight skies, hills, forests, water and lights, from a few parameters."""
import numpy as np
from PIL import Image, ImageFilter

from . import paint as P

# Each theme: sky stops, ridge colours (far to near), and what else the scene holds.
THEMES = [
    dict(sky=[(0, "#0b1330"), (0.55, "#2c3f6e"), (0.8, "#7a6a8f"), (1, "#e0a68a")],
         ridges=["#5a5f86", "#3a4369", "#242c4b", "#141a31"], moon=(0.78, 0.2), water=True),
    dict(sky=[(0, "#06121f"), (0.6, "#123a4a"), (1, "#3f8a86")],
         ridges=["#275a63", "#1b434d", "#11303a", "#0a1f27"], aurora="#58e0a8", forest=True),
    dict(sky=[(0, "#1a1236"), (0.5, "#4a2d63"), (0.85, "#b0607a"), (1, "#f0b27a")],
         ridges=["#7d4d72", "#573a5e", "#3a2847", "#231a30"], sun=(0.3, 0.86), water=True),
    dict(sky=[(0, "#0a1a2a"), (0.6, "#1f4a6a"), (1, "#8cc0d0")],
         ridges=["#5f8aa0", "#3e6a82", "#2a4e63", "#173343"], mountains=True, moon=(0.22, 0.16)),
    dict(sky=[(0, "#111428"), (0.5, "#2b2f55"), (1, "#5d5c8a")],
         ridges=["#474a78", "#34375e", "#242745", "#15172c"], forest=True, fireflies=True),
    dict(sky=[(0, "#1b0f25"), (0.55, "#5a2d4a"), (0.85, "#c46a55"), (1, "#f4c27a")],
         ridges=["#8a4a4a", "#643640", "#442530", "#2a1620"], dunes=True, sun=(0.7, 0.84)),
    dict(sky=[(0, "#04101c"), (0.5, "#0c2a3c"), (1, "#1f5a66")],
         ridges=["#1f4a55", "#163944", "#0e2a33", "#081c23"], aurora="#8a7cf0", water=True),
    dict(sky=[(0, "#0d1f2f"), (0.55, "#2f5a6f"), (0.85, "#9cb4a6"), (1, "#f0d9a0")],
         ridges=["#6f8f80", "#4d6f62", "#344f46", "#1f332d"], forest=True, sun=(0.55, 0.9)),
]


def _ridge_profile(rng, w, base, amp, cells, sharp=False):
    n = P.noise_1d(rng, w, cells, octaves=5, persistence=0.55)
    if sharp:
        n = 1.0 - np.abs(n * 2.0 - 1.0)
    return base - amp * n


def _fill_below(img, profile, color, h):
    yy = np.arange(h, dtype=np.float32)[:, None]
    cover = np.clip(yy - profile[None, :] + 0.5, 0.0, 1.0)
    img[:] = img * (1.0 - cover[..., None]) + P.rgbf(color) * cover[..., None]
    return cover


def _glow_disc(img, cx, cy, r, color, glow_r, strength=1.0):
    h, w, _ = img.shape
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
    d = np.sqrt((xx - cx) ** 2 + (yy - cy) ** 2)
    halo = np.exp(-(d / glow_r) ** 2) * 0.55 * strength
    disc = np.clip(r - d + 0.5, 0.0, 1.0)
    c = P.rgbf(color)
    img += halo[..., None] * c
    img[:] = img * (1 - disc[..., None]) + disc[..., None] * c


def _stars(img, rng, count, top_frac):
    h, w, _ = img.shape
    ys = (rng.random(count) ** 1.8 * h * top_frac).astype(int)
    xs = (rng.random(count) * w).astype(int)
    b = rng.random(count) ** 3 * 0.9 + 0.1
    layer = np.zeros((h, w), dtype=np.float32)
    np.add.at(layer, (ys, xs), b)
    soft = np.asarray(P.blur(Image.fromarray(np.clip(layer * 255, 0, 255).astype(np.uint8), "L"),
                             0.7), dtype=np.float32) / 255.0
    img += (layer * 0.6 + soft * 1.6)[..., None] * np.array([0.95, 0.95, 1.0], dtype=np.float32)


def _aurora(img, rng, color, horizon):
    h, w, _ = img.shape
    xx = np.arange(w, dtype=np.float32)
    yy = np.arange(h, dtype=np.float32)[:, None]
    curtain = P.noise_1d(rng, w, 3, octaves=3)
    centre = horizon * 0.35 + 120 * (curtain - 0.5) + 30 * np.sin(xx / 90.0)
    band = np.exp(-((yy - centre[None, :]) / 70.0) ** 2)
    rays = 0.7 + 0.3 * np.sin(xx / 19.0 + 9 * P.noise_1d(rng, w, 6, octaves=2))
    tail = np.clip((centre[None, :] + 90 - yy) / 160.0, 0, 1) * (yy < centre[None, :] + 40)
    a = (band * rays[None, :] * 0.55 + tail * band * 0.2)
    img += a[..., None] * P.rgbf(color)


def _trees(img, rng, profile, color, count, height, h):
    w = img.shape[1]
    c = P.rgbf(color)
    for _ in range(count):
        x = int(rng.random() * w)
        th = height * (0.6 + 0.6 * rng.random())
        tw = th * (0.28 + 0.1 * rng.random())
        base = profile[min(x, w - 1)] + 4
        x0, x1 = int(max(0, x - tw)), int(min(w, x + tw + 1))
        y0, y1 = int(max(0, base - th)), int(min(h, base + 2))
        if x1 <= x0 or y1 <= y0:
            continue
        yy, xx = np.mgrid[y0:y1, x0:x1].astype(np.float32)
        t = (yy - (base - th)) / th
        # A pine: a stack of three widening tiers.
        tier = (t * 3.0) % 1.0
        half = tw * (0.35 + 0.65 * t) * (0.55 + 0.45 * tier)
        cover = np.clip(half - np.abs(xx - x) + 0.5, 0, 1) * (t >= 0)
        region = img[y0:y1, x0:x1]
        region[:] = region * (1 - cover[..., None]) + c * cover[..., None]


def _water(img, rng, top, light=None):
    """A still lake: the scene above mirrored, softened and darkened, with faint ripples and a
    path of glitter under the moon or sun (light: x and colour)."""
    h, w, _ = img.shape
    depth = h - top
    yy = np.arange(depth, dtype=np.float32)
    xx = np.arange(w, dtype=np.float32)
    src_rows = np.clip(top - 1 - (yy * 0.9).astype(int), 0, top - 1)
    shift = (np.sin(yy[:, None] * 0.31 + xx[None, :] * 0.015) * (0.5 + yy[:, None] * 0.03)).astype(int)
    cols = np.clip(xx[None, :].astype(int) + shift, 0, w - 1)
    refl = P.from_float(img[src_rows[:, None], cols]).convert("RGB")
    refl = np.asarray(refl.filter(ImageFilter.BoxBlur(2)), dtype=np.float32) / 255.0
    refl = np.asarray(P.blur(P.from_float(refl).convert("RGB"), 1.5), dtype=np.float32) / 255.0
    fade = (0.6 - 0.3 * (yy / depth))[:, None, None]
    img[top:] = refl * fade + np.array([0.02, 0.04, 0.07], dtype=np.float32)
    if light is not None:
        lx, color = light
        width = 18.0 + yy[:, None] * 0.35
        band = np.exp(-((xx[None, :] - lx) / width) ** 2)
        # Noise stretched along the water line: short horizontal glints.
        fine = P.value_noise(rng, (w // 6, depth), 40, octaves=2)
        fine = np.asarray(Image.fromarray(fine, "F").resize((w, depth), Image.BICUBIC), dtype=np.float32)
        glints = np.clip((fine - 0.55) * 5.0, 0.0, 1.0) ** 2
        img[top:] += (band * (0.06 + glints * 0.45))[..., None] * P.rgbf(color)


def _bokeh(img, rng, count, color, y_range):
    h, w, _ = img.shape
    layer = Image.new("L", (w, h), 0)
    from PIL import ImageDraw
    d = ImageDraw.Draw(layer)
    for _ in range(count):
        r = 2 + rng.random() * 5
        x = rng.random() * w
        y = y_range[0] + rng.random() * (y_range[1] - y_range[0])
        d.ellipse((x - r, y - r, x + r, y + r), fill=int(120 + rng.random() * 135))
    soft = np.asarray(P.blur(layer, 3), dtype=np.float32) / 255.0
    img += soft[..., None] * P.rgbf(color) * 1.2


def rotate_hue(rgb, degrees):
    """Turns the hues of an RGB float array around the grey axis, keeping the brightness."""
    a = np.radians(degrees)
    c, s = np.cos(a), np.sin(a)
    k = 1.0 / 3.0
    q = np.sqrt(k)
    m = np.array([[c + (1 - c) * k, k * (1 - c) - q * s, k * (1 - c) + q * s],
                  [k * (1 - c) + q * s, c + k * (1 - c), k * (1 - c) - q * s],
                  [k * (1 - c) - q * s, k * (1 - c) + q * s, c + k * (1 - c)]], dtype=np.float32)
    return np.clip(rgb @ m.T, 0.0, 1.0)


def landscape(size, seed_name, theme_index, variant=0):
    """A twilight landscape as a float RGB array; variant moves hills and lights around."""
    w, h = size
    rng = P.rng_for(seed_name)
    theme = THEMES[theme_index % len(THEMES)]
    img = P.vgradient(size, theme["sky"]).copy()
    # Grain in the sky keeps the gradient from banding in the JPEG.
    img += (P.value_noise(rng, size, 6, octaves=3)[..., None] - 0.5) * 0.05
    horizon = h * (0.62 + 0.06 * ((variant % 3) - 1))
    _stars(img, rng, 500, 0.7)
    if "aurora" in theme:
        _aurora(img, rng, theme["aurora"], horizon)
    light = None
    if "moon" in theme:
        mx, my = theme["moon"]
        light = (w * ((mx + 0.13 * variant) % 1.0), "#f6efd6")
        _glow_disc(img, light[0], h * my, 26, light[1], 140)
    if "sun" in theme:
        sx, sy = theme["sun"]
        light = (w * ((sx + 0.17 * variant) % 1.0), "#ffd9a0")
        _glow_disc(img, light[0], h * sy * 0.78, 44, light[1], 260, 1.3)
    water = theme.get("water", False)
    ground = horizon if water else h
    ridges = theme["ridges"]
    for i, color in enumerate(ridges):
        depth = i / max(1, len(ridges) - 1)
        if theme.get("mountains") and i < 2:
            prof = _ridge_profile(rng, w, horizon - 10 + 30 * i, 220 - 60 * i, 3 + i, sharp=True)
        elif theme.get("dunes"):
            prof = _ridge_profile(rng, w, horizon + 40 + 80 * i, 60 + 20 * i, 2 + i)
        else:
            prof = _ridge_profile(rng, w, horizon + 20 * i, 130 - 25 * i, 2 + 2 * i)
        if water:
            prof = np.minimum(prof, horizon)
        _fill_below(img, prof, color, h)
        if theme.get("forest") and i >= 1:
            _trees(img, rng, prof, color, 40 + 30 * i, 40 + 40 * depth, h)
        # Mist between the layers.
        mist = P.value_noise(rng, size, 4, octaves=3)
        yy = np.arange(h, dtype=np.float32)[:, None]
        band = np.exp(-((yy - prof.mean()) / 60.0) ** 2) * mist * 0.16 * (1 - depth)
        img += band[..., None] * P.rgbf(theme["sky"][-1][1])
    if water:
        _water(img, rng, int(ground), light)
    if theme.get("fireflies"):
        _bokeh(img, rng, 60, "#f3e39a", (h * 0.55, h * 0.95))
    _bokeh(img, rng, 14, "#d6e6ff", (0, h * 0.5))
    # Vignette.
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
    r = np.sqrt(((xx - w / 2) / (w * 0.7)) ** 2 + ((yy - h / 2) / (h * 0.75)) ** 2)
    img *= (1.0 - 0.35 * np.clip(r - 0.4, 0, 1))[..., None]
    return np.clip(img, 0.0, 1.0)
