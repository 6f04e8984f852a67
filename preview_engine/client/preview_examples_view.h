#pragma once

#include <optional>
#include <string>
#include <vector>

#include "quillon/views/view.h"

namespace tovik::preview_engine {

// One example of the examples view: a title (from the comments above its element) and a view.
struct PreviewSection {
  std::optional<std::string> title;
  quillon::ViewRef view;
};

// Pairs the document's renderable views, in order, with titles read from its source: the "//"
// lines above a top-level element title it, joined by line breaks. Imports and macros ("@…")
// are no elements; comments inside an element's body wait for the next top-level element.
// Without a source no section has a title.
std::vector<PreviewSection> extractSections(const std::optional<std::string>& source,
                                            quillon::ViewList views);

// The sections in a vertically scrolling, left-aligned column with a margin of 16 and a gap of
// 24 between sections; titles in green monospace.
quillon::ViewRef buildExamplesView(std::vector<PreviewSection> sections);

}  // namespace tovik::preview_engine
