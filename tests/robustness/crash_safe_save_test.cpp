// Crash-safe saving: a child saves every kind of settings file in a loop and is killed at random
// moments; afterwards each file is a whole old or new version that reads back as saved, and the
// one temporary a kill may leave is removed by the next start.
#include "engine/io/atomic_file.hpp"
#include "engine/testing/file_bytes.hpp"
#include "engine/testing/scoped_config_dir.hpp"
#include "frame/options_screen.hpp"
#include "game/player.hpp"
#include "screens/high_scores_screen.hpp"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Kt::testing::file_bytes;

// One kind of file the program saves. In round r, save gives it contents that tell r apart from
// every other round and saves it as the program does. check reads it back with the program's
// reader once the saver has been killed during round r: every file must be the whole version of
// round r or r - 1 and read back as that version; it answers what is wrong, or "".
struct SavedKind {
    std::function<void(unsigned round)> save;
    std::function<std::string(unsigned round)> check;
};

// Slot n in round r. The name grows a digit now and then, so the file's size changes too.
Player player_version(unsigned n, unsigned round)
{
    Player p;
    p.name = "P" + std::to_string(n) + "-" + std::to_string(round);
    p.empty = false;
    p.current = n == 0;
    p.time = round * 10 + n;
    p.game_type = static_cast<Player::Game_Type>((round + n) % Player::game_type_count);
    p.show_how_to_play = round % 2 == 0;
    p.background_counter = round % 22;
    p.best_ranks = {int(round % 6), int((round + 1) % 6), int((round + 2) % 6), int(n)};
    return p;
}

SavedKind player_files()
{
    auto save = [](unsigned round) {
        for (unsigned n = 0; n < Player::slot_count; ++n) Player::get(n) = player_version(n, round);
        Player::save_all();
    };
    auto check = [](unsigned round) {
        std::string problems;
        std::vector<std::string> on_disk;
        for (unsigned n = 0; n < Player::slot_count; ++n) {
            on_disk.push_back(file_bytes(Player::filename(n)));
            bool const whole = on_disk[n] == player_version(n, round).stored_form() ||
                               on_disk[n] == player_version(n, round - 1).stored_form();
            if (!whole) {
                problems += "player file " + std::to_string(n) + " is no whole version (" +
                            std::to_string(on_disk[n].size()) + " bytes)\n";
            }
        }
        Player::read_all();
        for (unsigned n = 0; n < Player::slot_count; ++n) {
            if (Player::get(n).empty || Player::get(n).stored_form() != on_disk[n]) {
                problems += "player file " + std::to_string(n) + " reads back as \"" + Player::get(n).name + "\"\n";
            }
        }
        return problems;
    };
    return {save, check};
}

// A file that a screen saves from its state and reads back into it: the program's own screen
// saves it, and a fresh one reads it back. What was read must be the state of round r or r - 1,
// and its stored form must be the very bytes on disk, so the file was whole and not ignored.
template <class Screen>
SavedKind screen_file(std::string const& what, Screen& program_screen, void (*set_round)(Screen&, unsigned),
                      std::string (*state)(Screen const&))
{
    auto save = [&program_screen, set_round](unsigned round) {
        set_round(program_screen, round);
        program_screen.save();
    };
    auto check = [what, set_round, state](unsigned round) {
        auto version = [&](unsigned r) {
            Screen s;
            set_round(s, r);
            return state(s);
        };
        Screen back;
        std::string const on_disk = file_bytes(back.filename());
        back.read();
        std::string problems;
        std::string const read = state(back);
        if (read != version(round) && read != version(round - 1)) {
            problems += what + " is no whole version (" + std::to_string(on_disk.size()) + " bytes): " + read + "\n";
        }
        if (back.stored_form() != on_disk) problems += what + " does not read back as saved\n";
        return problems;
    };
    return {save, check};
}

// The round in three base-101 percentages and the full-screen flag.
void options_round(OptionsScreen& o, unsigned round)
{
    o.fullscreen = round % 2 == 1;
    o.sound_slider.set_value(float(round % 101) / 100.0f);
    o.music_slider.set_value(float(round / 101 % 101) / 100.0f);
    o.set_effects_quality(float(round / 10201 % 101) / 100.0f);
}

std::string options_state(OptionsScreen const& o)
{
    std::ostringstream out;
    out << o.fullscreen << " " << o.sound_slider.pos().x << " " << o.music_slider.pos().x << " "
        << o.effects_slider.pos().x;
    return out.str();
}

// Ten rows of the round, fastest first, with names that grow now and then.
void high_scores_round(HighScoresScreen& h, unsigned round)
{
    for (unsigned i = 0; i < HighScoresScreen::row_count; ++i) {
        h.rows[i] = {"H" + std::to_string(round) + "-" + std::to_string(i), 1000 * round + i + 1,
                     (round + i) % Player::game_type_count};
    }
}

std::string high_scores_state(HighScoresScreen const& h)
{
    std::ostringstream out;
    for (HighScoresScreen::HSEntry const& r : h.rows) out << r.name << " " << r.time << " " << r.type << "; ";
    return out.str();
}

// Every kind of file, in the order a round saves them.
std::vector<SavedKind> saved_kinds()
{
    return {player_files(), screen_file<OptionsScreen>("options file", options, options_round, options_state),
            screen_file<HighScoresScreen>("high-score file", *highscoresscreen(), high_scores_round,
                                          high_scores_state)};
}

std::string settings_folder() { return std::filesystem::path(Player::filename(0)).parent_path().string(); }

// The files of the settings folder other than the saved ones.
unsigned temporaries()
{
    unsigned n = 0;
    for (auto const& e : std::filesystem::directory_iterator(settings_folder())) {
        n += e.path().filename().string().find(".tmp-") != std::string::npos;
    }
    return n;
}

void save_round(std::vector<SavedKind> const& kinds, unsigned round)
{
    for (SavedKind const& k : kinds) k.save(round);
}

// The saving child: reports each round on the pipe before it saves it, and never stops by itself
// before the alarm, which ends it should the parent fail to.
[[noreturn]] void run_saver(std::vector<SavedKind> const& kinds, unsigned first_round, int report)
{
    ::alarm(20);
    for (unsigned round = first_round;; ++round) {
        if (::write(report, &round, sizeof round) != sizeof round) ::_exit(3);
        save_round(kinds, round);
    }
}

TEST(CrashSafeSaving, EveryFileIsAWholeVersionAfterAKill)
{
    Kt::testing::ScopedConfigDir dir;
    std::vector<SavedKind> const kinds = saved_kinds();
    unsigned round = 0;
    save_round(kinds, round);

    // A fixed seed keeps the list of delays the same; where each kill lands still varies.
    std::mt19937 random(16);
    std::uniform_int_distribution<int> delay_us(0, 20000);
    for (int kill_no = 0; kill_no < 30; ++kill_no) {
        int pipe_fds[2];
        ASSERT_EQ(::pipe(pipe_fds), 0);
        std::fflush(nullptr);
        pid_t const child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe_fds[0]);
            run_saver(kinds, round + 1, pipe_fds[1]);
        }
        ::close(pipe_fds[1]);

        // Kill only once the child is saving.
        pollfd started{pipe_fds[0], POLLIN, 0};
        bool const saving = ::poll(&started, 1, 10000) == 1;
        if (saving) ::usleep(static_cast<useconds_t>(delay_us(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        unsigned reported = 0;
        while (::read(pipe_fds[0], &reported, sizeof reported) == sizeof reported) round = reported;
        ::close(pipe_fds[0]);
        ASSERT_TRUE(saving) << "the saving child never started";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own: " << status;

        for (SavedKind const& k : kinds) EXPECT_EQ(k.check(round), "") << "killed during round " << round;
        // The kill leaves at most the one temporary it interrupted, and the next start removes it.
        EXPECT_LE(temporaries(), 1u) << "killed during round " << round;
        Kt::io::remove_stale_temporaries(settings_folder());
        EXPECT_EQ(temporaries(), 0u);
        // A clean start for the next child: every file at the last round.
        save_round(kinds, round);
    }
}

}  // namespace
