#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tovik::editor_ui {
class EditorLocalizations;
}

namespace tovik::editor {

class ProjectBuildsSession;

// What the builds window does for the verbs the session cannot do itself.
struct ProjectBuildsCallbacks {
  std::function<void()> onClose;
  std::function<void(const std::string& taskId)> onDownload;
  std::function<void()> onLink;
  std::function<void()> onPay;
  // Shows a saved file in the file manager; the desktop's by default.
  std::function<void(const std::string& path)> reveal;
};

// Carries out a "builds:" action of the builds document; false for any other text or verb.
// Asynchronous effects are started, not awaited.
bool handleProjectBuildsAction(ProjectBuildsSession& session,
                               std::shared_ptr<const editor_ui::EditorLocalizations> localizations,
                               const std::string& action, const ProjectBuildsCallbacks& callbacks);

}  // namespace tovik::editor
