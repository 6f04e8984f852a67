#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/plugin/recent_project_info.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::render {
class TovikStorageInterface;
}
namespace tovik::editor {
class KeymapController;
}

namespace tovik::product_ui {

using ProjectListReader = std::function<std::vector<editor::RecentProjectInfo>()>;

// The product window's appearance ("light", "dark" or "system", stored under "editorThemeMode")
// and its recent and known projects.
class AiShellController : public quillon::ChangeNotifier {
 public:
  static constexpr const char* kStorageKey = "editorThemeMode";

  // Without storage the choice lasts as long as the process. `osIsDark` answers the system's
  // appearance now.
  AiShellController(std::shared_ptr<editor::KeymapController> keymap, ProjectListReader knownProjects,
                    ProjectListReader recentProjects, std::shared_ptr<render::TovikStorageInterface> storage,
                    std::function<bool()> osIsDark);

  editor::KeymapController& keymap() const { return *keymap_; }
  const std::shared_ptr<editor::KeymapController>& keymapShared() const { return keymap_; }

  // Read once from storage, then kept; anything but the three modes reads as "dark".
  std::string themeMode();
  bool isDarkTheme();
  void setThemeMode(const std::string& mode);
  // Always leaves an explicit mode, opposite to what is shown.
  void toggleTheme();
  // Re-themes only in "system".
  void systemBrightnessChanged();
  // Puts the studio interface's theme controller into the mode shown, "system" resolved here.
  void applyToChromeAmbient();

  std::vector<editor::RecentProjectInfo> recentProjects() const;
  int recentProjectCount() const { return static_cast<int>(recentProjects().size()); }
  std::vector<editor::RecentProjectInfo> knownProjects() const;
  void refreshRecents() { notifyListeners(); }

 private:
  std::shared_ptr<editor::KeymapController> keymap_;
  ProjectListReader knownProjects_;
  ProjectListReader recentProjects_;
  std::shared_ptr<render::TovikStorageInterface> storage_;
  std::function<bool()> osIsDark_;
  std::optional<std::string> mode_;
};

}  // namespace tovik::product_ui
