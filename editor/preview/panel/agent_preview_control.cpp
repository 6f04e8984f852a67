#include "editor/preview/panel/agent_preview_control.h"

#include <algorithm>

#include "base/json/json.h"
#include "base/text/ascii.h"
#include "editor/preview/backends/web_backend.h"
#include "editor/preview/web/web_preview_server_base.h"
#include "project/manifest/project_manifest.h"

namespace tovik::editor {
namespace {

const base::Json* previewControlArgument(const base::Json& args, const char* key) {
  if (!args.is_object()) return nullptr;
  const auto found = args.find(key);
  if (found == args.end() || found->is_null()) return nullptr;
  return &*found;
}

std::optional<std::string> previewControlText(const base::Json& args, const char* key) {
  const base::Json* value = previewControlArgument(args, key);
  if (!value) return std::nullopt;
  if (!value->is_string()) throw PreviewArgumentTypeError(std::string("\"") + key + "\" must be text");
  return value->get<std::string>();
}

std::optional<double> previewControlNumber(const base::Json& args, const char* key) {
  const base::Json* value = previewControlArgument(args, key);
  if (!value) return std::nullopt;
  if (!value->is_number()) throw PreviewArgumentTypeError(std::string("\"") + key + "\" must be a number");
  return value->get<double>();
}

std::optional<bool> previewControlFlag(const base::Json& args, const char* key) {
  const base::Json* value = previewControlArgument(args, key);
  if (!value) return std::nullopt;
  if (!value->is_boolean()) throw PreviewArgumentTypeError(std::string("\"") + key + "\" must be true or false");
  return value->get<bool>();
}

std::string previewControlTrimmed(const std::string& text) {
  const auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  std::size_t begin = 0, end = text.size();
  while (begin < end && blank(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && blank(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

std::string previewControlLower(const std::string& text) { return base::asciiLowercase(text); }

base::Json setPreviewSource(PreviewControlHost& host, const base::Json& args) {
  const std::string text = previewControlTrimmed(previewControlText(args, "source").value_or(""));
  std::optional<std::string> source;
  if (previewControlLower(text) != "active tab") {
    const project::ProjectManifest* manifest = host.loadedManifest();
    if (!manifest || !manifest->configurationByName(text)) {
      base::Json valid = base::Json::array({"Active tab"});
      for (const std::string& name : previewConfigurationNames(manifest)) valid.push_back(name);
      return {{"error", "Unknown configuration \"" + text + "\"."}, {"valid", valid}};
    }
    source = text;
  }
  host.selectPreviewConfig(source);
  return previewStateSnapshot(host);
}

base::Json setPreviewDevice(PreviewControlHost& host, const base::Json& args) {
  // Every argument is read before anything changes, so a wrong type changes nothing.
  const std::string text = previewControlTrimmed(previewControlText(args, "preset").value_or(""));
  const std::optional<double> width = previewControlNumber(args, "width");
  const std::optional<double> height = previewControlNumber(args, "height");
  const std::optional<bool> landscape = previewControlFlag(args, "landscape");
  const DeviceSizePreset* found = nullptr;
  if (!text.empty()) {
    for (const DeviceSizePreset& preset : devicePresets())
      if (previewControlLower(preset.name) == previewControlLower(text)) {
        found = &preset;
        break;
      }
  }
  if (!found) {
    base::Json valid = base::Json::array();
    for (const DeviceSizePreset& preset : devicePresets()) valid.push_back(preset.name);
    return {{"error", "Unknown device preset \"" + text + "\"."}, {"valid", valid}};
  }
  PreviewSettings next = host.previewSettings();
  next.preset = *found;
  if (found->isCustom) {
    if (width) next.customWidth = std::clamp(*width, kCustomSizeMin, kCustomSizeMax);
    if (height) next.customHeight = std::clamp(*height, kCustomSizeMin, kCustomSizeMax);
  }
  if (found->isResponsive()) {
    next.landscape = false;
  } else if (landscape) {
    next.landscape = *landscape;
  }
  host.changePreviewSettings(next);
  host.persistPreviewSettings();
  return previewStateSnapshot(host);
}

base::Future<base::Json> restartFromAgent(PreviewControlHost& host) {
  const bool restarted = co_await host.hotRestartPreview();
  if (restarted) co_return base::Json{{"ok", true}};
  co_return base::Json{{"ok", false}, {"busy", true}};
}

base::Json setVirtualPageFromAgent(PreviewControlHost& host, const base::Json& args) {
  const std::optional<std::string> name = previewControlText(args, "name");
  const std::optional<std::string> source = previewControlText(args, "source");
  if (!name) throw PreviewArgumentTypeError("\"name\" must be text");
  WebBackend* web = host.runningWebBackend();
  if (!web) return {{"error", "the web preview is not running"}};
  web->server().setVirtualPage(*name, source);
  return {{"ok", true}};
}

}  // namespace

std::vector<std::string> previewConfigurationNames(const project::ProjectManifest* manifest) {
  std::vector<std::string> names;
  if (!manifest) return names;
  for (const project::BuildConfiguration& configuration : manifest->configurations) names.push_back(configuration.name);
  return names;
}

base::Json previewStateSnapshot(const PreviewControlHost& host) {
  const PreviewSettings& settings = host.previewSettings();
  base::Json snapshot = base::Json::object();
  snapshot["source"] = settings.previewSource.value_or("Active tab");
  if (host.currentPreviewTarget().nothingToShow)
    snapshot["nothingToRender"] = previewNothingToShowHint(previewConfigurationNames(host.loadedManifest()));
  snapshot["preset"] = settings.preset.name;
  snapshot["landscape"] = settings.landscape;
  if (const std::optional<quillon::Size> size = settings.effectiveSize()) {
    snapshot["width"] = size->width;
    snapshot["height"] = size->height;
  }
  if (!host.renderErrors().empty()) {
    base::Json errors = base::Json::array();
    for (const analysis::FindingText& error : host.renderErrors()) errors.push_back(error.str());
    snapshot["errors"] = std::move(errors);
  }
  if (!host.renderWarnings().empty()) snapshot["warnings"] = host.renderWarnings();
  return snapshot;
}

base::Future<base::Json> handlePreviewControl(PreviewControlHost& host, const std::string& opGiven, const base::Json& argsGiven) {
  const std::string op = opGiven;
  const base::Json args = argsGiven;
  if (op == "get") co_return previewStateSnapshot(host);
  if (op == "restart") co_return co_await restartFromAgent(host);
  if (op == "virtual_page") co_return setVirtualPageFromAgent(host, args);
  if (op == "web_url") {
    const std::optional<std::string> url = host.webTargetUrl();
    co_return base::Json{{"url", url ? base::Json(*url) : base::Json()}};
  }
  if (op == "set_source") co_return setPreviewSource(host, args);
  if (op == "set_device") co_return setPreviewDevice(host, args);
  co_return base::Json{{"error", "Unknown preview op \"" + op + "\"."}};
}

}  // namespace tovik::editor
