// The program's sound effects and music tracks as start-up registers them.
#include "frame/sounds.hpp"
#include "media/audio/music.hpp"
#include "media/audio/sound.hpp"

#include <gtest/gtest.h>

#include <vector>

// The globals have to be filled by register_sounds before their volumes can be read. The lookups
// by name that follow register a known file again and expect the same object back, which ties a
// global to its file.
TEST(Sounds, RegisteredWithTheirVolumesAndLengths)
{
    register_sounds();
    struct Effect {
        Snd* snd;
        float volume;
    };
    for (Effect e : std::vector<Effect>{
             {_snd_button_over, 1.0f}, {_snd_button_click, 1.0f}, {_snd_not_a_match, 0.25f}, {_snd_match, 0.5f}}) {
        ASSERT_NE(e.snd, nullptr);
        EXPECT_FLOAT_EQ(e.snd->volume(), e.volume);
    }
    EXPECT_EQ(_snd_button_click, Snd::snd_register(".a/button_down.wav", 0.0f));
    EXPECT_EQ(_snd_match, Snd::snd_register(".a/match.wav", 0.0f));

    struct Track {
        Mus* mus;
        char const* name;
        float volume;
        unsigned length;
    };
    for (Track t : std::vector<Track>{{_mus_menu, ".a/menu.ogg", 0.5f, 184000},
                                      {_game_mus[0], ".a/game-0.ogg", 1.0f, 276000},
                                      {_game_mus[1], ".a/game-1.ogg", 1.0f, 231000},
                                      {_game_mus[2], ".a/game-2.ogg", 1.0f, 239000}}) {
        ASSERT_NE(t.mus, nullptr) << t.name;
        // This lookup passes volume 0 and length 0 and comes before the two checks below, so they
        // also show that registering a known name again leaves its first volume and length in
        // place.
        EXPECT_EQ(t.mus, Mus::mus_register(t.name, 0.0f, 0)) << t.name;
        EXPECT_FLOAT_EQ(t.mus->volume(), t.volume) << t.name;
        EXPECT_EQ(t.mus->length(), t.length) << t.name;
    }
}
