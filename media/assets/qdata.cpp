// The resource pack data/q.dat: an asset's bytes by name, through an index compiled into the program.
#include "media/assets/qdata.hpp"

#include <sys/stat.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>

#include "engine/io/file_io.hpp"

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

SDL_RWops* read_member(std::FILE* pack, std::pair<unsigned, unsigned> where, std::uint32_t const* digest,
                       QDataMiss& miss)
{
    auto const [offset, length] = where;
    miss = QDataMiss::unreadable;
    // A pack cut short must not cost an allocation of what the index promises it holds.
    struct stat st;
    if (::fstat(::fileno(pack), &st) != 0 || header_size + long(offset) + long(length) > st.st_size) return nullptr;
    if (std::fseek(pack, header_size + long(offset), SEEK_SET) != 0) return nullptr;
    // malloc(0) may answer null; an empty member still deserves a stream.
    auto* bytes = static_cast<Uint8*>(std::malloc(length ? length : 1));
    if (!bytes) return nullptr;
    SDL_RWops* rw = nullptr;
    if (std::fread(bytes, 1, length, pack) == length) {
        if (digest && ::crc32(::crc32(0L, Z_NULL, 0), bytes, length) != *digest) {
            miss = QDataMiss::damaged;
        } else {
            rw = SDL_RWFromMem(bytes, int(length));
        }
    }
    if (!rw) {
        std::free(bytes);
        return nullptr;
    }
    rw->close = close_member;
    miss = QDataMiss::none;
    return rw;
}

}  // namespace

SDL_RWops* qdata_find(std::string const& name, QDataMiss* miss)
{
    static QDataIndex const* const index = [] {
        QDataIndex const* built = qdata_build_index();
        std::atexit(qdata_close);
        return built;
    }();
    static QDataDigests const* const digests = qdata_build_digests();

    QDataMiss ignored;
    QDataMiss& why = miss ? *miss : ignored;
    why = QDataMiss::not_in_index;
    auto found = index->find(name);
    if (found == index->end() && !name.empty() && name[0] == '.') found = index->find(name.substr(1));
    if (found == index->end()) return nullptr;

    std::FILE*& pack = pack_handle();
    // A missing pack is looked for again at the next lookup that needs it; a FIFO in its place
    // cannot hold the start.
    int open_error = 0;
    if (!pack) pack = Kt::io::open_to_read("data/q.dat", open_error);
    why = QDataMiss::no_pack;
    if (!pack) return nullptr;
    std::uint32_t const* digest = nullptr;
    if (digests) {
        auto const recorded = digests->find(found->first);
        // The generator records every member; one it did not is taken for damaged.
        if (recorded == digests->end()) {
            why = QDataMiss::damaged;
            return nullptr;
        }
        digest = &recorded->second;
    }
    return read_member(pack, found->second, digest, why);
}

void qdata_close()
{
    std::FILE*& pack = pack_handle();
    if (pack) std::fclose(pack);
    pack = nullptr;
}
