#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "editor_ui/design_system/brand_kit_view.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::project {
struct ScaffoldPlan;
}

namespace tovik::editor {

class BrandKitRepository;
class LocalEditorFileSystem;
struct LibraryBrandKit;

// The design page's kit menu over the library and the open project: lists the kits, applies,
// detaches and refreshes one through the brand kit service, then reloads the project and its
// theme sources so the page and the preview show the change.
// survives-wait(this): one of the studio's services, made once at start-up and kept for its whole run.
class StudioBrandKits {
 public:
  struct Wiring {
    std::shared_ptr<LocalEditorFileSystem> files;
    std::function<std::optional<std::string>()> projectRoot;
    // The uid of the kit the open project's manifest names.
    std::function<std::optional<std::string>()> appliedUid;
    std::function<std::string()> defaultProjectsFolder;
    // Writes a new kit's scaffold into its folder as project creation does.
    std::function<base::Future<void>(project::ScaffoldPlan plan, std::string folder)> createKitProject;
    // Reloads the project and its theme sources after the kit's files changed.
    std::function<base::Future<void>()> reloadProject;
  };

  explicit StudioBrandKits(Wiring wiring);
  ~StudioBrandKits();

  BrandKitRepository& repository() { return *repository_; }
  // Notified after the library changed outside the kit screens (an agent created a kit), so that
  // the kit lists shown load again.
  quillon::ChangeNotifier& changes() { return changes_; }
  [[nodiscard]] base::Future<std::vector<editor_ui::BrandKitOption>> options() const;
  [[nodiscard]] base::Future<std::optional<std::string>> appliedKitName() const;
  [[nodiscard]] base::Future<void> apply(std::string uid);
  [[nodiscard]] base::Future<void> detach();
  [[nodiscard]] base::Future<void> refresh();
  [[nodiscard]] base::Future<bool> isStale() const;

 private:
  base::Future<std::optional<LibraryBrandKit>> libraryKit_(std::optional<std::string> uid) const;

  Wiring wiring_;
  std::unique_ptr<BrandKitRepository> repository_;
  quillon::ChangeNotifier changes_;
};

}  // namespace tovik::editor
