// Decodes a PNG and prints {"width", "height", "pixels": [[r, g, b, a], …]} for the points given
// as x y pairs, so scripts check pictures by pixels rather than by bytes.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "base/files/file_system.h"
#include "base/json/json.h"
#include "project/pictures/png_codec.h"

int main(int argc, char** argv) {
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
