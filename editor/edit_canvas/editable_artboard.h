#pragma once

// One artboard with its layout overlay on top: the overlay follows the trees the artboard
// reports and scales from the artboard's own size to the size it is shown at.

#include <memory>
#include <string>

#include "editor/edit_canvas/in_process_artboard.h"
#include "editor/edit_canvas/layout_overlay.h"

namespace tovik::editor {

class EditSelectionController;

class EditableArtboard : public quillon::StatefulView {
 public:
  // `scopeId`: the artboard's id on the board. `selection` is borrowed and may be null.
  EditableArtboard(std::shared_ptr<const InProcessArtboard> artboard, std::string scopeId,
                   LayoutOverlayOperations operations, EditSelectionController* selection,
                   quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)),
        artboard(std::move(artboard)),
        scopeId(std::move(scopeId)),
        operations(std::move(operations)),
        selection(selection) {}

  std::shared_ptr<const InProcessArtboard> artboard;
  std::string scopeId;
  LayoutOverlayOperations operations;
  EditSelectionController* selection;
  std::optional<std::string> highlightId;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "EditableArtboard"; }
};

}  // namespace tovik::editor
