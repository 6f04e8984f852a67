/*
 * Works out the simulated screen size and copies the preview's choices between PreviewSettings and
 * the project's editor state. fromProjectState and writeTo mirror each other, so a new persisted
 * choice needs a line in both.
 */
#include "editor/preview/panel/preview_settings.h"

#include "editor/core/project/editor_project_state.h"

namespace tovik::editor {

std::optional<quillon::Size> PreviewSettings::effectiveSize() const {
  if (!preset.isCustom) return preset.getSize(landscape);
  // The stored custom size is never turned itself: 375 by 667 comes back as 667 by 375 in
  // landscape.
  return landscape ? quillon::Size{customHeight, customWidth} : quillon::Size{customWidth, customHeight};
}

PreviewSettings PreviewSettings::fromProjectState(const EditorProjectState& state) {
  PreviewSettings settings;
  settings.previewSource = state.previewSource;
  settings.preset = presetByName(state.previewPreset);
  settings.landscape = state.previewLandscape;
  // Repeats the struct's own defaults; keep the two pairs in step.
  settings.customWidth = state.previewCustomWidth.value_or(375);
  settings.customHeight = state.previewCustomHeight.value_or(667);
  settings.brightness = state.previewBrightness;
  settings.previewLocale = state.previewLocale;
  return settings;
}

void PreviewSettings::writeTo(EditorProjectState& state) const {
  state.previewSource = previewSource;
  // Only the name is kept; presetByName finds the preset again on load.
  state.previewPreset = preset.name;
  state.previewLandscape = landscape;
  state.previewBrightness = brightness;
  state.previewLocale = previewLocale;
  state.previewCustomWidth = customWidth;
  state.previewCustomHeight = customHeight;
}

}  // namespace tovik::editor
