#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "editor/plugin/recent_project_info.h"
#include "platform/client/account_model/project_list_item.h"
#include "product_ui/palette/command_palette.h"
#include "product_ui/screens/shown_context.h"
#include "quillon/views/element.h"

namespace tovik::platform {
class WorkspaceController;
}

namespace tovik::product_ui {

// What the projects screen works with. With a catalogue loader it lists the catalogue (with
// `loadMarkup`, through "chrome/projects"); without one the recent projects on the native page.
struct ProjectsScreenInputs {
  std::function<std::vector<editor::RecentProjectInfo>()> recentProjects;
  std::function<void(const std::string& path)> openProject;
  std::function<void(const std::string& path)> removeProject;
  std::function<void(ShownContext asker)> openFromDisk;
  std::function<base::Future<std::vector<platform::ProjectListItem>>()> loadProjectCatalog;
  // Downloads a cloud-only project in the background; absent where there is none.
  std::function<void(const platform::ProjectListItem&)> downloadProject;
  platform::WorkspaceController* workspaces = nullptr;
  MarkupLoader loadMarkup;
};

// The document's actions, tested in this order: "open-from-disk" (the whole string),
// "open-project:", "remove-project:", "download-project:" (the first catalogue item of that cloud
// id, from a load of its own). Anything else is not this screen's.
bool handleProjectsAction(const std::string& action, const ProjectsScreenInputs& inputs,
                          const std::function<void()>& openFromDisk);

quillon::ViewRef projectsScreen(const ProjectsScreenInputs& inputs);

}  // namespace tovik::product_ui
