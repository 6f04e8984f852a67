#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/plugin/recent_project_info.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "platform/client/account_model/project_list_item.h"
#include "product_ui/widgets/project_catalogue_order.h"
#include "quillon/views/element.h"

namespace quillon {
class TextEditingController;
}

namespace tovik::product_ui {

enum class ProjectViewMode { grid, list };
enum class ProjectVertical { ui, carousel };

// What the projects screen's native page shows; the screen owns it and rebuilds on each change.
struct ProjectsPageModel {
  bool catalogueMode = false;
  bool loading = false;
  // The catalogue's items unfiltered (catalogue mode) and the recent projects (recents mode).
  std::vector<platform::ProjectListItem> catalogue;
  std::vector<editor::RecentProjectInfo> recents;
  int count = 0;
  std::string workspaceName;
  std::string query;
  std::optional<ProjectVertical> kind;
  ProjectSortOrder sort = ProjectSortOrder::date;
  ProjectViewMode mode = ProjectViewMode::grid;
  bool dialogOpen = false;
  ProjectVertical dialogKind = ProjectVertical::ui;
  std::shared_ptr<quillon::TextEditingController> search;
  std::shared_ptr<quillon::TextEditingController> newName;
};

// What the page's controls do.
struct ProjectsPageActions {
  std::function<void()> openFromDisk, openDialog, closeDialog;
  std::function<void(std::optional<ProjectVertical>)> setKind;
  std::function<void(ProjectVertical)> setDialogKind;
  std::function<void(ProjectSortOrder)> setSort;
  std::function<void(ProjectViewMode)> setMode;
  std::function<void(const std::string&path)> open, remove;
  std::function<void(const platform::ProjectListItem&)> download;
};

// The native projects page: header with its count, toolbar, the catalogue or the recents, and the
// new-project dialog over them while it is open.
quillon::ViewRef projectsPage(quillon::BuildContext& context, const ProjectsPageModel& model,
                              const ProjectsPageActions& actions);

// The shown label of a sort order.
std::string projectSortLabel(ProjectSortOrder order, const editor_ui::EditorLocalizations& texts);

}  // namespace tovik::product_ui
