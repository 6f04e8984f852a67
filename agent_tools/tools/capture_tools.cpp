/*
 * Lets agents see the running program, as PNG screenshots or as JSON describing what is on screen.
 * Each tool asks for the studio by the feature it needs and hands the pointer to a coroutine,
 * which treats null as "not available here". The coroutine awaits the studio and then turns a
 * missing, empty or failed reply into an error result with its own wording. Pictures leave as
 * base64 image items built in one place, while the lens leaves as text. Scale requests pass
 * through one bounding function before they reach the studio.
 */
#include "agent_tools/tools/capture_tools.h"

#include <algorithm>
#include <cmath>

#include "agent_tools/mcp/markdown.h"
#include "agent_tools/mcp/tool_arguments.h"
#include "agent_tools/studio/web_page_captures.h"
#include "base/json/json.h"
#include "base/text/base64.h"

namespace tovik::agent_tools {

namespace {

base::Json pictureItem(const std::vector<std::uint8_t>& png) {
  return base::Json{
      {"type", "image"},
      {"data", base::encodeBase64(std::string_view(reinterpret_cast<const char*>(png.data()), png.size()))},
      {"mimeType", "image/png"}};
}

// Returns a bare property map instead of a finished schema, so that the preview tool can add its
// own property before wrapping it.
base::Json pixelRatioSchema() {
  base::Json properties = base::Json::object();
  properties["pixelRatio"] = {
      {"type", "number"}, {"description", "Capture scale (device pixels per logical pixel). Default 2.0."}};
  return properties;
}

std::optional<double> requestedPixelRatio(const base::Json& args) {
  const std::optional<double> ratio = numberArgument(args, "pixelRatio");
  // An absent ratio stays empty, which leaves the scale to the studio. A ratio that is present but
  // unusable, such as 0, is instead replaced with kDefaultPixelRatio by boundedPixelRatio.
  if (!ratio) return std::nullopt;
  return boundedPixelRatio(*ratio);
}

// Captures a whole web page. A missing studio, a missing reply and a StudioError each end in a
// separate message, so the agent can tell an unsuitable project from a preview that serves nothing
// and from a failed capture.
base::Future<base::Json> fullPageCapture(LiveStudio* studio, base::Json args) {
  if (!studio)
    co_return captureErrorResult(
        "Whole-page capture needs the website preview (a `kind:website` configuration).");
  const std::optional<long long> width = wholeNumberArgument(args, "width");
  const auto reply = co_await studio->pageCaptures()->captureFullPage(width);
  if (!reply) co_return captureErrorResult("No website is being served by the preview.");
  if (const auto* error = std::get_if<StudioError>(&*reply)) co_return captureErrorResult(error->message);
  // A reference into reply, which lives in the coroutine frame until the result has been built, so
  // the picture is not copied. std::get is reached only after the error alternative has been ruled
  // out.
  const FullPageCapture& page = std::get<FullPageCapture>(*reply);
  base::Json result = pictureResult(page.png);
  // Adds the width as a second content item after the picture, since the image item carries no
  // size field.
  result["content"].push_back(base::Json{
      {"type", "text"},
      {"text", "The whole page at " + std::to_string(page.width) + " px wide, as a fresh visitor sees it."}});
  co_return result;
}

base::Future<base::Json> previewCapture(LiveStudio* studio, std::optional<double> ratio) {
  if (!studio) co_return captureErrorResult("Preview capture backend not available.");
  const std::optional<std::vector<std::uint8_t>> png = co_await studio->capturePreview(ratio);
  // No value and an empty byte vector mean the same to the agent, so both become an error and no
  // image item without data is sent.
  if (!png || png->empty())
    co_return captureErrorResult("No live preview to capture (preview not running or not yet rendered).");
  co_return pictureResult(*png);
}

// Follows the same steps as previewCapture, but asks for the editor surface and words its failures
// for it.
base::Future<base::Json> editorCapture(LiveStudio* studio, std::optional<double> ratio) {
  if (!studio) co_return captureErrorResult("Editor capture not available in this context.");
  const std::optional<std::vector<std::uint8_t>> png = co_await studio->captureEditor(ratio);
  if (!png || png->empty())
    co_return captureErrorResult("Could not capture the editor (no app surface mounted).");
  co_return pictureResult(*png);
}

base::Future<base::Json> runtimeLens(LiveStudio* studio) {
  if (!studio) co_return mdErrorResult("Live preview not available.");
  std::optional<base::Json> reply = co_await studio->runtimeLens();
  // A reply can be missing altogether or be a JSON null; both mean that there is no live preview
  // to describe.
  if (!reply || reply->is_null())
    co_return mdErrorResult("No live preview (preview not running or not yet rendered).");
  // The type test comes first because a reply may also be a string, and only an object can carry
  // an "error" key. Such an object is turned into a flagged error, so it is not mistaken for lens
  // data.
  if (reply->is_object() && reply->contains("error")) co_return mdErrorResult(valueAsText((*reply)["error"]));
  // Text is the lens already written as compact JSON; it goes out as it came.
  if (reply->is_string()) co_return mdResult(std::move(reply->get_ref<std::string&>()));
  // Any other JSON is written out compactly, so the agent receives text in the same form whichever
  // way the studio replied.
  co_return mdResult(base::writeCompactJson(*reply));
}

}  // namespace

double boundedPixelRatio(double requested) {
  // Zero, negative, infinite and NaN requests have no sensible nearest value, so they take the
  // default instead of being clamped.
  if (!std::isfinite(requested) || requested <= 0) return kDefaultPixelRatio;
  // Usable ratios are held to 0.25..4: 0.1 becomes 0.25, 2 stays 2 and 10 becomes 4. The upper
  // bound matters because the pixel count grows with the square of the ratio.
  return std::clamp(requested, 0.25, 4.0);
}

// The content is an array even for a single picture, which lets fullPageCapture append its caption
// to the finished result.
base::Json pictureResult(const std::vector<std::uint8_t>& png) {
  return base::Json{{"content", base::Json::array({pictureItem(png)})}, {"isError", false}};
}

base::Json captureErrorResult(const std::string& text) {
  // The message is wrapped in an object and dumped, so the text item itself holds JSON such as
  // {"error":"…"}, with quotes inside the message escaped. The lens errors go through
  // mdErrorResult instead.
  const base::Json error{{"error", text}};
  return base::Json{{"content", base::Json::array({base::Json{{"type", "text"}, {"text", error.dump()}}})},
                    {"isError", true}};
}

// Accepts bytes either as a JSON binary value or as an array of numbers. One bad element rejects
// the whole array, so a partial picture is never returned; an empty array is valid and gives an
// empty vector, not nullopt.
std::optional<std::vector<std::uint8_t>> bytesOf(const base::Json& value) {
  if (value.is_binary())
    return std::vector<std::uint8_t>(value.get_binary().begin(), value.get_binary().end());
  if (!value.is_array()) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(value.size());
  for (const base::Json& item : value) {
    // The integer test runs first, so 1.5 is refused before any conversion. The range is then
    // checked in long long, before narrowing: [137, 80] passes, while [256] and [-1] do not wrap
    // into other bytes.
    if (!item.is_number_integer() || item.get<long long>() < 0 || item.get<long long>() > 255)
      return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(item.get<int>()));
  }
  return bytes;
}

std::optional<base::Json> runtimeLensMap(const base::Json& reply) {
  // The lens may arrive as JSON or as a string holding JSON. The first is returned as it is and
  // the second is parsed, so callers handle one shape and an empty result when the text cannot be
  // parsed.
  if (!reply.is_string()) return reply;
  return base::tryParseJson(reply.get_ref<const std::string&>());
}

base::Json ScreenshotPreviewTool::definition() const {
  base::Json properties = pixelRatioSchema();
  properties["fullPage"] = {
      {"type", "boolean"},
      {"description",
       "Website preview only: capture the whole document at the current preview width, not just "
       "the visible part."}};
  return toolDefinition(name(),
                        "See what the user currently sees: returns a screenshot (PNG image) of the live "
                        "preview — the project's .tovik "
                        "UI running in the editor, with real state applied. This is your \"eyes\" on the "
                        "rendered result: call it "
                        "proactively whenever a task involves how the UI looks — to inspect the current "
                        "screen, verify that a change "
                        "rendered correctly, or diagnose visual issues (layout, spacing, overflow, colour, "
                        "alignment) that the source "
                        "alone cannot reveal. Prefer it over reasoning about the source when the question is "
                        "visual. No arguments are "
                        "needed. For a website, `fullPage: true` returns the whole document at the preview's "
                        "current width, however "
                        "tall, as a fresh visitor sees it — the way to see a long page at once instead of "
                        "stretching the preview to "
                        "thousands of pixels (a viewport that tall changes what the page does).",
                        objectSchema(std::move(properties)));
}

base::Future<base::Json> ScreenshotPreviewTool::call(const base::Json& args) {
  // The whole page is captured at device scale 1, so the ratio is not read on that path.
  if (args.is_object() && args.contains("fullPage") && args["fullPage"] == true)
    return fullPageCapture(studio(StudioFeature::fullPageCapture), args);
  // Anything but a JSON true for `fullPage` ends up here, including the string "true". This path
  // asks for a different studio feature than the whole-page one, so one can be available without
  // the other.
  return previewCapture(studio(StudioFeature::liveGuest), requestedPixelRatio(args));
}

base::Json ScreenshotEditorTool::definition() const {
  return toolDefinition(name(),
                        "See the WHOLE editor to help the user: returns a screenshot (PNG image) of the "
                        "entire IDE — the panels, open "
                        "tabs, file tree, chat, the inspector/diagnostics, AND the live preview shown in its "
                        "panel. Use it when the "
                        "question is about the editor UI itself or the workspace context: what the screen "
                        "looks like, where a panel, "
                        "an error banner or the layers are, orienting before a multi-step change, or "
                        "confirming a panel, tab or device "
                        "change you just made. For the rendered result alone prefer "
                        "`tovik_screenshot_preview`, which is tighter and "
                        "higher-fidelity. No arguments are needed.",
                        objectSchema(pixelRatioSchema()));
}

base::Future<base::Json> ScreenshotEditorTool::call(const base::Json& args) {
  // The studio and the ratio are both worked out before the coroutine starts, so it keeps no
  // reference to the caller's arguments.
  return editorCapture(studio(StudioFeature::editorCapture), requestedPixelRatio(args));
}

base::Json RuntimeLensTool::definition() const {
  return toolDefinition(name(),
                        "RUNTIME lens: every on-screen element in the live preview with the string it "
                        "actually RENDERS (resolvedText — "
                        "resolves $var/$strings/data bindings), its source file:line, and bounds. Use it to "
                        "ground what the user sees "
                        "to the exact code location (join by resolvedText) instead of guessing: it resolves "
                        "dynamic values that the "
                        "static source only carries as a binding. Returns JSON {count, "
                        "nodes:[{id,name,resolvedText?,file?,line?,"
                        "column?,x,y,w,h}]}. Takes no arguments. Prefer `tovik_screen` when available: it "
                        "gives the same facts about the "
                        "same screen with wrappers elided and repeats collapsed, for a fraction of the "
                        "tokens, while this tool returns "
                        "a raw entry per node.",
                        objectSchema(base::Json::object()));
}

// The arguments are ignored, in line with the empty schema, so a call with unexpected keys still
// works.
base::Future<base::Json> RuntimeLensTool::call(const base::Json&) {
  return runtimeLens(studio(StudioFeature::liveGuest));
}

base::Json RenderTool::definition() const {
  base::Json properties = base::Json::object();
  properties["content"] = stringProperty("TOVIK source to render.");
  properties["width"] = {{"type", "integer"}, {"description", "Width in logical px."}};
  properties["height"] = {{"type", "integer"}, {"description", "Height in logical px."}};
  return toolDefinition(name(), "Render TOVIK source off screen (no back end in this studio).",
                        objectSchema(std::move(properties)));
}

// Needs no studio and awaits nothing, so it is a plain function that returns an already completed
// future; callers can await it like the other tools.
base::Future<base::Json> RenderTool::call(const base::Json& args) {
  (void)stringArgument(args, "content");
  (void)wholeNumberArgument(args, "width");
  (void)wholeNumberArgument(args, "height");
  // A refusal, so it is flagged as one.
  return base::makeReadyFuture(captureErrorResult("Render backend not available."));
}

}  // namespace tovik::agent_tools
