/*
 * Turns drawn screen facts into inspector nodes, with bounds rounded to tenths and source offsets
 * converted to lines and columns. The source is scanned once into a table of line starts, which
 * the lookups for all nodes of one collection share. The hash condenses a node list into one
 * number for telling a changed tree from an unchanged one.
 */
#include "editor/edit_canvas/artboard_tree.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "base/text/utf8.h"
#include "language/elements/tovik_element.h"
#include "render/screen_facts/render_element_tag.h"
#include "render/screen_facts/screen_facts_collector.h"
#include "render/screen_facts/screen_text_facts.h"

namespace tovik::editor {

namespace {

std::optional<InspectorNodeSource> artboardSourceOf(const language::TovikElement& element,
                                                    const ArtboardLineIndex& lines, const std::string& path) {
  // Elements of imported documents carry another file and get no range.
  if (!element.start || element.file() != path) return std::nullopt;
  const ArtboardLineCol start = lines.at(*element.start);
  InspectorNodeSource range{path, start.line, start.column, std::nullopt, std::nullopt};
  // An element without an end keeps a range that has a start only.
  if (element.end) {
    const ArtboardLineCol end = lines.at(*element.end);
    range.endLine = end.line;
    range.endColumn = end.column;
  }
  return range;
}

void artboardHashCombine(std::size_t& seed, std::size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace

// The index keeps a view, so the text must outlive it. Both tables begin with 0 for the first line
// and gain an entry after each line feed: "é\nx" gives code points {0, 2} but bytes {0, 3}, as "é"
// takes two bytes.
ArtboardLineIndex::ArtboardLineIndex(std::string_view text) : text_(text), lineCodePoints_{0}, lineBytes_{0} {
  std::size_t byte = 0;
  while (byte < text.size()) {
    // Decoding moves byte past the code point, so after a line feed it already stands at the next
    // line's start.
    const char32_t point = base::decodeCodePoint(text, byte);
    ++length_;
    if (point == U'\n') {
      lineCodePoints_.push_back(length_);
      lineBytes_.push_back(byte);
    }
  }
}

ArtboardLineCol ArtboardLineIndex::at(std::int64_t offset) const {
  const auto clamped = static_cast<std::size_t>(std::clamp<std::int64_t>(offset, 0, std::int64_t(length_)));
  // Finds the first line that starts beyond the offset and steps back one; the leading 0 means
  // there is always a line to step back to. With starts {0, 3}, offset 2, the line feed itself,
  // gives index 0 and offset 3 gives index 1.
  const auto line = std::size_t(std::upper_bound(lineCodePoints_.begin(), lineCodePoints_.end(), clamped) -
                                lineCodePoints_.begin() - 1);
  std::size_t byte = lineBytes_[line];
  for (std::size_t point = lineCodePoints_[line]; point < clamped; ++point) (void)base::decodeCodePoint(text_, byte);
  // A code point above U+FFFF counts as two UTF-16 units, so a character right after one such
  // point at a line's start has column 2, not 1.
  return {static_cast<std::int64_t>(line) + 1,
          static_cast<std::int64_t>(base::utf16Length(text_.substr(lineBytes_[line], byte - lineBytes_[line])))};
}

ArtboardLineCol artboardLineColAt(std::string_view text, std::int64_t offset) {
  return ArtboardLineIndex(text).at(offset);
}

double artboardRoundToTenth(double value) { return std::round(value * 10.0) / 10.0; }

std::vector<InspectorTreeNode> collectArtboardTree(quillon::RenderObject& boundary, std::string_view source,
                                                   const std::string& path) {
  std::vector<InspectorTreeNode> nodes;
  const ArtboardLineIndex lines(source);
  for (const render::ScreenNode& screen : render::collectScreenFacts(boundary)) {
    // Skipped entries still use up their index, so the ids of the nodes may have gaps.
    if (!screen.bounds || !screen.tag) continue;
    const quillon::Rect& box = *screen.bounds;
    InspectorTreeNode node;
    node.id = "e" + std::to_string(screen.index);
    node.name = screen.name().value_or("?");
    node.depth = screen.depth;
    node.width = artboardRoundToTenth(box.width());
    node.height = artboardRoundToTenth(box.height());
    node.left = artboardRoundToTenth(box.left);
    node.top = artboardRoundToTenth(box.top);
    if (auto element = screen.tag->element()) node.source = artboardSourceOf(*element, lines, path);
    if (auto text = render::screenTextOf(*screen.tag); text && !text->resolvedText.empty()) {
      node.resolvedText = text->resolvedText;
    }
    node.nonVisual = screen.tag->nonVisual();
    nodes.push_back(std::move(node));
  }
  return nodes;
}

std::size_t artboardTreeHash(const std::vector<InspectorTreeNode>& nodes, double width, double height) {
  std::size_t seed = 0;
  artboardHashCombine(seed, std::hash<double>{}(width));
  artboardHashCombine(seed, std::hash<double>{}(height));
  for (const InspectorTreeNode& node : nodes) {
    // Each node is hashed on its own and then mixed into the seed, which makes the order count.
    // Depth, text and source take no part, and a missing left or top counts as 0.
    std::size_t own = std::hash<std::string>{}(node.name);
    artboardHashCombine(own, std::hash<double>{}(node.left.value_or(0)));
    artboardHashCombine(own, std::hash<double>{}(node.top.value_or(0)));
    artboardHashCombine(own, std::hash<double>{}(node.width));
    artboardHashCombine(own, std::hash<double>{}(node.height));
    artboardHashCombine(seed, own);
  }
  return seed;
}

}  // namespace tovik::editor
