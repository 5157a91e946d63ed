// Whether the audio device is open: without it every load fails, and that is no damaged asset.
#pragma once

#include <SDL_mixer.h>

inline bool mixer_is_open() { return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0; }
