#pragma once

#include <optional>
#include <string>
#include <vector>

#include "quillon/foundation/geometry.h"

namespace tovik::editor_ui {
class EditorLocalizations;
}

namespace tovik::editor {

// A device the preview can simulate. The name is its identity: presets are looked up, compared
// and persisted by name.
struct DeviceSizePreset {
  std::string name;
  // Portrait size; none for Responsive and Custom.
  std::optional<double> width;
  std::optional<double> height;
  // Menu group, a Russian word; none for Responsive and Custom.
  std::optional<std::string> category;
  bool isCustom = false;

  // Width by height in portrait, height by width in landscape; none without a fixed size.
  std::optional<quillon::Size> getSize(bool landscape) const;
  // "Responsive", "Custom", or the name with its size, as "iPhone SE (375×667)".
  std::string displayLabel() const;
  bool hasFixedSize() const { return width.has_value() && height.has_value(); }
  bool isResponsive() const { return !hasFixedSize() && !isCustom; }

  bool operator==(const DeviceSizePreset& other) const { return name == other.name; }
};

// The twelve presets in menu, cycling and publishing order.
const std::vector<DeviceSizePreset>& devicePresets();

// The first preset of that name; Responsive for none or an unknown name.
const DeviceSizePreset& presetByName(const std::optional<std::string>& name);

// The preset after `current` in the list, wrapping; Responsive for a name not in the list.
const DeviceSizePreset& nextDevicePreset(const DeviceSizePreset& current);

// The category as the menu header shows it: English names with English texts, except "Десктоп".
std::string localizeDeviceCategory(const std::string& category, const editor_ui::EditorLocalizations& texts);

// The scale at which a device fits the available space; never above 1, and 1 for an empty device.
double fitDeviceScale(quillon::Size device, quillon::Size available);

struct WebPreviewFitResult {
  quillon::Size size;
  double scale = 1;
};
// The device's size on screen and its scale; a fit of 0.999 or more keeps the device size.
WebPreviewFitResult webPreviewFit(quillon::Size device, quillon::Size available);

// One entry of the preset menu, in order.
struct DevicePresetMenuEntry {
  enum class Kind { divider, header, item };
  Kind kind = Kind::item;
  // The localised category for a header, the display label for an item.
  std::string label;
  // For an item: its preset and whether it is the current one.
  const DeviceSizePreset* preset = nullptr;
  bool checked = false;
};
// How the menu and the chat name a preset: the words of the language for Responsive and Custom,
// `displayLabel` ("iPhone SE (375×667)") for the others.
std::string devicePresetLabel(const DeviceSizePreset& preset, const editor_ui::EditorLocalizations& texts);

std::vector<DevicePresetMenuEntry> devicePresetMenuEntries(const DeviceSizePreset& current,
                                                           const editor_ui::EditorLocalizations& texts);

// Custom sizes are kept between 100 and 7680 logical pixels.
inline constexpr double kCustomSizeMin = 100;
inline constexpr double kCustomSizeMax = 7680;

// A typed custom dimension: the text read as a number and clamped, or `current` when it is not one.
double customSizeFromText(const std::string& text, double current);

}  // namespace tovik::editor
