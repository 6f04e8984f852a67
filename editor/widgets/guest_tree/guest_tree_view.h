#pragma once

#include <memory>

#include "quillon/views/stateful_view.h"

namespace tovik::editor {

class GuestInspectorBus;

// The element tree of the screen running in the guest preview, read from the shared bus: indented
// rows that collapse, follow the bus's selection and select with the mouse or the arrow keys. A
// selection highlights the element in the preview and becomes the bus's selected element.
class GuestTreeView : public quillon::StatefulView {
 public:
  static constexpr double kRowHeight = 22;
  static constexpr double kIndentStep = 14;
  static constexpr double kToggleWidth = 16;
  // Room for a name after the deepest row's indent and toggle.
  static constexpr double kNameRoom = 260;
  // The width assumed when the pane gives no bound.
  static constexpr double kUnboundedWidth = 280;

  explicit GuestTreeView(GuestInspectorBus& bus, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), bus(&bus) {}

  // Borrowed from the host, which outlives the view.
  GuestInspectorBus* bus;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "GuestTreeView"; }
};

}  // namespace tovik::editor
