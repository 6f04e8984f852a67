#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/async/lifetime.h"

namespace tovik::editor {

class EditorDocument;
class OpenFileState;
class SemanticTokensService;

// The code editor's open files by path, the active one, and a scratch state without a path
// that stands in while no file is active. Nothing typed is lost when a file closes: a file
// whose last write failed stays open (reported), and at shutdown its text goes to a
// recovery file.
class OpenDocuments {
 public:
  using DocumentFactory = std::function<std::shared_ptr<EditorDocument>()>;
  using StatePtr = std::shared_ptr<OpenFileState>;

  struct Options {
    std::shared_ptr<const SemanticTokensService> tokens;
    // Where unsaved buffers go at shutdown; empty: "~/.tovik/recovery".
    std::string recoveryFolder;
    // Told the path of a file kept open because its last write failed.
    std::function<void(const std::string& path)> onKeptUnsaved;
    // One line per noteworthy event (a recovery file written); standard error when empty.
    std::function<void(const std::string& line)> log;
  };

  OpenDocuments(DocumentFactory createDocument, Options options);
  ~OpenDocuments();
  OpenDocuments(const OpenDocuments&) = delete;
  OpenDocuments& operator=(const OpenDocuments&) = delete;

  const StatePtr& active() const;
  const StatePtr& scratch() const { return scratch_; }
  const std::optional<std::string>& activePath() const { return activePath_; }
  // The open states in the order they were opened.
  std::vector<StatePtr> openFiles() const;
  StatePtr stateOf(const std::string& path) const;

  base::Future<StatePtr> activate(std::string path);
  base::Future<void> retain(std::vector<std::string> paths);
  base::Future<void> deactivate();
  void rename(const std::string& oldPath, const std::string& newPath);
  // Drops a file's entry without writing it (its file was deleted); nothing when not open.
  void discard(const std::string& path);
  base::Future<void> flushAll();
  // Before the process ends: every dirty file is written, and what cannot be written (a failed
  // write, another program's change still unanswered) goes to a recovery file. Nothing closes.
  base::Future<void> saveForExit();
  base::Future<void> reconcileAll();
  base::Future<void> disposeAll();

 private:
  static base::Future<StatePtr> activateSteps(OpenDocuments* self, std::string path);
  base::Future<StatePtr> load(const std::string& path);
  base::Future<StatePtr> loadOnce(std::string path);
  static base::Future<void> leave(StatePtr state);
  void insertOpen(const std::string& path, StatePtr state);
  void eraseOpen(const std::string& path);
  std::string writeRecoveryFile(const OpenFileState& state);
  void logLine(const std::string& line) const;

  DocumentFactory createDocument_;
  Options options_;
  StatePtr scratch_;
  std::vector<std::pair<std::string, StatePtr>> openFiles_;
  std::map<std::string, base::Future<StatePtr>> loads_;
  std::optional<std::string> activePath_;
  // Its coroutines go on after their waits only while it lives: the editor may close meanwhile.
  base::Lifetime alive_;
};

}  // namespace tovik::editor
