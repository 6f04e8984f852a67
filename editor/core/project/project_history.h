#pragma once

#include <string>
#include <vector>

#include "editor/core/project/editor_time.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::editor {

struct ProjectHistoryEntry {
  // The project folder as it was opened.
  std::string path;
  EditorTime openedAt;

  bool operator==(const ProjectHistoryEntry&) const = default;
};

// The recently opened projects, newest first, kept in the user's "projects.json". A missing or
// broken file reads as an empty list; a failed write leaves the file as it was.
class ProjectHistory : public quillon::ChangeNotifier {
 public:
  explicit ProjectHistory(std::string filePath = defaultFilePath(), EditorClock clock = systemEditorTime);

  // "projects.json" in the user's ".tovik" folder.
  static std::string defaultFilePath();

  // Reads the file without telling listeners.
  std::vector<ProjectHistoryEntry> load();
  // Records `path` as opened now; "" changes nothing.
  void open(const std::string& path);
  void forget(const std::string& path);
  const std::vector<ProjectHistoryEntry>& entries() const { return entries_; }
  std::vector<std::string> paths() const;
  const std::string& filePath() const { return filePath_; }

 private:
  void write() const;

  std::string filePath_;
  EditorClock clock_;
  std::vector<ProjectHistoryEntry> entries_;
};

}  // namespace tovik::editor
