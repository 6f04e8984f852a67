#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "base/async/stream.h"
#include "base/async/stream_controller.h"
#include "base/json/json_fwd.h"
#include "base/loop/timer.h"
#include "editor/core/project/diagnostic_print.h"
#include "editor/core/project/insertion_ordered_set.h"
#include "language/elements/tovik_ordered_map.h"
#include "quillon/foundation/change_notifier.h"
#include "quillon/panes/pane_entry.h"

namespace tovik::editor {

class LocalEditorFileSystem;
class ProjectHistory;

enum class RememberProject { yes, no };

// The editor's memory of the open project (tabs, expanded folders, scroll positions, selected
// configuration, mode, preview settings), kept in ".tovik/state.json" of the project with paths
// relative to the project folder. Writers change a field, then ask for a save.
// survives-wait(this): one of the studio's services, made once at start-up and kept for its whole run.
class EditorProjectState {
 public:
  static constexpr std::chrono::seconds kSaveDelay{1};

  explicit EditorProjectState(ProjectHistory& projectHistory,
                              std::shared_ptr<LocalEditorFileSystem> fileSystem = nullptr,
                              DiagnosticPrint print = printDiagnosticLine);
  EditorProjectState(const EditorProjectState&) = delete;
  EditorProjectState& operator=(const EditorProjectState&) = delete;

  // Opens the state of a project folder. A save still pending for the previous folder is
  // written there first.
  base::Future<void> setProjectRoot(std::string path, RememberProject remember = RememberProject::yes);
  base::Future<void> load();
  // A save one second after the last request.
  void scheduleSave();
  base::Future<void> saveNow();
  void dispose();

  // One event per opened root; the first listener after a quiet spell also hears the open root.
  base::Stream<std::optional<std::string>> projectPathStream() const { return projectPathEvents_.stream(); }
  bool savePending() const { return saveTimer_.isActive(); }
  bool persistenceEnabled() const { return persistence_; }
  std::string stateFolder() const;
  std::string stateFile() const;

  // The text of "state.json" for a project being created.
  static std::string initialStateJson(const std::optional<std::string>& kind,
                                      const std::optional<std::string>& configuration,
                                      const std::string& entryPath);

  ProjectHistory& projectHistory;
  std::optional<std::string> projectRoot;
  quillon::ValueNotifier<bool> loaded{false};
  quillon::ValueNotifier<std::optional<std::string>> projectPath{std::nullopt};
  // The folder setProjectRoot is opening, named once its files are ready and before its state is
  // read: what answers slowly (git) starts on it before projectPath follows.
  quillon::ValueNotifier<std::optional<std::string>> comingPath{std::nullopt};
  InsertionOrderedSet expandedPaths;
  std::optional<std::string> selectedFile;
  std::vector<std::string> openTabs;
  std::int64_t activeTabIndex = -1;
  language::TovikOrderedMap<std::string, std::int64_t> scrollTopLines;
  std::optional<std::string> selectedConfiguration;
  std::optional<std::string> editorMode;
  std::optional<std::string> previewSource;
  std::optional<std::string> previewPreset;
  bool previewLandscape = false;
  std::string previewBrightness = "dark";
  std::optional<std::string> previewLocale;
  std::optional<double> previewCustomWidth;
  std::optional<double> previewCustomHeight;
  bool gitOfferShown = false;
  // Where the user left the shell's dividers: per row ("design", "dev", "right"), the size of
  // each pane by its id.
  std::map<std::string, std::map<std::string, quillon::PaneSize>> paneSizes;

 private:
  void reset();
  void readState(const base::Json& object);
  base::Json stateJson() const;
  base::Future<void> save();

  std::shared_ptr<LocalEditorFileSystem> fileSystem_;
  DiagnosticPrint print_;
  base::Timer saveTimer_;
  bool persistence_ = true;
  // ".tovik" or its state file is a link out of the project: neither is touched.
  bool stateLeadsOut_ = false;
  bool disposed_ = false;
  base::StreamController<std::optional<std::string>> projectPathEvents_;
};

}  // namespace tovik::editor
