#pragma once

// The native preview toolbar's menus and its problems badge.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "quillon/views/view.h"

namespace tovik::project {
struct ProjectManifest;
struct TovikColors;
}  // namespace tovik::project

namespace tovik::editor {

// The value of the source menu's first item: the editor's active tab.
inline constexpr const char* kActiveTabSource = "__active_tab__";

// "Active tab", a divider, then each build configuration as "name  ·  target"; choosing one gives
// its name, or none for the active tab.
quillon::ViewRef previewSourceMenu(const project::ProjectManifest& manifest, const std::optional<std::string>& current,
                                   const std::string& activeTabLabel, const std::string& tooltip,
                                   const project::TovikColors& colors,
                                   std::function<void(const std::optional<std::string>&)> onChosen);

// The available language codes in upper case, the shown one current; choosing one gives its code.
quillon::ViewRef previewLocaleMenu(const std::vector<std::string>& codes, const std::string& shown,
                                   const std::string& tooltip, const project::TovikColors& colors,
                                   std::function<void(const std::string&)> onChosen);

// The error count and the warning count, each with its glyph and colour, on a badge tinted for the
// worse of the two; nothing when both are 0.
quillon::ViewRef previewIssuesBadge(int errors, int warnings, const std::string& tooltip,
                                    const project::TovikColors& colors, std::function<void()> onTap);

}  // namespace tovik::editor
