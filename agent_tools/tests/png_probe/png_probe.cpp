// Decodes a PNG and prints {"width", "height", "pixels": [[r, g, b, a], …]} for the points given
// as x y pairs, so scripts check pictures by pixels rather than by bytes. With --diff A B TOLERANCE
// it prints how many pixels of two pictures of one size differ by more than the tolerance in a
// channel, and the box around them: {"changed", "box": [left, top, right, bottom]}.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "base/files/file_system.h"
#include "base/json/json.h"
#include "project/pictures/png_codec.h"

namespace {

tovik::project::RgbaImage readPicture(const char* path) { return tovik::project::decodePng(base::readFileBytes(path)); }

int printDifference(const char* first, const char* second, int tolerance) {
  tovik::project::RgbaImage a = readPicture(first);
  tovik::project::RgbaImage b = readPicture(second);
  if (a.width != b.width || a.height != b.height) {
    std::cerr << "png_probe: the pictures differ in size\n";
    return 1;
  }
  long changed = 0;
  int left = a.width, top = a.height, right = -1, bottom = -1;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const std::uint8_t* p = a.at(x, y);
      const std::uint8_t* q = b.at(x, y);
      bool differs = false;
      for (int c = 0; c < 4; ++c) differs = differs || std::abs(int(p[c]) - int(q[c])) > tolerance;
      if (!differs) continue;
      ++changed;
      left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
    }
  base::Json box = changed ? base::Json{left, top, right, bottom} : base::Json();
  std::cout << base::Json{{"changed", changed}, {"box", box}}.dump() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--diff") {
    try {
      return printDifference(argv[2], argv[3], std::atoi(argv[4]));
    } catch (const std::exception& error) {
      std::cerr << "png_probe: " << error.what() << "\n";
      return 1;
    }
  }
  if (argc < 2 || argc % 2 != 0) {
    std::cerr << "usage: png_probe FILE.png [X Y]...\n";
    return 2;
  }
  try {
    const std::vector<std::uint8_t> bytes = base::readFileBytes(argv[1]);
    tovik::project::RgbaImage image = tovik::project::decodePng(bytes);
    base::Json pixels = base::Json::array();
    for (int i = 2; i + 1 < argc; i += 2) {
      const int x = std::atoi(argv[i]);
      const int y = std::atoi(argv[i + 1]);
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
        pixels.push_back(nullptr);
        continue;
      }
      const std::uint8_t* p = image.at(x, y);
      pixels.push_back({p[0], p[1], p[2], p[3]});
    }
    std::cout << base::Json{{"width", image.width}, {"height", image.height}, {"pixels", pixels}}.dump() << "\n";
  } catch (const std::exception& error) {
    std::cerr << "png_probe: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
