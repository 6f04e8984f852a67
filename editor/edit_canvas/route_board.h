#pragma once

// Turns the entry document into the artboards of the design board: one per routed screen and one
// per state of each state container in it, laid out in rows.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "editor/edit_canvas/artboard_entry.h"

namespace tovik::editor {

// Gives a document's text, or none when it cannot be read.
using BoardFileReader = std::function<base::Future<std::optional<std::string>>(const std::string& path)>;

// Never fails and never gives an empty list: whatever goes wrong falls back to the entry document
// alone. View files outside `projectRoot` are not read.
base::Future<std::vector<ArtboardSpec>> buildRouteBoard(std::string source, std::string entryPath,
                                                        BoardFileReader reader, std::string projectRoot);

// The artboards of one screen document: one, or one per state of each state container.
std::vector<ArtboardSpec> screenArtboardSpecs(const std::string& source, const std::string& id,
                                              const std::string& label, const std::string& path, int routeIndex);

// The document path a route shows, without ".tovik": its segments without the empty ones and the
// ":" parameters. Empty for "/" and routes made only of parameters.
std::string routeViewPath(const std::string& routePath);

// Screens without variants pack into a near-square grid; a screen with variants takes a row of its own.
std::vector<std::vector<ArtboardSpec>> layoutBoardRows(const std::vector<ArtboardSpec>& specs);

struct BoardContentSize {
  double width = 0;
  double height = 0;

  bool operator==(const BoardContentSize&) const = default;
};

// The board's extent: artboards with their gaps and captions, rows with theirs, and the margins.
BoardContentSize boardContentSize(const std::vector<std::vector<ArtboardSpec>>& rows, double deviceWidth,
                                  double deviceHeight);

}  // namespace tovik::editor
