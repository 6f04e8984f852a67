/*
 * Compares toolbar facts, finds them for views below the panel, and filters the markup's actions.
 * The comparison decides whether PreviewToolbarScope notifies its dependents.
 */
#include "editor/preview/panel/preview_toolbar_facts.h"

#include <array>

namespace tovik::editor {

// A new field has to be added here, or a change to it alone will not reach the toolbar.
bool PreviewToolbarFacts::operator==(const PreviewToolbarFacts& other) const {
  return source == other.source && preset == other.preset && landscape == other.landscape &&
         editMode == other.editMode && website == other.website && canToggleMode == other.canToggleMode &&
         canScreenshot == other.canScreenshot && canSelect == other.canSelect && capturing == other.capturing &&
         restarting == other.restarting && pickerActive == other.pickerActive && brightness == other.brightness &&
         locale == other.locale && locales == other.locales && canSetBrightness == other.canSetBrightness &&
         canSetLocale == other.canSetLocale;
}

const PreviewToolbarFacts* PreviewToolbarScope::of(quillon::BuildContext& context) {
  const auto* scope = context.dependOnInheritedViewOfExactType<PreviewToolbarScope>();
  // Points into the scope's view; copy the facts to keep them.
  return scope ? &scope->facts : nullptr;
}

bool handlePreviewToolbarAction(const std::string& action, const std::function<void(const std::string&)>& onAction) {
  static const std::array<const char*, 6> plain = {"screenshot", "select", "restart", "window", "browser", "issues"};
  static const std::array<const char*, 6> withArgument = {"source", "size", "orientation", "mode", "brightness",
                                                          "locale"};
  if (action.rfind("preview:", 0) != 0) return false;
  // Eight is the length of "preview:".
  const std::string rest = action.substr(8);
  bool known = false;
  // Plain verbs must match the whole rest, so "restart:x" fails.
  for (const char* verb : plain) known = known || rest == verb;
  const std::size_t colon = rest.find(':');
  if (!known && colon != std::string::npos && colon > 0) {
    // The text before the first colon must equal a verb: "size:Custom" passes, "sizes:Custom" and
    // a bare "size" do not. The argument itself is not checked.
    for (const char* verb : withArgument) known = known || rest.compare(0, colon, verb) == 0;
  }
  if (!known) return false;
  // A known action returns true even without a callback.
  if (onAction) onAction(action);
  return true;
}

}  // namespace tovik::editor
