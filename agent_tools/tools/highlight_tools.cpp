/*
 * Calls for the live preview get their studio part at call time and report a missing preview as an
 * error result, not an exception. Drawing and clearing the highlight wait for the preview's reply
 * in coroutines, while switching the picker mode sends its request and answers at once. The
 * argument checks run before any coroutine starts, so those errors come back as ready futures.
 */
#include "agent_tools/tools/highlight_tools.h"

#include "agent_tools/mcp/markdown.h"
#include "agent_tools/mcp/tool_arguments.h"
#include "base/json/json.h"

namespace tovik::agent_tools {

namespace {

// Returns a pointer into the reply, valid only while the reply lives unchanged. A null value
// counts as absent, so {"x": null, "left": 4} yields 4 when the fallback is "left".
const base::Json* firstPresent(const base::Json& reply, const char* key, const char* fallback = nullptr) {
  if (reply.contains(key) && !reply[key].is_null()) return &reply[key];
  if (fallback && reply.contains(fallback) && !reply[fallback].is_null()) return &reply[fallback];
  return nullptr;
}

// Position and size are independent pairs, and a pair is shown as soon as one half is known, with
// 0 for the other. {"left": 10, "width": 80} gives "10,0 80×0"; a reply with none of the keys
// gives an empty text, which the caller leaves out.
std::string boundsText(const base::Json& reply) {
  const base::Json* x = firstPresent(reply, "x", "left");
  const base::Json* y = firstPresent(reply, "y", "top");
  const base::Json* width = firstPresent(reply, "width");
  const base::Json* height = firstPresent(reply, "height");
  const auto shown = [](const base::Json* value) { return value ? valueAsText(*value) : std::string("0"); };
  std::vector<std::string> parts;
  if (x || y) parts.push_back(shown(x) + "," + shown(y));
  if (width || height) parts.push_back(shown(width) + "×" + shown(height));
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? " " : "") + parts[i];
  return out;
}

// The id is taken by value because it is needed again after the wait, when the caller's arguments
// may be gone.
base::Future<base::Json> highlight(LiveStudio* studio, std::string id) {
  if (!studio) co_return mdErrorResult("Live preview not available.");
  const std::optional<base::Json> reply = co_await studio->highlightElement(id);
  // No reply and a reply that is not an object are treated alike; the key lookups below rely on
  // having an object.
  if (!reply || !reply->is_object())
    co_return mdErrorResult("No live preview (not running or not yet rendered).");
  // The key alone decides, whatever type its value has.
  if (reply->contains("error")) co_return mdErrorResult(valueAsText((*reply)["error"]));
  // The name is optional: without one, the confirmation shows the id that was asked for.
  const base::Json* name = firstPresent(*reply, "name");
  std::string text = "✓ Highlighted " + mdCodeSpan(name ? valueAsText(*name) : id);
  std::vector<std::string> details;
  if (const base::Json* shownId = firstPresent(*reply, "id")) details.push_back("id " + mdCodeSpan(valueAsText(*shownId)));
  if (const std::string bounds = boundsText(*reply); !bounds.empty()) details.push_back(bounds);
  // The brackets appear only when there is something to put in them. An id e5 at 10,20 with size
  // 80 by 24 ends the line with "(id e5, 10,20 80×24)", the id in a code span.
  if (!details.empty()) {
    text += " (";
    for (std::size_t i = 0; i < details.size(); ++i) text += (i ? ", " : "") + details[i];
    text += ")";
  }
  co_return mdResult(text);
}

// Unlike the highlight call, this one does not need an object back: any reply counts as done, and
// only the lack of one is an error.
base::Future<base::Json> clearHighlight(LiveStudio* studio) {
  if (!studio) co_return mdErrorResult("Live preview not available.");
  const std::optional<base::Json> reply = co_await studio->clearHighlight();
  if (!reply) co_return mdErrorResult("No live preview.");
  co_return mdResult("✓ Highlight cleared");
}

}  // namespace

base::Json HighlightElementTool::definition() const {
  base::Json properties = base::Json::object();
  properties["id"] = stringProperty("Element id from tovik_screen (e.g. \"e5\").");
  // The last argument lists the required keys, so the schema asks for the same id that the call
  // insists on.
  return toolDefinition(name(),
                        "Draw a highlight box around an on-screen element in the live preview (so the user can see "
                        "which element you mean). Target it by the `id` from tovik_screen. Use tovik_clear_highlight "
                        "to remove it.",
                        objectSchema(std::move(properties), {"id"}));
}

base::Future<base::Json> HighlightElementTool::call(const base::Json& args) {
  const std::optional<std::string> id = stringArgument(args, "id");
  // Checked here as well as in the schema, so a call without an id is answered before the studio
  // is looked up.
  if (!id) return base::makeReadyFuture(mdErrorResult("id is required"));
  return highlight(studio(StudioFeature::liveGuest), *id);
}

base::Json ClearHighlightTool::definition() const {
  return toolDefinition(name(), "Remove the highlight box from the live preview (clears tovik_highlight_element).",
                        objectSchema(base::Json::object()));
}

base::Future<base::Json> ClearHighlightTool::call(const base::Json&) {
  return clearHighlight(studio(StudioFeature::liveGuest));
}

base::Json EnterSelectModeTool::definition() const {
  base::Json properties = base::Json::object();
  // Left out of the required keys; the description's default of true has to match the fallback
  // used in the call.
  properties["enabled"] = {{"type", "boolean"}, {"description", "true to enter picker mode (default), false to exit."}};
  return toolDefinition(
      name(),
      "Enable or disable cursor-picker mode in the live preview. When enabled (the default) the preview cursor "
      "becomes a crosshair and the person can click any rendered element to select it; the selection is at once "
      "visible in the inspector tree and readable through tovik_inspect_state. Pass enabled=false to leave picker "
      "mode. Typical use: call this, ask the person to click the element they mean, then call tovik_inspect_state "
      "to read the selected element.",
      objectSchema(std::move(properties)));
}

base::Future<base::Json> EnterSelectModeTool::call(const base::Json& args) {
  // Calling with no arguments turns the mode on; leaving it takes an explicit false.
  const bool enabled = boolArgument(args, "enabled").value_or(true);
  LiveStudio* live = studio(StudioFeature::liveGuest);
  if (!live) return base::makeReadyFuture(mdErrorResult("Live preview not available."));
  // The switch is not awaited: the answer goes out before the preview has acted.
  live->setSelectMode(enabled);
  return base::makeReadyFuture(
      mdResult(enabled ? "✓ Select mode on — ask the user to click the element in the preview."
                       : "✓ Select mode off"));
}

base::Json SelectElementTool::definition() const {
  base::Json properties = base::Json::object();
  properties["line"] = {{"type", "integer"}, {"description", "0-based source line."}};
  properties["column"] = {{"type", "integer"}, {"description", "0-based column (optional)."}};
  return toolDefinition(name(),
                        "Select the element at the given source position in the editor preview. The selected element "
                        "is highlighted in the preview and reported by tovik_inspect_state.",
                        objectSchema(std::move(properties), {"line"}));
}

base::Future<base::Json> SelectElementTool::call(const base::Json& args) {
  const std::optional<long long> line = wholeNumberArgument(args, "line");
  (void)wholeNumberArgument(args, "column");
  return base::makeReadyFuture(mdErrorResult(line ? "Inspector backend not available." : "line is required"));
}

}  // namespace tovik::agent_tools
