#pragma once

#include <memory>

#include "quillon/views/stateful_view.h"

namespace tovik::editor {

class GuestInspectorBus;

// The studio's own inspector of the app running in the guest preview, read from the shared bus:
// its document variables with editable values sent back to the running app, and its saved data
// (storage rows and record collections), read on demand, each collection with a clear button.
class GuestInspectorPanel : public quillon::StatefulView {
 public:
  // The saved-data rows scroll inside this height.
  static constexpr double kDataRowsMaxHeight = 160;

  explicit GuestInspectorPanel(GuestInspectorBus& bus, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), bus(&bus) {}

  // Borrowed from the host, which outlives the view.
  GuestInspectorBus* bus;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "GuestInspectorPanel"; }
};

}  // namespace tovik::editor
