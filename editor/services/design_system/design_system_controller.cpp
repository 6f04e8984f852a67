/*
 * Answers the design page's questions by forwarding them to the supplied source functions, and
 * keeps only the last error and the collapsed groups itself. Reads leave that state alone; a
 * write, a toggle or a cleared error changes it and then notifies listeners, who read again.
 */
#include "editor/services/design_system/design_system_controller.h"

#include "editor_ui/l10n/editor_check_texts.h"

namespace tovik::editor {

std::string DesignSystemController::currentMode() const {
  return sources_.currentMode ? sources_.currentMode() : std::string("light");
}

std::vector<std::string> DesignSystemController::modes() const {
  return sources_.modes ? sources_.modes() : std::vector<std::string>{"light", "dark"};
}

base::Future<ThemeCatalogsByMode> DesignSystemController::read() const {
  // A missing source function and one that returns null are treated alike. The token editor is
  // made afresh for this call and lives in the coroutine until its read has finished.
  std::unique_ptr<ThemeTokenEditor> editor = sources_.tokenEditor ? sources_.tokenEditor() : nullptr;
  if (!editor) co_return ThemeCatalogsByMode{};
  base::Future<ThemeCatalogsByMode> reading = editor->read(modes());
  co_return co_await reading;
}

base::Future<DesignSystemKits> DesignSystemController::readKits() const {
  DesignSystemKits kits;
  if (sources_.appliedKitName) {
    base::Future<std::optional<std::string>> applied = sources_.appliedKitName();
    kits.applied = (co_await applied).value_or("");
  }
  if (sources_.kitOptions) {
    base::Future<std::vector<editor_ui::BrandKitOption>> options = sources_.kitOptions();
    kits.kits = co_await options;
  }
  // Staleness is asked only when a kit is applied; otherwise the flag keeps its default of false.
  if (!kits.applied.empty() && sources_.isStale) {
    base::Future<bool> stale = sources_.isStale();
    kits.stale = co_await stale;
  }
  co_return kits;
}

base::Future<void> DesignSystemController::write(std::string mode, std::string path,
                                                 std::optional<std::string> value) {
  std::unique_ptr<ThemeTokenEditor> editor = sources_.tokenEditor ? sources_.tokenEditor() : nullptr;
  if (!editor) {
    errorText_ = editor_ui::editorCheckTexts().projectNotOpen;
    notifyListeners();
    co_return;
  }
  base::Future<std::optional<std::string>> writing =
      editor->write(std::move(mode), std::move(path), std::move(value));
  const std::optional<std::string> error = co_await writing;
  // A refused write returns here, before the theme sources are reloaded.
  if (error) {
    errorText_ = *error;
    notifyListeners();
    co_return;
  }
  errorText_.clear();
  if (sources_.refreshThemeSources) {
    base::Future<void> refreshed = sources_.refreshThemeSources();
    co_await refreshed;
  }
  // Listeners hear of a successful write only after the reload has been awaited, so what they read
  // next follows it.
  notifyListeners();
}

void DesignSystemController::toggleGroup(const std::string& path) {
  // erase returns 0 when the path was not collapsed, and only then is it inserted.
  if (!collapsedGroups_.erase(path)) collapsedGroups_.insert(path);
  notifyListeners();
}

void DesignSystemController::clearError() {
  if (errorText_.empty()) return;
  errorText_.clear();
  notifyListeners();
}

}  // namespace tovik::editor
