#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::editor {

class EditorAppPrefs;

// The folder new projects are made in: the one the user chose, else the default one. It notes
// (and notifies) when the studio was refused permission to create it.
// survives-wait(this): one of the studio's services, made once at start-up and kept for its whole run.
class ProjectsDirectory : public quillon::ChangeNotifier {
 public:
  // None when the key-value storage is not available.
  using PreferencesSource = std::function<std::shared_ptr<EditorAppPrefs>()>;
  using DefaultFolderSource = std::function<::base::Future<std::string>()>;
  // Creates a folder with its parents; fails with base::FileError.
  using FolderCreator = std::function<::base::Future<void>(const std::string& path)>;
  using FolderPicker = std::function<::base::Future<std::optional<std::string>>()>;

  ProjectsDirectory(PreferencesSource preferences, DefaultFolderSource defaultFolder, FolderCreator createFolder,
                    FolderPicker pickFolder);

  // The chosen folder, else the default one.
  ::base::Future<std::string> base() const;
  // The folder after creating it; none when it cannot be created.
  ::base::Future<std::optional<std::string>> ensure();
  // Lets the user pick the folder; a cancelled dialog changes nothing.
  ::base::Future<void> choose();

  bool accessRefused() const { return accessRefused_; }

 private:
  void setAccessRefused_(bool refused);

  PreferencesSource preferences_;
  DefaultFolderSource defaultFolder_;
  FolderCreator createFolder_;
  FolderPicker pickFolder_;
  bool accessRefused_ = false;
};

}  // namespace tovik::editor
