// The resource pack data/q.dat: an asset's bytes by name, through an index compiled into the program.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

// Asset name without its leading dot -> (offset counted from the end of the header, length) in bytes.
using QDataIndex = std::map<std::string, std::pair<unsigned, unsigned>>;

// Asset name without its leading dot -> zlib's CRC-32 of the member's bytes.
using QDataDigests = std::map<std::string, std::uint32_t>;

// Why a lookup found no member.
enum class QDataMiss {
    none,
    not_in_index,
    no_pack,
    // The pack is cut short, or its bytes cannot be read.
    unreadable,
    // The bytes differ from those the pack was built from: no decoder may see them.
    damaged,
};

// What a message says of a damaged member.
inline constexpr char qdata_damaged_text[] = "its bytes differ from those the game was built with";

// A memory stream over a new copy of the named member ("i/..." or ".i/..."), or null when the name
// is not in the index or the member cannot be read whole and undamaged; `miss`, when given, tells
// which. Closing the stream frees its copy: decoders that close it when done leak nothing, and a
// stream that is never closed (a track that streams from it for the whole run) keeps its bytes.
SDL_RWops* qdata_find(std::string const& name, QDataMiss* miss = nullptr);

// The index, generated with the pack from the same asset files; a new map that is never freed.
QDataIndex* qdata_build_index();

// The digest of every member of the index, generated with it; a new map that is never freed. Null
// where the members are taken as they are: a stand-in index over packs made to be damaged.
QDataDigests* qdata_build_digests();

// Closes the pack; runs at exit. A later lookup opens the pack again.
void qdata_close();
