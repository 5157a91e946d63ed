// The resource pack data/q.dat: an asset's bytes by name, through an index compiled into the program.
#include "media/assets/qdata.hpp"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The pack's members start after a header that the program never reads.
constexpr long header_size = 16;

std::FILE*& pack_handle()
{
    static std::FILE* pack = nullptr;
    return pack;
}

// The memory stream's own close, which also frees the copy it reads.
int SDLCALL close_member(SDL_RWops* rw)
{
    std::free(rw->hidden.mem.base);
    SDL_FreeRW(rw);
    return 0;
}

SDL_RWops* read_member(std::FILE* pack, std::pair<unsigned, unsigned> where)
{
    auto const [offset, length] = where;
    // A pack cut short must not cost an allocation of what the index promises it holds.
    struct stat st;
    if (::fstat(::fileno(pack), &st) != 0 || header_size + long(offset) + long(length) > st.st_size) return nullptr;
    if (std::fseek(pack, header_size + long(offset), SEEK_SET) != 0) return nullptr;
    // malloc(0) may answer null; an empty member still deserves a stream.
    auto* bytes = static_cast<Uint8*>(std::malloc(length ? length : 1));
    if (!bytes) return nullptr;
    SDL_RWops* rw = nullptr;
    if (std::fread(bytes, 1, length, pack) == length) rw = SDL_RWFromMem(bytes, int(length));
    if (!rw) {
        std::free(bytes);
        return nullptr;
    }
    rw->close = close_member;
    return rw;
}

}  // namespace

SDL_RWops* qdata_find(std::string const& name)
{
    static QDataIndex const* const index = [] {
        QDataIndex const* built = qdata_build_index();
        std::atexit(qdata_close);
        return built;
    }();

    auto found = index->find(name);
    if (found == index->end() && !name.empty() && name[0] == '.') found = index->find(name.substr(1));
    if (found == index->end()) return nullptr;

    std::FILE*& pack = pack_handle();
    // A missing pack is looked for again at the next lookup that needs it.
    if (!pack) pack = std::fopen("data/q.dat", "rb");
    if (!pack) return nullptr;
    return read_member(pack, found->second);
}

void qdata_close()
{
    std::FILE*& pack = pack_handle();
    if (pack) std::fclose(pack);
    pack = nullptr;
}
