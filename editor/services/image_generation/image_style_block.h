#pragma once

// The project's theme colours as a palette line appended to every image prompt, so that a
// generated picture matches the app it is made for.

#include <string>
#include <utility>
#include <vector>

namespace tovik::editor {

struct ImageStyleBlock {
  // (key, "#RRGGBB") in the order the line names them.
  std::vector<std::pair<std::string, std::string>> colors;

  // The brand kit's light theme first, then the project's own; a file that gives no colour
  // leaves the next one to try.
  static ImageStyleBlock read(const std::string& projectRoot);
  // Empty without colours, else "Palette: #1A2B3C (primary), … .".
  std::string line() const;
};

}  // namespace tovik::editor
