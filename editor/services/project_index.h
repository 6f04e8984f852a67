#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "editor/core/project/editor_time.h"
#include "editor/services/project_index_entry.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::editor {

class LocalEditorFileSystem;

// A cloud project of the signed-in accounts, as the catalog lists it.
struct CloudProjectInfo {
  std::string id;
  std::string name;
  std::optional<std::string> slug;
};

// Every project the studio knows, kept in the user's "projects_index.json": those in the projects
// folder, the recent ones, those indexed before (kept as missing when they vanish) and cloud
// projects without a local copy. Every failure is absorbed; nothing reaches the user.
// survives-wait(this): the workspace services make it with themselves and keep it for the studio's whole run.
class ProjectIndex : public quillon::ChangeNotifier {
 public:
  struct Sources {
    // The recent project paths, newest first.
    std::function<std::vector<std::string>()> recentPaths;
    // The folder new projects go to.
    std::function<base::Future<std::string>()> projectsFolder;
    // The cloud-only projects; none leaves them out.
    std::function<base::Future<std::vector<CloudProjectInfo>>()> cloudProjects;
    // When the user last opened the project at a path.
    std::function<std::optional<EditorTime>(const std::string& path)> openedAt;
  };

  ProjectIndex(Sources sources, std::shared_ptr<LocalEditorFileSystem> fileSystem,
               std::string filePath = defaultFilePath());
  ~ProjectIndex() override;

  // "projects_index.json" in the user's ".tovik" folder.
  static std::string defaultFilePath();

  // Reads the stored file and makes its entries current, without notifying.
  const std::vector<ProjectIndexEntry>& load();
  // Rebuilds the entries, writes the file and notifies.
  base::Future<void> refresh();
  const std::vector<ProjectIndexEntry>& entries() const { return entries_; }
  const std::string& filePath() const { return filePath_; }

 private:
  std::vector<std::string> candidatePaths_(const std::string& projectsFolder,
                                           const std::vector<ProjectIndexEntry>& previous) const;
  ProjectIndexEntry entryFor_(const std::string& path, const ProjectIndexEntry* previous) const;
  ProjectIndexEntry readProject_(const std::string& path, const std::string& fingerprint) const;
  void write_() const;

  Sources sources_;
  std::shared_ptr<LocalEditorFileSystem> fileSystem_;
  std::string filePath_;
  std::vector<ProjectIndexEntry> entries_;
};

// The origin remote's URL in the folder's ".git/config" and the branch its HEAD names; none when
// there is no origin URL.
struct ProjectGitOrigin {
  std::string remote;
  std::optional<std::string> branch;
};
std::optional<ProjectGitOrigin> readProjectGitOrigin(const std::string& folder);

}  // namespace tovik::editor
