// The ways the game ends once the players are read: each saves them first, and only once.
#pragma once

// Made once the players are read, it lives until the program's end: meanwhile a failure that ends
// the game (Kt::end_with_failure) saves the players first, through save_players (which may be null).
class SavesAtEveryEnd {
public:
    explicit SavesAtEveryEnd(void (*save_players)());
    // A failure later ends the game without saving, as before the players were read.
    ~SavesAtEveryEnd();
    SavesAtEveryEnd(SavesAtEveryEnd const&) = delete;
    SavesAtEveryEnd& operator=(SavesAtEveryEnd const&) = delete;

    // SDL's video is up: a failure now also frees the images and shuts SDL down after the save, and a
    // lost X connection saves the players, and the options while their screen is open (leaving it
    // so counts as leaving it), before SDL's own handler ends the game with status 1.
    void media_started();

    // The end after the frame loop: the players are saved (the options are not: they are saved when
    // their screen is left), the images freed and SDL shut down.
    void end_normally();
};
