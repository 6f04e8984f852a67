/*
 * Splits text with conflict markers into regions by walking it once, line by line, with the
 * current section as state. Lines are views into the input until a region closes and joinLines()
 * copies them.
 */
#include "project/merge/conflict_region.h"

namespace tovik::project {
namespace {

// Exactly seven marker characters, then the end, a space or a carriage return, so files with CRLF
// endings work. Eight in a row are ordinary content.
bool isMarker(std::string_view line, char c) {
  if (line.size() < 7) return false;
  for (std::size_t i = 0; i < 7; ++i) {
    if (line[i] != c) return false;
  }
  return line.size() == 7 || line[7] == ' ' || line[7] == '\r';
}

std::string joinLines(const std::vector<std::string_view>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    out += lines[i];
  }
  return out;
}

enum class Section { outside, ours, base, theirs };

}  // namespace

std::vector<ConflictRegion> parseConflictMarkers(std::string_view text) {
  std::vector<ConflictRegion> regions;
  Section section = Section::outside;
  std::vector<std::string_view> ours, base, theirs;
  bool hasBase = false;
  std::size_t start = 0;
  while (true) {
    const std::size_t nl = text.find('\n', start);
    const std::string_view line = text.substr(start, nl == std::string_view::npos ? text.npos : nl - start);
    if (section == Section::outside) {
      if (isMarker(line, '<')) {
        // Buffers are cleared on opening, which also discards what the previous region left in
        // them.
        section = Section::ours;
        ours.clear();
        base.clear();
        theirs.clear();
        hasBase = false;
      }
    } else if (section == Section::ours && isMarker(line, '|')) {
      section = Section::base;
      // Kept apart from the lines, so that an empty ancestor section gives an empty text rather
      // than an absent one.
      hasBase = true;
    } else if (section != Section::theirs && isMarker(line, '=')) {
      section = Section::theirs;
    } else if (isMarker(line, '>')) {
      ConflictRegion region{joinLines(ours), joinLines(theirs), std::nullopt};
      if (hasBase) region.base = joinLines(base);
      regions.push_back(std::move(region));
      section = Section::outside;
    } else {
      (section == Section::ours ? ours : section == Section::base ? base : theirs).push_back(line);
    }
    // Tested after the line is handled, so a closing marker without a final newline still counts.
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return regions;
}

}  // namespace tovik::project
