// Reads the asset manifest for the tests.
#include "tools/assetgen/tests/manifest.hpp"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace assetgen {
namespace {

// Turns the manifest's text lines into typed entries and stops at the first line it cannot accept.
// read_manifest splits each line at tabs, takes the kind from the name's ending, then has
// parse_size read the middle column in the form that kind calls for. An entry is appended only
// after both steps pass, so entries from lines before a fault stay in the caller's vector.
bool ends_with(std::string const& s, char const* tail) {
  std::string const t(tail);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

bool parse_size(ManifestEntry& e, std::string const& size) {
  if (e.kind == ManifestEntry::Kind::image) {
    char x = 0;
    std::istringstream in(size);
    // The peek refuses trailing text: 64x32 gives 64 and 32, while 64x32px fails on the p.
    return static_cast<bool>(in >> e.width >> x >> e.height) && x == 'x' && in.peek() == EOF &&
           e.width > 0 && e.height > 0;
  }
  char s = 0;
  std::istringstream in(size);
  return static_cast<bool>(in >> e.seconds >> s) && s == 's' && in.peek() == EOF && e.seconds > 0;
}

}  // namespace

bool read_manifest(std::string const& path, std::vector<ManifestEntry>& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::string const where = path + ":" + std::to_string(number) + ": ";
    std::vector<std::string> cols;
    std::istringstream fields(line);
    // getline yields no final empty field, so a line that ends at its second tab gives two columns
    // and is refused.
    for (std::string col; std::getline(fields, col, '\t');) cols.push_back(col);
    if (cols.size() != 3) {
      error = where + "expected 3 tab-separated columns";
      return false;
    }
    ManifestEntry e;
    e.name = cols[0];
    e.description = cols[2];
    if (ends_with(e.name, ".png") || ends_with(e.name, ".jpg")) {
      e.kind = ManifestEntry::Kind::image;
    } else if (ends_with(e.name, ".wav")) {
      e.kind = ManifestEntry::Kind::sound;
    } else if (ends_with(e.name, ".ogg")) {
      e.kind = ManifestEntry::Kind::music;
    } else {
      error = where + "unknown format of " + e.name;
      return false;
    }
    if (!parse_size(e, cols[1])) {
      error = where + "bad size \"" + cols[1] + "\" for " + e.name;
      return false;
    }
    out.push_back(e);
  }
  return true;
}

}  // namespace assetgen
