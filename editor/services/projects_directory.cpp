/*
 * Resolves the folder for new projects, creates it on demand and stores the user's pick, reaching
 * everything outside through four injected functions. ensure() starts from base() and turns the
 * outcome of the creation into the refusal flag, which a completed choose() also clears. Listeners
 * hear from ensure() when the flag changes and from choose() once a pick has been stored.
 */
#include "editor/services/projects_directory.h"

#include <cerrno>

#include "base/files/file_error.h"
#include "editor/services/editor_app_prefs.h"

namespace tovik::editor {

ProjectsDirectory::ProjectsDirectory(PreferencesSource preferences, DefaultFolderSource defaultFolder,
                                     FolderCreator createFolder, FolderPicker pickFolder)
    : preferences_(std::move(preferences)),
      defaultFolder_(std::move(defaultFolder)),
      createFolder_(std::move(createFolder)),
      pickFolder_(std::move(pickFolder)) {}

::base::Future<std::string> ProjectsDirectory::base() const {
  std::string chosen;
  // An unset source function and one that returns null are treated alike: the default folder is
  // used.
  if (const std::shared_ptr<EditorAppPrefs> preferences = preferences_ ? preferences_() : nullptr) {
    ::base::Future<std::string> stored = preferences->projectsBaseDir();
    chosen = co_await stored;
  }
  if (!chosen.empty()) co_return chosen;
  ::base::Future<std::string> fallback = defaultFolder_();
  co_return co_await fallback;
}

::base::Future<std::optional<std::string>> ProjectsDirectory::ensure() {
  ::base::Future<std::string> located = base();
  const std::string folder = co_await located;
  try {
    ::base::Future<void> created = createFolder_(folder);
    co_await created;
  } catch (const ::base::FileError& error) {
    // Only a permission error raises the flag; another failure, such as a full disk (ENOSPC),
    // returns none and leaves the flag as it was.
    if (error.errorNumber() == EACCES || error.errorNumber() == EPERM) setAccessRefused_(true);
    co_return std::nullopt;
  } catch (...) {
    co_return std::nullopt;
  }
  setAccessRefused_(false);
  co_return folder;
}

::base::Future<void> ProjectsDirectory::choose() {
  ::base::Future<std::optional<std::string>> picked = pickFolder_();
  const std::optional<std::string> folder = co_await picked;
  if (!folder || folder->empty()) co_return;
  if (const std::shared_ptr<EditorAppPrefs> preferences = preferences_ ? preferences_() : nullptr) {
    ::base::Future<void> stored = preferences->setProjectsBaseDir(*folder);
    co_await stored;
  }
  // The user's own pick is trusted again, and listeners hear so even when nothing was refused.
  accessRefused_ = false;
  notifyListeners();
}

void ProjectsDirectory::setAccessRefused_(bool refused) {
  // Repeated ensure() calls with the same outcome notify once, at the change.
  if (accessRefused_ == refused) return;
  accessRefused_ = refused;
  notifyListeners();
}

}  // namespace tovik::editor
