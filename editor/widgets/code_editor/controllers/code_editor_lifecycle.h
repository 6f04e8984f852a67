#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::editor {

class CodeEditorWidgetState;
class EditorProjectState;
class EditorTabsController;
class LocalEditorFileSystem;
class OpenDocuments;
class OpenFileState;

// What the lifecycle works on; the view's hooks may be empty.
struct CodeEditorLifecycleContext {
  EditorTabsController* tabs = nullptr;
  OpenDocuments* openDocuments = nullptr;
  CodeEditorWidgetState* editor = nullptr;
  EditorProjectState* projectState = nullptr;
  LocalEditorFileSystem* fileSystem = nullptr;
  // The active tab's path after every tab change; "" with none.
  std::function<void(const std::string&)> onActiveFileChanged;
  std::function<void()> notifyEditorChanged;
  // The text area's vertical offset while its scroll view is attached.
  std::function<std::optional<double>()> scrollOffset;
  std::function<double()> lineHeight;
  std::function<void()> rebuild;
};

// The editor's life around its tabs: restoring them from the project's editor state (with the
// tab listener off), switching documents on every tab change (one tracked switch that loading a
// file joins), persisting tabs and scroll lines, replacing the tabs when another project loads,
// and following renamed and deleted files.
class CodeEditorLifecycle {
 public:
  explicit CodeEditorLifecycle(CodeEditorLifecycleContext context);
  ~CodeEditorLifecycle();
  CodeEditorLifecycle(const CodeEditorLifecycle&) = delete;
  CodeEditorLifecycle& operator=(const CodeEditorLifecycle&) = delete;

  // Listens to the tabs and the project state's loaded flag; restores at once when loaded.
  void start();
  // Saves the scroll position and stops listening (the first steps of the view's dispose).
  void stop();

  base::Future<void> restoreTabsFromProjectState(bool replaceExisting = false);
  void onProjectStateLoaded();
  void onTabChanged();
  void persistTabState();
  // The editor's refusal of the tab's file, none once it shows.
  base::Future<std::optional<std::string>> applyTabs(std::optional<std::string> path);
  void saveScrollPosition();
  void handleFileRenamed(const std::string& oldPath, const std::string& newPath);
  void handleFileDeleted(const std::string& path);
  // The entry's offset seeded from "scrollTopLines" when the file was not open before.
  void seedScrollOffset(OpenFileState& state, bool wasOpen) const;

  // The tab switch in progress, which loading a file joins.
  const std::optional<base::Future<std::optional<std::string>>>& pendingSwitch() const { return pending_; }
  const std::optional<std::string>& currentPath() const { return currentPath_; }
  // The same restore is never started twice at once; tests wait for it.
  const std::optional<base::Future<void>>& runningRestore() const { return restore_; }

 private:
  void listenToTabs();
  void track(base::Future<std::optional<std::string>> future);

  CodeEditorLifecycleContext context_;
  quillon::ListenerHandle tabsListening_;
  quillon::ListenerHandle loadedListening_;
  std::optional<std::string> currentPath_;
  std::optional<std::string> lastProjectRoot_;
  std::optional<base::Future<std::optional<std::string>>> pending_;
  std::shared_ptr<int> pendingId_;
  std::optional<base::Future<void>> restore_;
  base::Lifetime alive_;
};

}  // namespace tovik::editor
