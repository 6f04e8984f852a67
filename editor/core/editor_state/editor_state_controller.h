#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::analysis {
class AnalysisResult;
}

namespace tovik::editor {

class DirectoryScanner;

// The latest analysis of the active document, or null.
using AnalysisNotifier = quillon::ValueNotifier<std::shared_ptr<const analysis::AnalysisResult>>;

// Where the code editor meets the rest of the studio: the mounted code editor installs its seven
// host operations here and clears them when it goes; the shell, quick open, the right panel and
// the "EditorState" element call them through it.
class EditorStateController : public quillon::ChangeNotifier {
 public:
  // Asks the user for a folder; none when cancelled.
  using FolderPicker = std::function<base::Future<std::optional<std::string>>()>;
  using OpenFolderOperation = std::function<base::Future<void>(const std::string& folder)>;

  EditorStateController(FolderPicker pickDirectory, std::shared_ptr<AnalysisNotifier> analysis,
                        OpenFolderOperation openFolder);

  // "editor:close-tab" and "editor:open-folder"; false for every other text.
  bool handleAction(std::string_view action);
  void closeCurrentTab();
  // Picks a folder and opens it; a cancelled picker changes nothing and notifies nobody, and
  // neither does a folder picked after the controller has gone.
  base::Future<void> openFolder();
  void notifyFileRenamed(const std::string& oldPath, const std::string& newPath);
  void notifyFileDeleted(const std::string& path);

  // The code editor's operations, none until one is mounted below the provider.
  std::function<void()> closeTabRequest;
  std::function<void(const std::string& path)> onFileDeleted;
  std::function<void(const std::string& oldPath, const std::string& newPath)> onFileRenamed;
  std::function<void(const std::string& path, int oneBasedLine)> openFileAtLine;
  std::function<void(const std::string& path, const std::string& search)> revealInFile;
  std::function<void(int oneBasedLine)> goToLine;
  std::function<void(const std::string& command)> executeCommand;
  // Told the folder after the user picked one and it became the project root.
  std::function<void(const std::string& path)> onOpenedFolder;
  // What a code editor that goes calls, so that a later one starts from nothing.
  void clearEditorOperations();

  const std::shared_ptr<AnalysisNotifier>& analysis() const { return analysis_; }
  // The file tree's scanner once the tree reports it; borrowed from the tree.
  DirectoryScanner* directoryScanner = nullptr;

 private:
  FolderPicker pickDirectory_;
  std::shared_ptr<AnalysisNotifier> analysis_;
  OpenFolderOperation openFolder_;
  base::Lifetime alive_;
};

}  // namespace tovik::editor
