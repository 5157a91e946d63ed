// The high-score table, its screen and its file.
#include "screens/high_scores_screen.hpp"

#include "engine/io/file_io.hpp"
#include "engine/ms_to_hms.hpp"
#include "engine/sdl_events.hpp"
#include "frame/glyph_set.hpp"
#include "frame/overlays.hpp"
#include "frame/settings_file.hpp"
#include "game/player.hpp"
#include "media/assets/loader.hpp"
#include "screens/main_menu_screen.hpp"

#include <cstdio>
#include <optional>

HighScoresScreen* highscoresscreen()
{
    static HighScoresScreen screen;
    return &screen;
}

// The rows exist from construction on, so loops that index up to row_count are valid even before
// read has run.
HighScoresScreen::HighScoresScreen() : rows(row_count) {}

HighScoresScreen::~HighScoresScreen() = default;

void HighScoresScreen::tick(unsigned now, unsigned dt)
{
    bg.tick(now, dt);
    bmainmenu.tick(now, dt);
    for (unsigned i = 0; i < row_count; ++i) {
        names[i].tick(now, dt);
        times[i].tick(now, dt);
        types[i].tick(now, dt);
    }
}

void HighScoresScreen::display(SDL_Surface* screen) const
{
    bg.display(screen);
    bmainmenu.display(screen);
    for (unsigned i = 0; i < row_count; ++i) {
        names[i].display(screen);
        times[i].display(screen);
        types[i].display(screen);
    }
}

bool HighScoresScreen::proc_event(SDL_Event* ev)
{
    if (Kt::is_quit_escape(ev)) return on_click(&bmainmenu);
    return bmainmenu.proc_event(ev) || bg.proc_event(ev);
}

void HighScoresScreen::load(Loader* l)
{
    // Ends in resync, so the texts already hold the table when the columns are laid out below.
    read();
    bg.image = l->get_surface_delayed(".i/menu/highscores_bg.jpg");
    bg.set_pos(0, 0);
    bmainmenu.set_up_as_foot_button(l, ".i/menu/mainmenu", this);
    for (unsigned i = 0; i < row_count; ++i) {
        // Row 0 lies at y 247 and row 9 at 589; the three columns of a row share this y.
        int const y = 247 + 38 * int(i);
        names[i].gs = &menu_glyphs;
        names[i].set_pos(185, y);
        times[i].gs = &menu_glyphs;
        times[i].align = TextSprite::ALIGN_LEFT;
        times[i].set_pos(502, y);
        types[i].gs = &menu_glyphs;
        types[i].align = TextSprite::ALIGN_RIGHT;
        types[i].set_pos(872, y);
    }
}

void HighScoresScreen::on_enqueue()
{
    bg.load();
    resync();
}

void HighScoresScreen::on_dequeue() { bg.unload(); }

namespace {

// The rows of a file of the table's format; nothing for a foreign file, or for one whose name
// length is past any name's, whose bytes after it cannot be told from the next fields.
std::optional<std::vector<HighScoresScreen::HSEntry>> stored_rows(FILE* f)
{
    // The magic is checked before anything else is read, so a foreign file is turned away without
    // its bytes being taken for names. The fields that follow must be read in the order
    // stored_form writes them: name, time, type.
    if (Kt::io::read_ui32(f) != HighScoresScreen::file_magic) return std::nullopt;
    // A file that ends early reads as empty rows from there on.
    std::vector<HighScoresScreen::HSEntry> rows(HighScoresScreen::row_count);
    for (HighScoresScreen::HSEntry& row : rows) {
        std::optional<std::string> name = Kt::io::read_checked_string(f);
        // One bad name rejects the whole file, including the rows already read, and the caller
        // keeps its defaults.
        if (!name) return std::nullopt;
        row.name = std::move(*name);
        // Drawn over the next columns otherwise; the name prompt takes no more.
        if (row.name.size() > Player::max_name_length) row.name.resize(Player::max_name_length);
        row.time = Kt::io::read_ui32(f);
        row.type = Kt::io::read_ui32(f);
        // Only a damaged file holds another type; it shows, and is stored back, as the first.
        if (row.type >= Player::game_type_count) row.type = Player::easy;
    }
    return rows;
}

}  // namespace

void HighScoresScreen::read()
{
    settings_store().read(filename(), [this](FILE* f) {
        // The defaults go in first, so a null f or a rejected file simply leaves them standing.
        // 600000 ms is ten minutes: against this table a solve of 599999 gets in and one of 600000
        // does not.
        rows.assign(row_count, HSEntry{"Tandril Games!", 600000, Player::easy});
        if (f) {
            if (auto stored = stored_rows(f)) rows = std::move(*stored);
        }
        // These are the bytes of the table as accepted, with names cut and types corrected, which
        // may differ from what the file held.
        return stored_form();
    });
    resync();
}

void HighScoresScreen::save() { settings_store().save(filename(), stored_form()); }

// Used by both read and save, so the two describe a table in the same bytes. A change of field
// order or width here needs the same change in stored_rows.
std::string HighScoresScreen::stored_form() const
{
    return Kt::io::bytes_written_by([this](FILE* f) {
        Kt::io::write_ui32(f, file_magic);
        for (HSEntry const& row : rows) {
            Kt::io::write_string(f, row.name);
            Kt::io::write_ui32(f, row.time);
            Kt::io::write_ui32(f, row.type);
        }
    });
}

bool HighScoresScreen::is_highscore(unsigned int time) const
{
    // Zero marks an empty row, so it can't count as a time.
    if (time == 0) return false;
    // An empty row takes any time; in a full table the time must be strictly below some row's, so
    // equalling the slowest is not enough. add_score finds a place by the same comparison.
    for (HSEntry const& row : rows)
        if (row.time == 0 || row.time > time) return true;
    return false;
}

int HighScoresScreen::add_score(std::string const& name, unsigned int time, unsigned int type)
{
    // With times 100, 200, 200, 300 at the top, a new 200 passes the first three and lands at k =
    // 3, pushing 300 down. The scan relies on the rows being sorted, with empty ones at the end.
    unsigned k = 0;
    while (k < row_count && rows[k].time != 0 && rows[k].time <= time) ++k;
    // Too slow for the table: neither the rows nor the file are touched.
    if (k == row_count) return -1;
    // Copies from the bottom up, so a row is moved before it is overwritten, and the last row
    // drops out. For k = 9 nothing moves and the last row is just replaced.
    for (unsigned i = row_count - 1; i > k; --i) rows[i] = rows[i - 1];
    rows[k] = HSEntry{name, time, type};
    save();
    resync();
    return int(k);
}

bool HighScoresScreen::on_click(ButtonSprite* b)
{
    if (b != &bmainmenu) return false;
    tev_transition_to(&mainmenu);
    return true;
}

// Has to follow a change to rows, because display draws the texts and not the rows.
void HighScoresScreen::resync()
{
    for (unsigned i = 0; i < row_count; ++i) {
        HSEntry const& row = rows[i];
        names[i].set_text(row.name);
        times[i].set_text(Kt::util::MS_TO_HMS(row.time));
        types[i].set_text(Player::game_type_name(static_cast<Player::Game_Type>(row.type)));
    }
}

std::string HighScoresScreen::filename() const { return settings_file("highscores.dat"); }
