#pragma once

// Where a piece of text stands in one file's source: exact (any letter case, outside `//`
// comments) or relaxed (whole lines compared after folding).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::agent_tools {

struct SourceHit {
  std::string file;
  int line = 0;    // from 1
  int column = 0;  // from 1, in UTF-16 code units
  std::string lineText;
  std::string text;
  bool operator==(const SourceHit&) const = default;
};

// Whether the UTF-16 position of the line lies inside a `//` comment (quotes open none).
bool isInComment(std::string_view line, std::size_t position);

std::vector<SourceHit> scanSource(std::string_view source, std::string_view term, const std::string& file,
                                  bool firstPerLine = false);
std::vector<SourceHit> scanSourceRelaxed(std::string_view source, std::string_view term, const std::string& file,
                                         bool firstPerLine = false);

using SourceScanner = std::vector<SourceHit> (*)(std::string_view, std::string_view, const std::string&, bool);

// Trimming with the scanners' white space (JavaScript's, and U+0085).
std::string trimScanned(std::string_view text);
// The source split at line feeds (a carriage return stays with its line).
std::vector<std::string_view> splitScannedLines(std::string_view source);

}  // namespace tovik::agent_tools
