#include "agent_tools/tools/preview_control_tools.h"

#include <functional>

#include "agent_tools/mcp/markdown.h"
#include "agent_tools/mcp/tool_arguments.h"
#include "agent_tools/studio/preview_session.h"
#include "agent_tools/tools/answer_readers.h"
#include "agent_tools/tools/preview_session_json.h"
#include "base/json/json.h"

namespace tovik::agent_tools {

namespace {

using PreviewRenderer = std::function<std::string(const base::Json& answer, const base::Json& args)>;
// One preview tool's call on the session, its typed answer written as the tool's map; a
// wrong-typed argument fails the call.
using PreviewOperation = std::function<base::Future<base::Json>(PreviewSession& preview, const base::Json& args)>;

std::string listLine(const std::string& heading, const base::Json& list) {
  std::string line = "**" + heading + " (" + std::to_string(list.size()) + "):** ";
  for (std::size_t i = 0; i < list.size(); ++i) line += (i ? " · " : "") + valueAsText(list[i]);
  return line;
}

base::Future<base::Json> previewDispatch(LiveStudio* studio, PreviewOperation operation, base::Json args,
                                         PreviewRenderer render, std::string usage) {
  if (!studio) co_return mdErrorResult("Preview not available.");
  PreviewSession* preview = studio->preview();
  if (!preview) co_return mdErrorResult("No preview connected.");
  const base::Json answer = co_await operation(*preview, args);
  if (!answer.is_object()) co_return mdErrorResult("No preview connected.");
  if (!answer.contains("error")) co_return mdResult(render(answer, args));
  std::vector<std::string> sections{mdError(valueAsText(answer["error"]))};
  std::vector<std::string> valid;
  for (const base::Json& value : answerList(answer, "valid"))
    if (value.is_string()) valid.push_back(mdCodeSpan(value.get<std::string>()));
  if (!valid.empty()) {
    std::string line = "Valid values: ";
    for (std::size_t i = 0; i < valid.size(); ++i) line += (i ? ", " : "") + valid[i];
    sections.push_back(line);
  }
  sections.push_back(usage);
  co_return mdResult(mdSections(sections), true);
}

std::string deviceOf(const base::Json& answer, const base::Json& args) {
  if (const std::optional<std::string> device = answerText(answer, "device")) return *device;
  if (const std::optional<std::string> preset = answerText(answer, "preset")) return *preset;
  return args.contains("preset") ? valueAsText(args["preset"]) : "";
}

base::Json noProperties() { return objectSchema(base::Json::object()); }

base::Json argsMap(const base::Json& args) { return args.is_object() ? args : base::Json::object(); }

}  // namespace

std::string previewStateMd(const base::Json& answer) {
  std::vector<std::string> lines;
  if (answer.contains("source") && !answer["source"].is_null()) lines.push_back("Source: " + valueAsText(answer["source"]));
  if (answer.contains("nothingToRender") && !answer["nothingToRender"].is_null())
    lines.push_back("**" + valueAsText(answer["nothingToRender"]) + "**");
  if (answer.contains("device") || answer.contains("preset")) {
    const std::string device = deviceOf(answer, base::Json::object());
    if (!device.empty()) lines.push_back("Device: " + device);
  }
  if (const base::Json& errors = answerList(answer, "errors"); !errors.empty()) lines.push_back(listLine("Render errors", errors));
  if (const base::Json& warnings = answerList(answer, "warnings"); !warnings.empty())
    lines.push_back(listLine("Warnings", warnings));
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  return text;
}

base::Json GetPreviewStateTool::definition() const {
  return toolDefinition(name(),
                        "Read the live preview state: the source (\"Active tab\" or a build configuration name) and "
                        "the device/responsive mode (preset, orientation, size).",
                        noProperties());
}

base::Future<base::Json> GetPreviewStateTool::call(const base::Json& args) {
  return previewDispatch(
      studio(StudioFeature::previewPanel),
      [](PreviewSession& preview, const base::Json&) { return base::makeReadyFuture(previewStateJson(preview.state())); },
      argsMap(args),
      [](const base::Json& answer, const base::Json&) { return previewStateMd(answer); }, "");
}

base::Json SetPreviewSourceTool::definition() const {
  base::Json properties = base::Json::object();
  properties["source"] = stringProperty("\"Active tab\" or a build configuration name from project.json.");
  return toolDefinition(name(),
                        "Switch the live preview source. Pass `source` = \"Active tab\" to render the open editor tab, "
                        "or a build configuration name to render that configuration's resolved entry point.",
                        objectSchema(std::move(properties), {"source"}));
}

base::Future<base::Json> SetPreviewSourceTool::call(const base::Json& args) {
  return previewDispatch(
      studio(StudioFeature::previewPanel),
      [](PreviewSession& preview, const base::Json& given) {
        return base::makeReadyFuture(setPreviewSourceFromTool(preview, given));
      },
      argsMap(args),
      [](const base::Json& answer, const base::Json& given) {
        const std::optional<std::string> source = answerText(answer, "source");
        return "✓ Preview source → " + (source ? *source : given.contains("source") ? valueAsText(given["source"]) : "");
      },
      mdUsage("tovik_set_preview_source", {"{source:\"Active tab\"}", "{source:\"<config name from tovik_get_project>\"}"}));
}

base::Json SetPreviewDeviceTool::definition() const {
  base::Json properties = base::Json::object();
  properties["preset"] =
      stringProperty("Device preset name (e.g. \"Responsive\", \"iPhone 15 Pro\", \"TV Full HD\", \"Custom\").");
  properties["landscape"] = {{"type", "boolean"}, {"description", "Landscape orientation (optional)."}};
  properties["width"] = {{"type", "number"}, {"description", "Custom width in logical px (only for preset \"Custom\")."}};
  properties["height"] = {{"type", "number"}, {"description", "Custom height in logical px (only for preset \"Custom\")."}};
  return toolDefinition(name(),
                        "Set the live preview device mode. `preset` is a device name (\"Responsive\", \"iPhone SE\", "
                        "\"TV Full HD\", \"Custom\", …). For \"Custom\" pass `width`/`height`. Optional `landscape` "
                        "flips orientation.",
                        objectSchema(std::move(properties), {"preset"}));
}

base::Future<base::Json> SetPreviewDeviceTool::call(const base::Json& args) {
  return previewDispatch(
      studio(StudioFeature::previewPanel),
      [](PreviewSession& preview, const base::Json& given) {
        return base::makeReadyFuture(setPreviewDeviceFromTool(preview, given));
      },
      argsMap(args),
      [](const base::Json& answer, const base::Json& given) {
        return "✓ Preview device → " + deviceOf(answer, given);
      },
      mdUsage("tovik_set_preview_device",
              {"{preset:\"Responsive\"}", "{preset:\"iPhone 15 Pro\", landscape:true}",
               "{preset:\"Custom\", width:390, height:844}"}));
}

base::Json RestartPreviewTool::definition() const {
  return toolDefinition(
      name(),
      "Hot-restart the live preview: fully rebuild the preview engine (clears wedged runtime state / caches and "
      "re-parses from scratch). A normal edit reloads automatically, so this is only for a preview that is STUCK or "
      "stale — for example a black frame that a re-render does not fix. Cheaper and more targeted than "
      "tovik_open_project. Takes no arguments.",
      noProperties());
}

base::Future<base::Json> RestartPreviewTool::call(const base::Json& args) {
  return previewDispatch(
      studio(StudioFeature::previewPanel),
      [](PreviewSession& preview, const base::Json&) { return restartPreviewFromTool(preview); }, argsMap(args),
      [](const base::Json& answer, const base::Json&) -> std::string {
        if (answerIsTrue(answer, "busy"))
          return "⏳ Preview is already (re)loading — wait for it to finish, then retry if needed.";
        return "✓ Preview engine restarted";
      },
      "");
}

}  // namespace tovik::agent_tools
