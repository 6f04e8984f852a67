#pragma once

// Renders one document in the studio's own process and reports, shortly after each render, the
// inspector tree of what it drew. Builds with a register of its own (lenient, tagging for the
// inspector) so nothing else the studio renders changes.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/core/preview/preview_node_records.h"
#include "editor/edit_canvas/switcher_pin.h"
#include "language/parser/tovik_element_parser.h"
#include "quillon/foundation/geometry.h"
#include "quillon/views/stateful_view.h"

namespace tovik::render {
class TovikRegister;
}

namespace tovik::editor {

using ArtboardTreeCallback = std::function<void(const std::vector<InspectorTreeNode>& tree, quillon::Size size)>;

class InProcessArtboard : public quillon::StatefulView {
 public:
  InProcessArtboard(std::string source, std::string path, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), source(std::move(source)), path(std::move(path)) {}

  std::optional<std::string> scopeKey;
  std::string source;
  std::optional<ArtboardPin> pin;
  // A change of either only collects the tree again.
  std::optional<std::string> brightness;
  std::optional<std::string> locale;
  std::string path;
  ArtboardTreeCallback onTree;
  // Without one the document is parsed at once and its imports are not loaded.
  std::optional<language::TovikImportLoader> importLoader;
  // The register to build with; a fresh artboard register when null.
  std::shared_ptr<render::TovikRegister> artboardRegister;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "InProcessArtboard"; }
};

// Milliseconds after a parse at which the tree is collected.
inline constexpr int kArtboardCollectDelaysMs[] = {0, 120, 300, 600, 1000, 1600};

}  // namespace tovik::editor
