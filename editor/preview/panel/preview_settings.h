#pragma once

#include <optional>
#include <string>

#include "editor/preview/panel/device_size_preset.h"

namespace tovik::editor {

class EditorProjectState;

// The preview's persisted choices: source, device, orientation, custom size, appearance, locale.
struct PreviewSettings {
  // A build configuration's name; none previews the active tab.
  std::optional<std::string> previewSource;
  DeviceSizePreset preset = presetByName(std::nullopt);
  bool landscape = false;
  double customWidth = 375;
  double customHeight = 667;
  std::string brightness = "dark";
  // None follows the system.
  std::optional<std::string> previewLocale;

  // The simulated device size: the preset's in its orientation, the custom one for Custom
  // (swapped in landscape), none for Responsive.
  std::optional<quillon::Size> effectiveSize() const;

  // The seven preview keys of the project's editor state.
  static PreviewSettings fromProjectState(const EditorProjectState& state);
  void writeTo(EditorProjectState& state) const;
};

}  // namespace tovik::editor
