// Mixer levels (0-128) from the volume settings and from an effect's or a track's own volume.
#pragma once

// Truncates toward zero into the mixer's range; NaN counts as silence.
inline int audio_level(float v)
{
    if (!(v > 0.0f)) return 0;
    return v >= 128.0f ? 128 : int(v);
}

// A master level from a setting meant to lie in 0.0-1.0.
inline int audio_master_level(float f)
{
    return audio_level(f * 128.0f);
}

// The level one effect or track plays at: the master (scaled back to 0.0-1.0) times its own
// volume, in single precision and in this order, so that results match the mixer's integer steps.
inline int audio_mix_level(int master, float volume)
{
    return audio_level(float(master) * 0.0078125f * volume * 128.0f);
}
