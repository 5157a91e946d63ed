// The asset manifest as the tests read it: name, kind, size or length, description.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct ManifestEntry {
  enum class Kind { image, sound, music };
  std::string name;
  Kind kind = Kind::image;
  int width = 0;
  int height = 0;
  double seconds = 0.0;
  std::string description;
};

// Reads the tab-separated manifest; false with a message naming the line on the first fault.
bool read_manifest(std::string const& path, std::vector<ManifestEntry>& out, std::string& error);

}  // namespace assetgen
