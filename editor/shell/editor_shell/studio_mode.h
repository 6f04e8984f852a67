#pragma once

#include <string>
#include <vector>

namespace tovik::editor {

// The studio shell's two modes, in this order.
enum class StudioMode { design, dev };

// The right panel's tabs; the order is the panel's page index.
enum class RightTab { layers, properties, code, git, designSystem };
inline constexpr int kRightTabCount = 5;

// What the pane under the code editor shows, if anything.
enum class StudioBottomPane { none, problems, findInFiles, terminal, outline };
// "none", "problems", "findInFiles", "terminal" or "outline".
std::string studioBottomPaneName(StudioBottomPane pane);

// "design" or "dev", as stored in the project's editor state.
std::string studioModeStoredText(StudioMode mode);
// "designer" or "developer", as published to markup.
std::string studioModeName(StudioMode mode);
std::vector<RightTab> rightTabsOf(StudioMode mode);
RightTab defaultRightTabOf(StudioMode mode);
bool rightTabBelongsTo(RightTab tab, StudioMode mode);
StudioMode otherStudioMode(StudioMode mode);

}  // namespace tovik::editor
