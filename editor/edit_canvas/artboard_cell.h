#pragma once

// One artboard on the design board: its caption, and its document rendered at the device size
// in a framed box, with the edit layer over it once the artboard has reported its tree.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/core/preview/preview_node_records.h"
#include "editor/edit_canvas/artboard_entry.h"
#include "editor/edit_canvas/route_board.h"
#include "quillon/foundation/geometry.h"
#include "quillon/views/stateful_view.h"

namespace tovik::render {
class TovikRegister;
}

namespace tovik::editor {

// (artboard id, its inspector tree, its size, its size again) → the layer over that artboard.
using ArtboardOverlayBuilder =
    std::function<quillon::ViewRef(const std::string& artboardId, const std::vector<InspectorTreeNode>& tree,
                                   quillon::Size size, quillon::Size reportedSize)>;

class ArtboardCell : public quillon::StatefulView {
 public:
  // Keyed by the artboard id, so a cell keeps its state while its artboard stays on the board.
  explicit ArtboardCell(ArtboardSpec spec);

  ArtboardSpec spec;
  // Shown in place of the artboard's own document text (an uncommitted or just-written text).
  std::optional<std::string> sourceOverride;
  quillon::Size deviceSize{393, 852};
  std::string brightness = "light";
  std::optional<std::string> locale;
  std::optional<std::string> scopeKey;
  BoardFileReader readFile;
  std::string projectRoot;
  ArtboardOverlayBuilder overlayBuilder;
  // Shared by the board's artboards; each builds a register of its own when null.
  std::shared_ptr<render::TovikRegister> artboardRegister;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "ArtboardCell"; }
};

class ArtboardCellState : public quillon::StateOf<ArtboardCell> {
 public:
  quillon::ViewRef build(quillon::BuildContext& context) override;

  // The last tree the artboard reported, and its size; none before the first report.
  [[nodiscard]] const std::optional<std::vector<InspectorTreeNode>>& tree() const { return tree_; }
  [[nodiscard]] const std::optional<quillon::Size>& treeSize() const { return treeSize_; }

 private:
  void onTree(const std::vector<InspectorTreeNode>& tree, quillon::Size size);
  quillon::ViewRef buildFrame(quillon::BuildContext& context);

  std::optional<std::vector<InspectorTreeNode>> tree_;
  std::optional<quillon::Size> treeSize_;
};

// The folder part of a path: before its last "/", empty when there is none or only a leading one.
std::string artboardDirname(const std::string& path);

}  // namespace tovik::editor
