// The resource pack data/q.dat: an asset's bytes by name, through an index compiled into the program.
#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <utility>

// Asset name without its leading dot -> (offset counted from the end of the header, length) in bytes.
using QDataIndex = std::map<std::string, std::pair<unsigned, unsigned>>;

// A memory stream over a new copy of the named member ("i/..." or ".i/..."), or null when the name
// is not in the index or the member cannot be read. Closing the stream frees its copy: decoders that
// close it when done leak nothing, and a stream that is never closed (a track that streams from it
// for the whole run) keeps its bytes.
SDL_RWops* qdata_find(std::string const& name);

// The index, generated with the pack from the same asset files; a new map that is never freed.
QDataIndex* qdata_build_index();

// Closes the pack; runs at exit. A later lookup opens the pack again.
void qdata_close();
