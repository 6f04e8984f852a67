#include "agent_tools/tools/preview_session_json.h"

#include "agent_tools/studio/preview_session.h"
#include "base/json/json.h"

namespace tovik::agent_tools {
namespace {

const base::Json* previewArgument(const base::Json& args, const char* key) {
  if (!args.is_object()) return nullptr;
  const auto found = args.find(key);
  if (found == args.end() || found->is_null()) return nullptr;
  return &*found;
}

std::optional<std::string> previewText(const base::Json& args, const char* key) {
  const base::Json* value = previewArgument(args, key);
  if (!value) return std::nullopt;
  if (!value->is_string()) throw PreviewArgumentTypeError(std::string("\"") + key + "\" must be text");
  return value->get<std::string>();
}

std::optional<double> previewNumber(const base::Json& args, const char* key) {
  const base::Json* value = previewArgument(args, key);
  if (!value) return std::nullopt;
  if (!value->is_number()) throw PreviewArgumentTypeError(std::string("\"") + key + "\" must be a number");
  return value->get<double>();
}

std::optional<bool> previewFlag(const base::Json& args, const char* key) {
  const base::Json* value = previewArgument(args, key);
  if (!value) return std::nullopt;
  if (!value->is_boolean())
    throw PreviewArgumentTypeError(std::string("\"") + key + "\" must be true or false");
  return value->get<bool>();
}

base::Json previewChoiceJson(const PreviewChoice& choice) {
  if (choice.state) return previewStateJson(*choice.state);
  return {{"error", choice.refusal}, {"valid", choice.valid}};
}

}  // namespace

base::Json previewStateJson(const PreviewStateReport& state) {
  base::Json json = base::Json::object();
  json["source"] = state.source;
  if (state.nothingToRender) json["nothingToRender"] = *state.nothingToRender;
  json["preset"] = state.preset;
  json["landscape"] = state.landscape;
  if (state.width && state.height) {
    json["width"] = *state.width;
    json["height"] = *state.height;
  }
  if (!state.errors.empty()) json["errors"] = state.errors;
  if (!state.warnings.empty()) json["warnings"] = state.warnings;
  return json;
}

base::Future<base::Json> restartPreviewFromTool(PreviewSession& preview) {
  const bool restarted = co_await preview.restart();
  if (restarted) co_return base::Json{{"ok", true}};
  co_return base::Json{{"ok", false}, {"busy", true}};
}

base::Json setPreviewSourceFromTool(PreviewSession& preview, const base::Json& args) {
  return previewChoiceJson(preview.chooseSource(previewText(args, "source").value_or("")));
}

base::Json setPreviewDeviceFromTool(PreviewSession& preview, const base::Json& args) {
  // Every argument is read before anything changes, so a wrong type changes nothing.
  PreviewDeviceRequest device;
  device.preset = previewText(args, "preset").value_or("");
  device.width = previewNumber(args, "width");
  device.height = previewNumber(args, "height");
  device.landscape = previewFlag(args, "landscape");
  return previewChoiceJson(preview.chooseDevice(std::move(device)));
}

base::Json setVirtualPageFromTool(PreviewSession& preview, const base::Json& args) {
  const std::optional<std::string> name = previewText(args, "name");
  const std::optional<std::string> source = previewText(args, "source");
  if (!name) throw PreviewArgumentTypeError("\"name\" must be text");
  if (const std::optional<std::string> refusal = preview.setVirtualPage(*name, source))
    return {{"error", *refusal}};
  return {{"ok", true}};
}

}  // namespace tovik::agent_tools
