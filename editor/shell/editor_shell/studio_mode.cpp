/*
 * Relates modes, right-hand tabs and bottom panes to one another and to text, without any state.
 * rightTabsOf is the one list of a mode's tabs: rightTabBelongsTo searches it, and
 * defaultRightTabOf must name a member of it.
 */
#include "editor/shell/editor_shell/studio_mode.h"

#include <algorithm>

namespace tovik::editor {

// Not interchangeable with studioModeName: dev gives "dev" here and "developer" there.
std::string studioModeStoredText(StudioMode mode) { return mode == StudioMode::design ? "design" : "dev"; }

std::string studioModeName(StudioMode mode) { return mode == StudioMode::design ? "designer" : "developer"; }

std::vector<RightTab> rightTabsOf(StudioMode mode) {
  if (mode == StudioMode::design) return {RightTab::layers, RightTab::properties, RightTab::designSystem};
  return {RightTab::code};
}

RightTab defaultRightTabOf(StudioMode mode) { return mode == StudioMode::design ? RightTab::properties : RightTab::code; }

bool rightTabBelongsTo(RightTab tab, StudioMode mode) {
  const std::vector<RightTab> tabs = rightTabsOf(mode);
  return std::find(tabs.begin(), tabs.end(), tab) != tabs.end();
}

std::string studioBottomPaneName(StudioBottomPane pane) {
  switch (pane) {
    case StudioBottomPane::none: return "none";
    case StudioBottomPane::problems: return "problems";
    case StudioBottomPane::findInFiles: return "findInFiles";
    case StudioBottomPane::terminal: return "terminal";
    case StudioBottomPane::outline: return "outline";
  }
  // Reached only by a value outside the enum. Without a default case, compilers can warn about a
  // pane that was forgotten.
  return "none";
}

StudioMode otherStudioMode(StudioMode mode) { return mode == StudioMode::design ? StudioMode::dev : StudioMode::design; }

}  // namespace tovik::editor
