#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "editor/plugin/recent_project_info.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "platform/client/account_model/project_list_item.h"
#include "quillon/views/stateless_view.h"

namespace tovik::product_ui {

// The cover's gradient of a project path: a stable pick among six pairs, from the top left to the
// bottom right.
std::pair<std::uint32_t, std::uint32_t> recentProjectCover(const std::string& path);

// The row's second line: the workspace when one is given, else "Updated " and the day, month and
// year without leading zeros, else the path.
std::string recentProjectDetail(const editor::RecentProjectInfo& project,
                                const std::optional<std::string>& workspaceName,
                                const editor_ui::EditorLocalizations& texts);

// The day, month and year of a time in UTC without leading zeros ("5.3.2025").
std::string projectDateText(std::chrono::system_clock::time_point time);

// The small badge of a catalogue state: its glyph and label on the state's colours.
quillon::ViewRef projectStateBadge(platform::ProjectListItemState state,
                                   const editor_ui::EditorLocalizations& texts, const std::string& key,
                                   quillon::BuildContext& context);

// One recent project as a wide card: the cover, the name with its state badge, the detail line and
// a remove button; a tap elsewhere opens the project. Texts follow the localisations in force.
class RecentProjectRow : public quillon::StatelessView {
 public:
  RecentProjectRow(editor::RecentProjectInfo project, std::function<void(const std::string&)> open,
                   std::function<void(const std::string&)> remove,
                   std::optional<platform::ProjectListItemState> state = std::nullopt,
                   std::optional<std::string> subtitle = std::nullopt,
                   std::string keyPrefix = "recentProject");
  quillon::ViewRef build(quillon::BuildContext& context) const override;

  editor::RecentProjectInfo project;
  std::function<void(const std::string&)> open, remove;
  std::optional<platform::ProjectListItemState> state;
  std::optional<std::string> subtitle;
  // Keys: prefix + "-" + path for the row, prefix + "Remove-" + path for its button.
  std::string keyPrefix;
  double thumbnailWidth = 96, thumbnailHeight = 60;
};

}  // namespace tovik::product_ui
