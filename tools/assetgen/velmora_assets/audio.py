"""The four sound effects and the four music tracks, synthesised with NumPy and encoded
deterministically (plain WAV; Ogg Vorbis through oggenc with a fixed serial number)."""
import io
import subprocess
import wave
import zlib

import numpy as np

RATE = 22050
TAU = 2.0 * np.pi


def _t(seconds):
    return np.arange(int(round(seconds * RATE)), dtype=np.float64) / RATE


def _edges(x, fade_in=0.004, fade_out=0.012):
    """Starts and ends a sound at silence, so nothing clicks."""
    n_in, n_out = int(fade_in * RATE), int(fade_out * RATE)
    x[:n_in] *= np.linspace(0.0, 1.0, n_in)
    x[-n_out:] *= np.linspace(1.0, 0.0, n_out)
    return x


def _fit(x, seconds):
    n = int(round(seconds * RATE))
    out = np.zeros(n)
    out[:min(n, len(x))] = x[:n]
    return out


# ---- effects -----------------------------------------------------------------------------

def _hover(seconds):
    t = _t(seconds)
    f = 1500.0 + 500.0 * np.minimum(t / 0.03, 1.0)
    phase = TAU * np.cumsum(f) / RATE
    env = np.exp(-t / 0.018) * np.minimum(t / 0.002, 1.0)
    return 0.32 * env * (np.sin(phase) + 0.25 * np.sin(2 * phase))


def _click(seconds):
    t = _t(seconds)
    f = 520.0 * np.exp(-t / 0.05) + 300.0
    phase = TAU * np.cumsum(f) / RATE
    env = np.exp(-t / 0.035) * np.minimum(t / 0.0015, 1.0)
    rng = np.random.default_rng(7)
    noise = np.convolve(rng.standard_normal(len(t)), np.ones(6) / 6, mode="same")
    return 0.55 * env * np.sin(phase) + 0.12 * noise * np.exp(-t / 0.006)


def _bell(t, f, decay, amp=1.0):
    """A struck bell: a few inharmonic partials, the higher dying sooner."""
    out = np.zeros_like(t)
    for ratio, a, d in ((1.0, 1.0, 1.0), (2.0, 0.35, 0.6), (2.76, 0.22, 0.4), (5.4, 0.08, 0.2)):
        out += a * np.sin(TAU * f * ratio * t) * np.exp(-t / (decay * d))
    return amp * out * np.minimum(t / 0.003, 1.0)


def _chime(seconds):
    t = _t(seconds)
    out = np.zeros_like(t)
    for start, freq, amp in ((0.0, 1318.5, 0.45), (0.09, 1975.5, 0.35), (0.18, 2637.0, 0.2)):
        k = int(start * RATE)
        out[k:] += _bell(t[: len(t) - k], freq, 0.35, amp)
    return out


def _not_a_match(seconds):
    t = _t(seconds)
    out = np.zeros_like(t)
    for start, freq in ((0.0, 233.1), (0.13, 196.0)):
        k = int(start * RATE)
        tt = t[: len(t) - k]
        env = np.exp(-tt / 0.09) * np.minimum(tt / 0.004, 1.0)
        # A soft, hollow tone: odd partials only, quickly falling off.
        tone = np.sin(TAU * freq * tt) + 0.2 * np.sin(TAU * 3 * freq * tt) + 0.05 * np.sin(TAU * 5 * freq * tt)
        out[k:] += 0.5 * env * tone
    return out


EFFECTS = {
    "a/button_over.wav": _hover,
    "a/button_down.wav": _click,
    "a/match.wav": _chime,
    "a/not_a_match.wav": _not_a_match,
}


def effect(name, seconds):
    x = _edges(_fit(EFFECTS[name](seconds), seconds))
    return wav_bytes(x[:, None])


def wav_bytes(samples):
    """16-bit PCM WAV of samples (frames x channels, floats in -1..1)."""
    pcm = np.clip(np.round(samples * 32767.0), -32767, 32767).astype("<i2")
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(samples.shape[1])
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())
    return buf.getvalue()


# ---- music -------------------------------------------------------------------------------
NOTE = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6,
        "G": 7, "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}


def midi(name):
    """'A4' -> 69."""
    pitch, octave = name[:-1], int(name[-1])
    return 12 * (octave + 1) + NOTE[pitch]


def hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


# Each track: tempo, the chords (as MIDI note lists, root first), the melody scale and a seed.
TRACKS = {
    "a/menu.ogg": dict(bpm=68, seed=11, chords=[
        ["D3", "F#4", "A4", "C#5"], ["B2", "D4", "F#4", "A4"], ["G2", "B3", "D4", "F#4"],
        ["A2", "C#4", "E4", "B4"]], scale=["D", "E", "F#", "A", "B"]),
    "a/game-0.ogg": dict(bpm=72, seed=23, chords=[
        ["F2", "A3", "C4", "E4"], ["D3", "F3", "A3", "E4"], ["Bb2", "D4", "F4", "A4"],
        ["C3", "E3", "G3", "D4"]], scale=["F", "G", "A", "C", "D"]),
    "a/game-1.ogg": dict(bpm=64, seed=37, chords=[
        ["A2", "C4", "E4", "B4"], ["F2", "A3", "C4", "E4"], ["C3", "E3", "G3", "B3"],
        ["G2", "B3", "D4", "A4"]], scale=["A", "C", "D", "E", "G"]),
    "a/game-2.ogg": dict(bpm=70, seed=41, chords=[
        ["Eb3", "G3", "Bb3", "D4"], ["C3", "Eb4", "G4", "Bb4"], ["Ab2", "C4", "Eb4", "G4"],
        ["Bb2", "D4", "F4", "C5"]], scale=["Eb", "F", "G", "Bb", "C"]),
}

# Heard level of every track: the menu track is registered at half volume, so it is mastered
# 6 dB hotter than the game tracks.
RMS_GAME = 10 ** (-21.0 / 20.0)
RMS_MENU = 10 ** (-15.0 / 20.0)
PEAK_LIMIT = 0.89


def _add(buf, start, x):
    k = int(start * RATE)
    if k >= len(buf):
        return
    n = min(len(x), len(buf) - k)
    buf[k:k + n] += x[:n]


def _pad_note(f, seconds, rng):
    """A warm pad voice: two detuned sets of soft harmonics, slow attack and release."""
    t = _t(seconds)
    out = np.zeros_like(t)
    for detune in (-0.0025, 0.0025):
        ff = f * (1.0 + detune)
        ph = rng.random() * TAU
        for k, a in ((1, 1.0), (2, 0.38), (3, 0.16), (4, 0.07), (5, 0.03)):
            out += a * np.sin(TAU * ff * k * t + ph * k)
    attack, release = min(1.8, seconds * 0.3), min(2.4, seconds * 0.4)
    env = np.minimum(t / attack, 1.0) * np.clip((seconds - t) / release, 0.0, 1.0)
    # A slow swell keeps long chords alive.
    env *= 0.85 + 0.15 * np.sin(TAU * 0.11 * t + rng.random() * TAU)
    return out * env


def _pluck(f, seconds, bright=1.0):
    """A soft mallet tone for the melody and arpeggios."""
    t = _t(seconds)
    out = np.zeros_like(t)
    for k, a, d in ((1, 1.0, 1.0), (2, 0.3 * bright, 0.5), (3, 0.12 * bright, 0.3), (4.01, 0.05 * bright, 0.2)):
        out += a * np.sin(TAU * f * k * t) * np.exp(-t / (0.9 * d))
    env = np.minimum(t / 0.006, 1.0) * np.clip((seconds - t) / 0.05, 0.0, 1.0)
    return out * env


def _bass(f, seconds):
    t = _t(seconds)
    out = np.sin(TAU * f * t) + 0.25 * np.sin(TAU * 2 * f * t)
    env = np.minimum(t / 0.03, 1.0) * np.exp(-t / 2.5) * np.clip((seconds - t) / 0.3, 0.0, 1.0)
    return out * env


def _reverb(x, rng, seconds=2.6, wet=0.28):
    """A hall made of decaying noise, convolved through the FFT."""
    n_ir = int(seconds * RATE)
    t = np.arange(n_ir) / RATE
    ir = rng.standard_normal(n_ir) * np.exp(-t / (seconds / 6.9))
    # Darken the tail: a moving average lowers its high end.
    ir = np.convolve(ir, np.ones(5) / 5, mode="same")
    ir[: int(0.012 * RATE)] = 0.0
    ir /= np.sqrt(np.sum(ir ** 2))
    n = len(x) + n_ir
    size = 1 << (n - 1).bit_length()
    y = np.fft.irfft(np.fft.rfft(x, size) * np.fft.rfft(ir, size), size)[: len(x)]
    return x * (1.0 - wet) + y * wet * 2.2


def compose(name, seconds):
    """A calm piece of the given length: pad chords, a bass, arpeggios and a wandering melody,
    in sections that come and go, ending on a long fade to silence."""
    track = TRACKS[name]
    rng = np.random.default_rng(track["seed"])
    beat = 60.0 / track["bpm"]
    bar = 4 * beat
    n = int(round(seconds * RATE))
    pad, keys, low = np.zeros(n), np.zeros(n), np.zeros(n)
    chords = [[midi(c) for c in ch] for ch in track["chords"]]
    scale = {NOTE[p] for p in track["scale"]}
    melody_notes = [m for m in range(midi("C5"), midi("E6") + 1) if m % 12 in scale]
    bars = int(seconds / bar)
    end_bar = bars - 3  # the last bars let the final chord ring out
    melody_idx = len(melody_notes) // 2
    for b in range(end_bar):
        start = b * bar
        chord_no = (b // 2) % len(chords)
        chord = chords[chord_no]
        section = (b // 16) % 4  # 0 quiet, 1 arpeggios, 2 melody, 3 both
        if b < 4:
            section = 0
        if b % 2 == 0:
            length = 2 * bar + 1.5
            if b + 2 >= end_bar:
                length = (bars - b) * bar
            for m in chord[1:]:
                _add(pad, start, 0.16 * _pad_note(hz(m), length, rng))
            _add(pad, start, 0.10 * _pad_note(hz(chord[0] + 12), length, rng))
        if b >= 2:
            _add(low, start, 0.30 * _bass(hz(chord[0]), bar * 1.9))
        if section in (1, 3):
            tones = chord[1:] + [chord[1] + 12]
            pattern = [0, 1, 2, 3, 2, 1, 2, 3] if b % 2 == 0 else [0, 2, 1, 3, 0, 2, 3, 1]
            for i, p in enumerate(pattern):
                if rng.random() < 0.15:
                    continue
                _add(keys, start + i * beat / 2, 0.085 * _pluck(hz(tones[p] + 12), 1.6, 0.8))
        if section in (2, 3):
            t_in_bar = 0.0
            while t_in_bar < 4.0:
                dur = rng.choice([1.0, 1.0, 1.5, 2.0, 0.5])
                if rng.random() < 0.75:
                    melody_idx = int(np.clip(melody_idx + rng.choice([-2, -1, -1, 1, 1, 2, 0]), 0,
                                             len(melody_notes) - 1))
                    m = melody_notes[melody_idx]
                    # Lean on chord tones at the start of a bar.
                    if t_in_bar == 0.0:
                        near = min(chord[1:], key=lambda c: abs((c + 24) - m))
                        m = near + 24 if abs(near + 24 - m) <= 4 else m
                    _add(keys, start + t_in_bar * beat, 0.12 * _pluck(hz(m), 2.4 + dur, 1.0))
                t_in_bar += dur
        if section == 0 and b % 4 == 3:
            _add(keys, start + 2 * beat, 0.05 * _pluck(hz(chord[2] + 24), 3.0, 0.5))
    # Stereo: the keys drift gently between the sides, the pad and bass sit in the middle.
    t = np.arange(n) / RATE
    pan = 0.5 + 0.3 * np.sin(TAU * t / 23.0)
    left = pad + low + keys * np.sqrt(1 - pan)
    right = pad + low + keys * np.sqrt(pan)
    rev = np.random.default_rng(track["seed"] + 1)
    left, right = _reverb(left, rev), _reverb(right, rev)
    mix_ = np.stack([left, right], axis=1)
    # Fade in over two seconds and out over the last eight, to exact silence at both ends.
    fade_in = np.minimum(t / 2.0, 1.0)
    fade_out = np.clip((seconds - t) / 8.0, 0.0, 1.0) ** 1.5
    mix_ *= (fade_in * fade_out)[:, None]
    target = RMS_MENU if name == "a/menu.ogg" else RMS_GAME
    body = mix_[int(4 * RATE): -int(10 * RATE)]
    mix_ *= target / np.sqrt(np.mean(body ** 2))
    peak = np.max(np.abs(mix_))
    if peak > PEAK_LIMIT:
        # A gentle limiter on the rare peaks above the limit, not a level change.
        over = np.abs(mix_) > PEAK_LIMIT * 0.8
        knee = PEAK_LIMIT * 0.8
        headroom = PEAK_LIMIT - knee
        mag = np.abs(mix_)
        mix_ = np.where(over, np.sign(mix_) * (knee + headroom * np.tanh((mag - knee) / headroom)), mix_)
    return mix_


def music(name, seconds):
    pcm = compose(name, seconds)
    serial = zlib.crc32(name.encode("utf-8")) & 0x7FFFFFFF
    wav = wav_bytes(pcm)
    result = subprocess.run(["oggenc", "-Q", "-q", "5", "-s", str(serial), "-o", "-", "-"],
                            input=wav, stdout=subprocess.PIPE, check=True)
    return result.stdout
