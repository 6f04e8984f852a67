/*
 * Parses the entry document, follows its routes to their view files and makes a list of artboard
 * specs, which can then be grouped into rows and measured. buildRouteBoard finds the routes and
 * reads the files one after another, and screenArtboardSpecs splits each text into its states. The
 * routeIndex and variantIndex set there are what layoutBoardRows groups and sorts by, and its rows
 * are what boardContentSize takes. Standard exceptions from parsing or reading narrow the result
 * instead of reaching the caller.
 */
#include "editor/edit_canvas/route_board.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "base/files/path.h"
#include "editor/core/project/editor_paths.h"
#include "editor/edit_canvas/screen_state_containers.h"
#include "language/elements/tovik_multi_child_element.h"
#include "language/parser/tovik_element_parser.h"

namespace tovik::editor {

namespace {

constexpr double kBoardArtboardGap = 40;
constexpr double kBoardCaptionAllowance = 24;
constexpr double kBoardRowGap = 48;
constexpr double kBoardMargins = 96;

std::string routeBoardLastSegment(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The first element of that name: the element itself, else its descendants depth first.
language::TovikElementPtr routeBoardFindByName(const language::TovikElementPtr& element, const std::string& name) {
  if (element->name == name) return element;
  for (const language::TovikElementPtr& child : element->childElements()) {
    if (auto found = routeBoardFindByName(child, name)) return found;
  }
  return nullptr;
}

// Empty when there is no value to read, which makes buildRouteBoard skip the route.
std::string routeBoardPositionalText(const language::TovikElement& element) {
  if (element.positional.empty()) return {};
  const language::TovikValue& value = element.positional.front();
  if (value.isNone()) return {};
  return value.isText() ? value.asText() : language::tovikTextForm(value);
}

std::string routeBoardCaption(const SwitcherInfo& container) {
  return container.stateText.empty() ? container.name : container.name + " " + container.stateText;
}

// The path serves as the id here, and state containers in the entry document still split it into
// several artboards.
std::vector<ArtboardSpec> routeBoardEntryOnly(const std::string& source, const std::string& entryPath) {
  return screenArtboardSpecs(source, entryPath, routeBoardLastSegment(entryPath), entryPath, 0);
}

// An unreadable or failing view file reads as none.
base::Future<std::optional<std::string>> routeBoardReadQuietly(const BoardFileReader& reader, std::string path) {
  base::Future<std::optional<std::string>> pending;
  // A reader may throw at the call itself or only when awaited. Both are caught, so one bad file
  // costs its own route and not the board.
  try {
    pending = reader(path);
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
  std::optional<std::string> text;
  bool failed = false;
  try {
    std::optional<std::string> read = co_await pending;
    text = std::move(read);
  } catch (const std::exception&) {
    failed = true;
  }
  if (failed) co_return std::nullopt;
  co_return text;
}

}  // namespace

std::string routeViewPath(const std::string& routePath) {
  std::string joined;
  std::stringstream segments(routePath);
  std::string segment;
  while (std::getline(segments, segment, '/')) {
    // "/users/:id/edit" gives "users/edit". A ".." segment is kept, so the caller has to check the
    // resulting path against the project root.
    if (segment.empty() || segment.front() == ':') continue;
    if (!joined.empty()) joined += '/';
    joined += segment;
  }
  return joined;
}

std::vector<ArtboardSpec> screenArtboardSpecs(const std::string& source, const std::string& id,
                                              const std::string& label, const std::string& path, int routeIndex) {
  std::vector<SwitcherInfo> containers;
  language::TovikRootElementPtr root;
  try {
    root = language::TovikElementParser::fromString(source, nullptr, nullptr, path);
    containers = findScreenStateContainers(*root, source);
  } catch (const std::exception&) {
    containers.clear();
  }
  // A document that fails to parse also ends here, and so still gets one artboard with its text.
  if (containers.empty()) return {ArtboardSpec{id, source, path, label, routeIndex, 0, std::nullopt}};

  std::vector<ArtboardSpec> specs;
  int variantCounter = 0;
  for (std::size_t i = 0; i < containers.size(); ++i) {
    const SwitcherInfo& container = containers[i];
    for (const ScreenVariant& variant : containerVariants(*container.element)) {
      // The pins start with those of the enclosing containers, so that a nested state is reached
      // through the outer children that hold it.
      ArtboardPin pin{container.pins};
      pin.pins.push_back({container.offset, variant.index});
      // With the id "/home", the third child of the second container gets "/home#sw1v2". The
      // variant counter runs on across containers, so variantIndex is unique within the screen,
      // while variant.index starts again at 0 in each container.
      specs.push_back({id + "#sw" + std::to_string(i) + "v" + std::to_string(variant.index), source, path,
                       label + " · " + routeBoardCaption(container) + " (" + variant.id + ")", routeIndex,
                       variantCounter++, std::move(pin)});
    }
  }
  return specs;
}

// Takes its arguments by value, since they are used again after waiting for files, when the
// caller's own may be gone.
base::Future<std::vector<ArtboardSpec>> buildRouteBoard(std::string source, std::string entryPath,
                                                        BoardFileReader reader, std::string projectRoot) {
  language::TovikRootElementPtr root;
  try {
    root = language::TovikElementParser::fromString(source, nullptr, nullptr, entryPath);
  } catch (const std::exception&) {
    co_return routeBoardEntryOnly(source, entryPath);
  }
  std::vector<ArtboardSpec> specs;
  // Without a builder, or without a route that can be read, specs stays empty and the fallback at
  // the end applies.
  if (language::TovikElementPtr builder = routeBoardFindByName(root, "AppMainBuilder")) {
    const std::string baseFolder = parentOf(entryPath);
    const std::string normalRoot = base::normalizePath(projectRoot);
    int routeCounter = 0;
    for (const language::TovikElementPtr& child : builder->childElements()) {
      if (child->name != "AppRoute") continue;
      const std::string routePath = routeBoardPositionalText(*child);
      if (routePath.empty()) continue;
      const std::string viewPath = routeViewPath(routePath);
      if (viewPath.empty()) continue;
      const std::string viewFile = absoluteFrom(viewPath + ".tovik", baseFolder);
      // A route never reads a document outside the project.
      if (base::relativePathInside(normalRoot, viewFile).empty()) continue;
      std::optional<std::string> text = co_await routeBoardReadQuietly(reader, viewFile);
      if (!text) continue;
      // The counter moves on only for files that were read, so skipped routes leave no gap in the
      // indices.
      std::vector<ArtboardSpec> route = screenArtboardSpecs(*text, routePath, routePath, viewFile, routeCounter++);
      specs.insert(specs.end(), route.begin(), route.end());
    }
  }
  if (specs.empty()) co_return routeBoardEntryOnly(source, entryPath);
  co_return specs;
}

std::vector<std::vector<ArtboardSpec>> layoutBoardRows(const std::vector<ArtboardSpec>& specs) {
  std::map<int, std::vector<ArtboardSpec>> groups;
  for (const ArtboardSpec& spec : specs) groups[spec.routeIndex].push_back(spec);
  for (auto& [index, group] : groups) {
    std::stable_sort(group.begin(), group.end(),
                     [](const ArtboardSpec& a, const ArtboardSpec& b) { return a.variantIndex < b.variantIndex; });
  }
  // Five screens give ceil(2.24) = 3 columns. Screens with variants count here too, though their
  // own rows ignore the limit. The minimum of 1 covers an empty list.
  const std::size_t columns =
      std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(groups.size())))));
  std::vector<std::vector<ArtboardSpec>> rows;
  std::vector<ArtboardSpec> open;
  for (auto& [index, group] : groups) {
    if (group.size() == 1) {
      open.push_back(group.front());
      if (open.size() >= columns) rows.push_back(std::exchange(open, {}));
      continue;
    }
    // The unfinished row is closed first, even when it is not full, so that the rows stay in route
    // order.
    if (!open.empty()) rows.push_back(std::exchange(open, {}));
    rows.push_back(group);
  }
  if (!open.empty()) rows.push_back(std::move(open));
  return rows;
}

// Two rows of 3 and 1 artboards at 400 by 800 give a width of 3 * 440 + 96 = 1416 and a height of
// 2 * 872 + 96 = 1840. No rows give 96 by 96.
BoardContentSize boardContentSize(const std::vector<std::vector<ArtboardSpec>>& rows, double deviceWidth,
                                  double deviceHeight) {
  double widest = 0;
  double height = 0;
  for (const auto& row : rows) {
    widest = std::max(widest, static_cast<double>(row.size()) * (deviceWidth + kBoardArtboardGap));
    height += deviceHeight + kBoardCaptionAllowance + kBoardRowGap;
  }
  return {widest + kBoardMargins, height + kBoardMargins};
}

}  // namespace tovik::editor
