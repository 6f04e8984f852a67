/*
 * Holds the fixed table of devices for the preview and the functions that work on it: lookup by
 * name, cycling, menu building, fitting to a space and reading typed sizes. The table is built
 * once, and lookups and menu entries refer into it instead of copying. Its order matters: the
 * first row is the fallback, and menu groups come from neighbouring rows that share a category.
 */
#include "editor/preview/panel/device_size_preset.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "editor_ui/l10n/editor_localizations.h"

namespace tovik::editor {

std::optional<quillon::Size> DeviceSizePreset::getSize(bool landscape) const {
  if (!hasFixedSize()) return std::nullopt;
  return landscape ? quillon::Size{*height, *width} : quillon::Size{*width, *height};
}

std::string DeviceSizePreset::displayLabel() const {
  if (!hasFixedSize()) return isCustom ? "Custom" : "Responsive";
  return name + " (" + std::to_string(static_cast<long long>(std::llround(*width))) + "\u00d7" +
         std::to_string(static_cast<long long>(std::llround(*height))) + ")";
}

const std::vector<DeviceSizePreset>& devicePresets() {
  // Built on the first call and unchanged afterwards, so references and pointers to its elements
  // stay valid until the program ends. Keep rows of one category together: a category that returns
  // after another one would get a second header.
  static const std::vector<DeviceSizePreset> presets = {
      {"Responsive", std::nullopt, std::nullopt, std::nullopt, false},
      {"iPhone SE", 375, 667, "Телефоны", false},
      {"iPhone 15 Pro", 393, 852, "Телефоны", false},
      {"iPhone 15 Pro Max", 430, 932, "Телефоны", false},
      {"Android Phone", 360, 800, "Телефоны", false},
      {"iPad", 810, 1080, "Планшеты", false},
      {"Laptop", 1280, 800, "Десктоп", false},
      {"Desktop", 1440, 900, "Десктоп", false},
      {"Desktop HD", 1920, 1080, "Десктоп", false},
      {"TV Full HD", 1920, 1080, "ТВ", false},
      {"TV 4K", 3840, 2160, "ТВ", false},
      {"Custom", std::nullopt, std::nullopt, std::nullopt, true},
  };
  return presets;
}

const DeviceSizePreset& presetByName(const std::optional<std::string>& name) {
  const auto& presets = devicePresets();
  if (name) {
    for (const DeviceSizePreset& preset : presets)
      if (preset.name == *name) return preset;
  }
  return presets.front();
}

const DeviceSizePreset& nextDevicePreset(const DeviceSizePreset& current) {
  const auto& presets = devicePresets();
  // Minus one makes an unknown name land on index 0 below. Custom, at index 11 of 12, gives 12 %
  // 12 = 0 and wraps to the same place.
  int index = -1;
  for (std::size_t i = 0; i < presets.size(); ++i) {
    if (presets[i].name == current.name) {
      index = static_cast<int>(i);
      break;
    }
  }
  return presets[static_cast<std::size_t>(index + 1) % presets.size()];
}

std::string localizeDeviceCategory(const std::string& category, const editor_ui::EditorLocalizations& texts) {
  // The stored category is the Russian text of its header.
  static const auto stored = editor_ui::lookupEditorLocalizationsByName("ru");
  using Texts = editor_ui::EditorLocalizations;
  // One getter serves twice: called on the Russian texts it recognises the stored category, called
  // on `texts` it gives the translation. A category that matches none of the three is returned as
  // stored.
  for (std::string (Texts::*header)() const :
       {&Texts::deviceCategoryPhones, &Texts::deviceCategoryTablets, &Texts::deviceCategoryTv}) {
    if (category == ((*stored).*header)()) return (texts.*header)();
  }
  return category;
}

double fitDeviceScale(quillon::Size device, quillon::Size available) {
  // Written as a negated comparison so that NaN is caught along with zero and negative sides
  // before the division.
  if (!(device.width > 0) || !(device.height > 0)) return 1;
  // The tighter side decides: an 810 by 1080 device in a 405 by 810 space gives min(0.5, 0.75) =
  // 0.5.
  const double scale = std::min(available.width / device.width, available.height / device.height);
  return scale <= 1 ? scale : 1;
}

WebPreviewFitResult webPreviewFit(quillon::Size device, quillon::Size available) {
  const double scale = fitDeviceScale(device, available);
  // A device 1280 wide in 1279 pixels has a scale of about 0.9992 and is shown unscaled, one pixel
  // too wide; in 1270 pixels it gets about 0.992 and is scaled.
  if (scale >= 0.999) return {device, 1};
  return {{device.width * scale, device.height * scale}, scale};
}

std::string devicePresetLabel(const DeviceSizePreset& preset, const editor_ui::EditorLocalizations& texts) {
  if (preset.hasFixedSize()) return preset.displayLabel();
  return preset.isCustom ? texts.previewCustomSize() : texts.previewResponsive();
}

std::vector<DevicePresetMenuEntry> devicePresetMenuEntries(const DeviceSizePreset& current,
                                                           const editor_ui::EditorLocalizations& texts) {
  using Kind = DevicePresetMenuEntry::Kind;
  std::vector<DevicePresetMenuEntry> entries;
  std::optional<std::string> previous;
  for (const DeviceSizePreset& preset : devicePresets()) {
    // A new category opens a group: divider, then header. After Responsive comes a divider, the
    // phones header and four phones.
    if (preset.category && preset.category != previous) {
      if (!entries.empty()) entries.push_back({Kind::divider, {}, nullptr, false});
      entries.push_back({Kind::header, localizeDeviceCategory(*preset.category, texts), nullptr, false});
    } else if (!preset.category && previous) {
      // Leaving a category for a preset without one, as from TV 4K to Custom, needs a divider but
      // has no header to show.
      entries.push_back({Kind::divider, {}, nullptr, false});
    }
    // The loop variable is a reference, so this pointer leads into the static table and stays
    // valid after the call.
    entries.push_back({Kind::item, devicePresetLabel(preset, texts), &preset, preset.name == current.name});
    previous = preset.category;
  }
  return entries;
}

double customSizeFromText(const std::string& text, double current) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  // The whole text must be a number: "" leaves `end` at `begin`, "12px" stops at "p", and a digit
  // string too long for a double becomes infinite. These return `current`, which is not clamped
  // here.
  if (end == begin || *end != '\0' || !std::isfinite(value)) return current;
  return std::clamp(value, kCustomSizeMin, kCustomSizeMax);
}

}  // namespace tovik::editor
