#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/debounce/debouncer.h"
#include "base/async/lifetime.h"
#include "base/loop/timer.h"
#include "editor/shell/editor_shell/studio_mode.h"
#include "quillon/foundation/change_notifier.h"
#include "quillon/foundation/geometry.h"

namespace quillon {
class PaneController;
}

namespace tovik::editor {

class EditSelectionController;
class EditorProjectState;
class EditorShellController;
class ProjectService;
class StudioPaneMemory;

// Which part of the shell a tour step lights up.
enum class TourTarget { modeBar, rightGroup };

// What the studio shell holds between its panes: the mode, the right panel's tab, whether the
// right-hand group is open, both pane controllers, the busy flags, quick open and the tour.
// Views rebuild when it notifies; the view-free part lives here so it runs headless.
class StudioShellModel : public quillon::ChangeNotifier {
 public:
  static constexpr int kTourStepCount = 4;

  StudioShellModel(EditorShellController& shell, EditorProjectState& projectState, ProjectService* projectService,
                   std::shared_ptr<EditSelectionController> selection, std::optional<std::string> paneOrder = {});
  ~StudioShellModel() override;
  StudioShellModel(const StudioShellModel&) = delete;
  StudioShellModel& operator=(const StudioShellModel&) = delete;

  StudioMode mode() const { return mode_; }
  RightTab rightTab() const { return rightTab_; }
  bool rightGroupOpen() const { return rightOpen_; }
  bool modeChosen() const { return modeChosen_; }
  const std::shared_ptr<quillon::PaneController>& mainPanes() const { return mainPanes_; }
  const std::shared_ptr<quillon::PaneController>& rightPanes() const { return rightPanes_; }
  const std::shared_ptr<quillon::ValueNotifier<bool>>& problemsShown() const { return problemsShown_; }
  // What the pane under the code editor shows; the problems list there is `problemsShown`.
  const std::shared_ptr<quillon::ValueNotifier<StudioBottomPane>>& bottomPane() const { return bottomPane_; }
  // Changes whenever the project path does, so that the preview starts afresh.
  int previewGeneration() const { return previewGeneration_; }
  bool hasProject() const;

  // Any call pins the mode for the life of the shell, even one for the current mode.
  void setMode(StudioMode mode, bool userInitiated = true);
  void selectTab(RightTab tab);
  void openFileInCode(const std::string& path);
  void setRightOpen();
  void showProblems();
  // Shows `pane` under the code editor in developer mode with the code tab open.
  void showBottomPane(StudioBottomPane pane);
  // Shows `pane` there, or closes it when it is the one shown.
  void toggleBottomPane(StudioBottomPane pane);

  // A short message over the bottom of the window (a snack bar), gone after `kNoticeTime`.
  static constexpr std::chrono::milliseconds kNoticeTime{4000};
  const std::optional<std::string>& notice() const { return notice_; }
  void showNotice(std::string text);
  void signalLayoutBusy();
  // A new "order" text rebuilds the main row when it differs.
  void setPaneOrder(std::optional<std::string> paneOrder);
  // The route's "inspector" parameter ("0" hides the right-hand group).
  void applyRouteParameters(const std::map<std::string, std::string>& query);

  // "mode:…" and "studio:…" of the header and mode bar.
  void onHeaderAction(std::string_view action);
  // "layers:select:<id>" and "layers:open:<id>" of the layers document.
  void onLayersAction(std::string_view action);
  // Runs the first of the shell's hot-key commands ("toggleMode", "search", "findInFiles") whose
  // keys `pressed` says were pressed; true when one ran.
  bool onHotkey(const std::function<bool(const std::string& command)>& pressed);

  // Header actions that open windows the shell does not draw itself.
  std::function<void()> onOpenSkills;
  std::function<void()> onOpenExport;
  std::function<void()> onOpenVersionHistory;

  // Quick open.
  bool quickOpenShown() const { return quickOpenShown_; }
  const std::string& lastQuery() const { return lastQuery_; }
  void showQuickOpen();
  // Keeps the query the panel held for the next opening.
  void closeQuickOpen(std::optional<std::string> query = std::nullopt);

  // Onboarding tour.
  int tourStep() const { return tourStep_; }
  const std::optional<quillon::Rect>& tourRect() const { return tourRect_; }
  StudioMode tourStepMode(int step) const;
  TourTarget tourStepTarget(int step) const;
  void startTour() { goToTourStep(0); }
  void goToTourStep(int step);
  void tourNext();
  void finishTour();
  // A measured target rectangle; ignored once the tour has ended.
  void setTourRect(const quillon::Rect& rect);
  // Asked of the view after every step change: measure after the next frame, and again later
  // when the mode was just switched.
  std::function<void(bool modeChanged)> onTourMeasure;

  // Runs the write of a changed mode to "state.json" later, so the switch's frame does not wait
  // for the disk; the view puts it after that frame. Without one it runs at the loop's next turn.
  std::function<void(std::function<void()> write)> scheduleStateWrite;
  // Writes a changed mode that is still waiting; the model's end does it too.
  void writeStoredMode();

 private:
  StudioMode resolveMode() const;
  std::shared_ptr<quillon::PaneController> createMainPanes() const;
  void rebuildMainPanes();
  void syncFilesPane();
  void syncRightVisible(bool visible);
  bool filesWanted() const;
  void onChanged();
  void onMainPanesChanged();
  void listenToMainPanes();
  void restorePaneSizes();
  void storeMode();

  EditorShellController& shell_;
  EditorProjectState& projectState_;
  ProjectService* projectService_;
  std::unique_ptr<StudioPaneMemory> rightMemory_;
  std::unique_ptr<StudioPaneMemory> mainMemory_;
  std::shared_ptr<EditSelectionController> selection_;
  std::optional<std::string> paneOrder_;
  StudioMode mode_ = StudioMode::design;
  RightTab rightTab_ = RightTab::properties;
  bool rightOpen_ = true;
  bool modeChosen_ = false;
  std::shared_ptr<quillon::ValueNotifier<bool>> problemsShown_;
  std::shared_ptr<quillon::ValueNotifier<StudioBottomPane>> bottomPane_;
  quillon::ListenerHandle problemsShownListener_;
  quillon::ListenerHandle bottomPaneListener_;
  std::optional<std::string> notice_;
  base::Timer noticeTimer_;
  std::shared_ptr<quillon::PaneController> mainPanes_;
  std::shared_ptr<quillon::PaneController> rightPanes_;
  std::optional<std::string> lastProjectPath_;
  int previewGeneration_ = 0;
  app::Debouncer dragDebouncer_{std::chrono::milliseconds(100)};
  base::Timer layoutBusyTimer_;
  bool quickOpenShown_ = false;
  std::string lastQuery_;
  int tourStep_ = -1;
  std::optional<quillon::Rect> tourRect_;
  bool modeWritePending_ = false;
  base::Lifetime alive_;
  quillon::ListenerHandle mainPanesListener_;
  quillon::ListenerHandle shellListener_;
  quillon::ListenerHandle projectPathListener_;
  quillon::ListenerHandle manifestListener_;
};

}  // namespace tovik::editor
