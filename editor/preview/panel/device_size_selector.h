#pragma once

#include <functional>
#include <memory>

#include "editor/preview/panel/device_size_preset.h"
#include "quillon/views/stateless_view.h"

namespace tovik::editor {

// The preset dropdown with its cycle button and, for a preset of fixed size, the orientation
// toggle.
class DeviceSizeSelector : public quillon::StatelessView {
 public:
  DeviceSizeSelector(DeviceSizePreset preset, bool landscape, quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)), preset(std::move(preset)), landscape(landscape) {}

  DeviceSizePreset preset;
  bool landscape;
  std::function<void(const DeviceSizePreset&)> onPresetChanged;
  std::function<void(bool)> onLandscapeChanged;

  quillon::ViewRef build(quillon::BuildContext& context) const override;
  std::string typeName() const override { return "DeviceSizeSelector"; }
};

}  // namespace tovik::editor
