#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/core/project/editor_time.h"
#include "editor/core/project/home_session_entry.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::editor {

// The home screen's chat sessions, newest first: the registry "sessions.json" and one working
// folder per session under the user's ".tovik/home". File failures are ignored.
class HomeSessionStore : public quillon::ChangeNotifier {
 public:
  static constexpr std::size_t kReplyLimit = 200;

  explicit HomeSessionStore(std::string root = defaultRoot(), EditorClock clock = systemEditorTime);

  static std::string defaultRoot();
  // "h_" followed by lower-case letters and digits: the only ids whose folders are deleted.
  static bool isSessionId(const std::string& id);
  // The reply as stored: white space runs made one space, trimmed, long ones cut with "…".
  static std::string shortenedReply(const std::string& text);

  std::vector<HomeSessionEntry> load();
  const std::vector<HomeSessionEntry>& entries() const { return entries_; }
  std::optional<HomeSessionEntry> entry(const std::string& id) const;

  std::string create(const std::optional<std::string>& backendId, const std::string& prompt);
  void attachProject(const std::string& id, const std::string& projectPath);
  void touch(const std::string& id);
  void noteReply(const std::string& id, const std::string& text);
  void releaseDir(const std::string& id);
  // The folder's resolved path before it was deleted, or none.
  std::optional<std::string> deleteSession(const std::string& id);

  std::string workingDirOf(const std::string& id) const;
  std::string dirOf(const std::string& id) const;
  std::string draftDir() const;
  std::string registryFile() const;
  const std::string& root() const { return root_; }

 private:
  // Replaces the entry of `id` through `change`; false when there is none.
  template <class F>
  bool replaceEntry(const std::string& id, F change);
  void commit(bool sort);
  void write() const;
  // Deletes the session's folder when the id is one the store makes.
  bool deleteSessionFolder(const std::string& id) const;

  std::string root_;
  EditorClock clock_;
  std::vector<HomeSessionEntry> entries_;
};

}  // namespace tovik::editor
