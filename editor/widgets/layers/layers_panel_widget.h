#pragma once

#include <memory>
#include <string>

#include "quillon/views/stateful_view.h"

namespace tovik::editor {

class EditSelectionController;

// The element tree of the artboard the canvas selection lies on, as flat rows indented by depth,
// the selected element marked. Clicking a row asks that artboard's overlay to select the element.
class LayersPanelWidget : public quillon::StatefulView {
 public:
  static constexpr double kRowHeight = 26;
  static constexpr double kIndentStep = 14;
  static constexpr double kInset = 12;

  LayersPanelWidget(EditSelectionController& selection, std::string emptyText, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), selection(&selection), emptyText(std::move(emptyText)) {}

  // Borrowed from the host, which outlives the view.
  EditSelectionController* selection;
  // Shown while nothing is published, in the interface language the host chose.
  std::string emptyText;

  // The left inset of a row at `depth`.
  static constexpr double rowInset(std::int64_t depth) {
    return static_cast<double>(depth) * kIndentStep + kInset;
  }

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "LayersPanelWidget"; }
};

}  // namespace tovik::editor
