// The base of the menu screens: the menu music follows the window's input focus.
#pragma once

#include "frame/tde.hpp"

class MenuTDE : public TDE {
public:
    // Fades whatever music plays out over 200 ms.
    void on_app_input_focus_lost(AppState const& state) override;
    // Restarts the menu track from its beginning, after a 200 ms fade-out of what played.
    void on_app_input_focus_gained(AppState const& state) override;
};
