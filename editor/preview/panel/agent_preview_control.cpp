#include "editor/preview/panel/agent_preview_control.h"

#include <algorithm>

#include "base/text/ascii.h"
#include "editor/preview/backends/web_backend.h"
#include "editor/preview/web/web_preview_server_base.h"
#include "project/manifest/project_manifest.h"

namespace tovik::editor {
namespace {

std::string previewControlTrimmed(const std::string& text) {
  const auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  std::size_t begin = 0, end = text.size();
  while (begin < end && blank(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && blank(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

std::string previewControlLower(const std::string& text) { return base::asciiLowercase(text); }

agent_tools::PreviewChoice refused(std::string refusal, std::vector<std::string> valid) {
  return {std::nullopt, std::move(refusal), std::move(valid)};
}

}  // namespace

std::vector<std::string> previewConfigurationNames(const project::ProjectManifest* manifest) {
  std::vector<std::string> names;
  if (!manifest) return names;
  for (const project::BuildConfiguration& configuration : manifest->configurations) names.push_back(configuration.name);
  return names;
}

agent_tools::PreviewShownSource previewShownSource(const PreviewControlHost& host) {
  const PreviewSettings& settings = host.previewSettings();
  return {settings.previewSource.value_or("Active tab"), settings.preset.name, settings.landscape};
}

agent_tools::PreviewStateReport previewStateReport(const PreviewControlHost& host) {
  const PreviewSettings& settings = host.previewSettings();
  agent_tools::PreviewStateReport report;
  agent_tools::PreviewShownSource shown = previewShownSource(host);
  report.source = std::move(shown.source);
  if (host.currentPreviewTarget().nothingToShow)
    report.nothingToRender = previewNothingToShowHint(previewConfigurationNames(host.loadedManifest()));
  report.preset = std::move(shown.preset);
  report.landscape = shown.landscape;
  if (const std::optional<quillon::Size> size = settings.effectiveSize()) {
    report.width = size->width;
    report.height = size->height;
  }
  for (const analysis::FindingText& error : host.renderErrors()) report.errors.push_back(error.str());
  report.warnings = host.renderWarnings();
  return report;
}

agent_tools::PreviewChoice choosePreviewSource(PreviewControlHost& host, const std::string& name) {
  const std::string text = previewControlTrimmed(name);
  std::optional<std::string> source;
  if (previewControlLower(text) != "active tab") {
    const project::ProjectManifest* manifest = host.loadedManifest();
    if (!manifest || !manifest->configurationByName(text)) {
      std::vector<std::string> valid{"Active tab"};
      for (const std::string& known : previewConfigurationNames(manifest)) valid.push_back(known);
      return refused("Unknown configuration \"" + text + "\".", std::move(valid));
    }
    source = text;
  }
  host.selectPreviewConfig(source);
  return {previewStateReport(host), {}, {}};
}

agent_tools::PreviewChoice choosePreviewDevice(PreviewControlHost& host, const agent_tools::PreviewDeviceRequest& device) {
  const std::string text = previewControlTrimmed(device.preset);
  const DeviceSizePreset* found = nullptr;
  if (!text.empty()) {
    for (const DeviceSizePreset& preset : devicePresets())
      if (previewControlLower(preset.name) == previewControlLower(text)) {
        found = &preset;
        break;
      }
  }
  if (!found) {
    std::vector<std::string> valid;
    for (const DeviceSizePreset& preset : devicePresets()) valid.push_back(preset.name);
    return refused("Unknown device preset \"" + text + "\".", std::move(valid));
  }
  PreviewSettings next = host.previewSettings();
  next.preset = *found;
  if (found->isCustom) {
    if (device.width) next.customWidth = std::clamp(*device.width, kCustomSizeMin, kCustomSizeMax);
    if (device.height) next.customHeight = std::clamp(*device.height, kCustomSizeMin, kCustomSizeMax);
  }
  if (found->isResponsive()) {
    next.landscape = false;
  } else if (device.landscape) {
    next.landscape = *device.landscape;
  }
  host.changePreviewSettings(next);
  host.persistPreviewSettings();
  return {previewStateReport(host), {}, {}};
}

std::optional<std::string> setPreviewVirtualPage(PreviewControlHost& host, const std::string& name,
                                                 const std::optional<std::string>& source) {
  WebBackend* web = host.runningWebBackend();
  if (!web) return "the web preview is not running";
  web->server().setVirtualPage(name, source);
  return std::nullopt;
}

}  // namespace tovik::editor
