#pragma once

#include <string>

#include "base/async/future.h"
#include "editor/services/project_commands.h"

namespace quillon {
class Element;
}

namespace tovik::editor {

class ProjectTemplateRepository;

// The new project's name in a folder: the path's last non-empty segment, "app" without one.
std::string templateProjectName(const std::string& folder);

// The modal list of the built-in templates for a folder without a project; choosing one writes
// its project into the folder. True when a project was made; false when closed or dismissed.
// The repository outlives the dialog.
base::Future<bool> showTemplatePicker(const quillon::Element& context, ProjectCommands commands,
                                      std::string folder, ProjectTemplateRepository& repository);

}  // namespace tovik::editor
