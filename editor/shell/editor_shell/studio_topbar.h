#pragma once

#include <functional>
#include <optional>
#include <string>

#include "quillon/views/stateless_view.h"

namespace tovik::editor {

class EditorProjectState;
class ProjectService;

// The native top bar: back, the project title with its kind badge and the saved badge on the
// left; skills, version history, Git, share and export on the right. Its buttons carry the keys
// "topbar-back", "topbar-skills", "topbar-history", "topbar-git", "topbar-share" and
// "topbar-export".
class StudioTopbar : public quillon::StatelessView {
 public:
  StudioTopbar(EditorProjectState& projectState, const ProjectService* projectService, quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)), projectState(projectState), projectService(projectService) {}
  EditorProjectState& projectState;
  const ProjectService* projectService;
  std::function<void()> onBack;
  std::function<void()> onSkills;
  std::function<void()> onVersionHistory;
  std::function<void()> onGit;
  std::function<void()> onShare;
  std::function<void()> onExport;
  // The cloud corner, first on the right; none takes no room.
  quillon::ViewRef platformSection;
  // The product's logo after the way back; none shows the product's name.
  quillon::ViewRef logo;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
};

// The badge text of a build configuration kind: "UI" for apps, "Web" for websites, any other
// kind upper-cased; a non-empty synced revision label follows after " · ".
std::string studioKindBadgeText(const std::string& kind, const std::string& revisionLabel = "");
// The last segment of the project path, or none for no project.
std::optional<std::string> studioProjectTitle(const std::optional<std::string>& projectPath);

}  // namespace tovik::editor
