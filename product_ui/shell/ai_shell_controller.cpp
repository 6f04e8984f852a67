/*
 * Resolves the appearance choice to light or dark and hands the result to the studio interface's
 * theme controller. The choice is read from storage on first use and then answered from mode_. A
 * change is cached, written, applied to the theme controller and last announced to listeners. The
 * project lists are fetched anew through their callbacks on each call.
 */
#include "product_ui/shell/ai_shell_controller.h"

#include "render/components/storage/tovik_session_storage.h"
#include "render/components/theme/tovik_theme_controller.h"
#include "render/host/tovik_render_host.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"

namespace tovik::product_ui {
namespace {

bool isThemeMode(const std::string& mode) { return mode == "light" || mode == "dark" || mode == "system"; }

}  // namespace

AiShellController::AiShellController(std::shared_ptr<editor::KeymapController> keymap,
                                     ProjectListReader knownProjects, ProjectListReader recentProjects,
                                     std::shared_ptr<render::TovikStorageInterface> storage,
                                     std::function<bool()> osIsDark)
    : keymap_(std::move(keymap)),
      knownProjects_(std::move(knownProjects)),
      recentProjects_(std::move(recentProjects)),
      storage_(storage ? std::move(storage) : std::make_shared<render::TovikSessionStorage>()),
      osIsDark_(std::move(osIsDark)) {}

std::string AiShellController::themeMode() {
  if (mode_) return *mode_;
  std::string mode = "dark";
  base::Future<language::TovikValue> read = storage_->getValue(kStorageKey);
  // The application's storage answers at once; one that does not reads as holding nothing.
  if (read.isReady() && !read.hasError()) {
    const language::TovikValue stored = read.get();
    if (stored.isText() && isThemeMode(stored.asText())) mode = stored.asText();
  }
  // The fallback is cached too, so a storage answer that comes later is not picked up.
  mode_ = mode;
  return mode;
}

bool AiShellController::isDarkTheme() {
  const std::string mode = themeMode();
  // Without an osIsDark_ callback, "system" shows as light.
  if (mode == "system") return osIsDark_ && osIsDark_();
  return mode == "dark";
}

void AiShellController::setThemeMode(const std::string& mode) {
  // Before the first read mode_ is empty and equals no mode, so even the stored choice is then
  // written and announced.
  if (!isThemeMode(mode) || mode_ == mode) return;
  mode_ = mode;
  (void)storage_->setValue(kStorageKey, language::TovikValue(mode));
  // Applied before the announcement, so that listeners find the theme controller already switched.
  applyToChromeAmbient();
  notifyListeners();
}

// For example, "system" on a dark desktop shows dark, so a toggle stores "light" and stops
// following the system.
void AiShellController::toggleTheme() { setThemeMode(isDarkTheme() ? "light" : "dark"); }

void AiShellController::systemBrightnessChanged() {
  if (themeMode() != "system") return;
  applyToChromeAmbient();
  notifyListeners();
}

void AiShellController::applyToChromeAmbient() {
  std::shared_ptr<render::TovikThemeController> theme;
  // The scope holds its controller weakly; when it is gone, the current one is tried.
  if (const std::shared_ptr<render::TovikAmbientScope>& scope =
          render::tovikRenderHost().ambient.runtimeScope)
    theme = scope->themeController.lock();
  if (!theme) theme = render::TovikThemeController::current();
  if (theme) theme->setMode(isDarkTheme() ? "dark" : "light");
}

std::vector<editor::RecentProjectInfo> AiShellController::recentProjects() const {
  return recentProjects_ ? recentProjects_() : std::vector<editor::RecentProjectInfo>{};
}

std::vector<editor::RecentProjectInfo> AiShellController::knownProjects() const {
  return knownProjects_ ? knownProjects_() : std::vector<editor::RecentProjectInfo>{};
}

}  // namespace tovik::product_ui
