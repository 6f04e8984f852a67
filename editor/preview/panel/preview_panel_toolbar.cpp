#include <algorithm>

#include "app/http/accept_language.h"
#include "editor/core/preview/live_preview_backend.h"
#include "editor/core/project/project_service.h"
#include "editor/preview/bus/guest_preview_bus.h"
#include "editor/preview/panel/preview_panel_widget_state.h"
#include "editor/preview/panel/preview_toolbar_facts.h"
#include "project/manifest/project_manifest.h"
#include "quillon/services/app_lifecycle.h"

namespace tovik::editor {

PreviewToolbarFacts PreviewPanelWidgetState::toolbarFacts() const {
  const bool attached = currentBackend() != nullptr;
  PreviewToolbarFacts facts;
  facts.source = settings_.previewSource.value_or("");
  facts.preset = settings_.preset.name;
  facts.landscape = settings_.landscape;
  const project::BuildConfiguration* configuration = effectiveConfiguration();
  facts.website = configuration && configuration->kind == "website";
  facts.editMode = boardEditor_->editMode();
  facts.canToggleMode = view().studioChrome && attached;
  facts.canScreenshot = attached;
  facts.canSelect = attached;
  facts.capturing = capturing_;
  facts.restarting = restarting_;
  facts.pickerActive = isPickerActive();
  facts.brightness = settings_.brightness;
  facts.locale = effectiveLocale().value_or("");
  facts.locales = availableLocales_;
  facts.canSetBrightness = attached;
  facts.canSetLocale = attached && !availableLocales_.empty();
  return facts;
}

std::optional<std::string> PreviewPanelWidgetState::effectiveLocale() const {
  if (settings_.previewLocale) return settings_.previewLocale;
  return systemMatchedLocale();
}

std::optional<std::string> PreviewPanelWidgetState::systemMatchedLocale() const {
  if (availableLocales_.empty()) return std::nullopt;
  std::vector<std::string> preferred = quillon::AppLifecycle::preferredLocales();
  // An environment that names no language (unset, "C" or "POSIX") speaks English, as the studio does.
  if (preferred.empty()) preferred.push_back("en");
  return app::negotiateLanguage(app::acceptLanguageHeader(preferred), availableLocales_);
}

std::optional<std::string> PreviewPanelWidgetState::shownLocale() const {
  if (std::optional<std::string> effective = effectiveLocale()) return effective;
  if (availableLocales_.empty()) return std::nullopt;
  return availableLocales_.front();
}

void PreviewPanelWidgetState::onPreviewToolbarAction(const std::string& action) {
  if (action.rfind("preview:", 0) != 0) return;
  const std::string verb = action.substr(8);
  const auto argumentOf = [&](const std::string& prefix) -> std::optional<std::string> {
    if (verb.rfind(prefix, 0) != 0) return std::nullopt;
    return verb.substr(prefix.size());
  };
  const auto endsWith = [&](const std::string& tail) {
    return verb.size() >= tail.size() && verb.compare(verb.size() - tail.size(), tail.size(), tail) == 0;
  };
  if (const auto name = argumentOf("source:")) {
    selectPreviewConfig(name->empty() ? std::nullopt : name);
  } else if (const auto size = argumentOf("size:")) {
    for (const DeviceSizePreset& preset : devicePresets()) {
      if (preset.name != *size) continue;
      PreviewSettings next = settings_;
      next.preset = preset;
      if (preset.isResponsive()) next.landscape = false;
      changePreviewSettings(next);
      persistPreviewSettings();
      break;
    }
  } else if (argumentOf("orientation:")) {
    PreviewSettings next = settings_;
    next.landscape = endsWith("landscape");
    changePreviewSettings(next);
    persistPreviewSettings();
  } else if (argumentOf("brightness:")) {
    PreviewSettings next = settings_;
    next.brightness = endsWith("dark") ? "dark" : "light";
    changePreviewSettings(next);
    persistPreviewSettings();
    sendAppearance();
  } else if (const auto code = argumentOf("locale:")) {
    setPreviewLocale(code->empty() ? std::nullopt : code);
  } else if (argumentOf("mode:")) {
    boardEditor_->setEditMode(endsWith("edit"));
  } else if (verb == "screenshot") {
    if (!capturing_) base::detach(captureAndSave());
  } else if (verb == "select") {
    toggleSelectMode();
  } else if (verb == "restart") {
    if (!restarting_) base::detach(hotRestartPreview());
  } else if (verb == "window") {
    (void)openWebPreviewWindow();
  } else if (verb == "browser") {
    openWebInBrowser();
  } else if (verb == "issues") {
    if (view().onShowProblems) view().onShowProblems();
  }
}

void PreviewPanelWidgetState::setPreviewLocale(const std::optional<std::string>& code) {
  PreviewSettings next = settings_;
  next.previewLocale = code;
  changePreviewSettings(next);
  persistPreviewSettings();
  sendAppearance();
}

void PreviewPanelWidgetState::cyclePreviewLocale() {
  if (availableLocales_.empty()) return;
  const std::string shown = *shownLocale();
  const auto at = std::find(availableLocales_.begin(), availableLocales_.end(), shown);
  const long index = at == availableLocales_.end() ? -1 : long(at - availableLocales_.begin());
  setPreviewLocale(availableLocales_[std::size_t(index + 1) % availableLocales_.size()]);
}

void PreviewPanelWidgetState::cyclePreviewSource() {
  const project::ProjectManifest* manifest = loadedManifest();
  if (!manifest || manifest->configurations.empty()) return;
  std::vector<std::optional<std::string>> sequence{std::nullopt};
  for (const project::BuildConfiguration& configuration : manifest->configurations) sequence.push_back(configuration.name);
  const auto at = std::find(sequence.begin(), sequence.end(), settings_.previewSource);
  const long index = at == sequence.end() ? -1 : long(at - sequence.begin());
  selectPreviewConfig(sequence[std::size_t(index + 1) % sequence.size()]);
}

bool PreviewPanelWidgetState::isPickerActive() const {
  return selectMode_ || (view().inspectorBus && view().inspectorBus->selectedId());
}

void PreviewPanelWidgetState::toggleSelectMode() {
  LivePreviewBackend* backend = currentBackend();
  if (!backend) return;
  if (!isPickerActive()) {
    setState([this] { selectMode_ = true; });
    (void)backend->setSelectMode(true);
    return;
  }
  if (selectMode_) {
    setState([this] { selectMode_ = false; });
    (void)backend->setSelectMode(false);
  }
  (void)backend->clearHighlight();
  if (view().inspectorBus) view().inspectorBus->setSelectedId(std::nullopt);
}

}  // namespace tovik::editor
