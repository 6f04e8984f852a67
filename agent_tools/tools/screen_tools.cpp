/*
 * Serves two tools that ask the running studio for facts about the live preview and turn them into
 * a Markdown result. Both first require a studio that offers the live guest, then await the facts,
 * then reject a reported error, then a version other than 1, and only then build a `ScreenModel`.
 * `ScreenTool` prints an outline from it or, when given a path, writes the raw facts to a project
 * file ahead of those last checks. `ScreenCheckTool` runs the screen checks on it instead.
 */
#include "agent_tools/tools/screen_tools.h"

#include "agent_tools/mcp/live_studio.h"
#include "agent_tools/mcp/markdown.h"
#include "agent_tools/mcp/project_files.h"
#include "agent_tools/mcp/tool_arguments.h"
#include "agent_tools/vision/findings_report.h"
#include "agent_tools/vision/screen_model.h"
#include "agent_tools/vision/screen_outline.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/json/json.h"

namespace tovik::agent_tools {
namespace {

// The value is shown as JSON, so a missing version reads null and the string "1" keeps its quotes,
// which tells it apart from the number 1.
std::string screenFactsVersionError(const base::Json& facts) {
  const auto version = facts.find("v");
  const std::string shown = version == facts.end() ? "null" : base::writeCompactJson(*version);
  return "Screen facts are version " + shown +
         "; this tool reads 1. The editor and its preview engine are out of step — restart the preview.";
}

std::optional<std::string> screenFactsErrorText(const base::Json& facts) {
  if (!facts.is_object()) return std::nullopt;
  return base::getString(facts, "error");
}

// The type is tested before the value is read, so the string "1" is refused, while 1 and 1.0 both
// pass.
bool isScreenFactsVersionOne(const base::Json& facts) {
  const auto version = facts.find("v");
  return version != facts.end() && version->is_number() && version->get<double>() == 1;
}

// Compares whole segments, split on either slash: "a/../b" and "a\..\b" climb, while "..notes" and
// "a..b" do not.
bool climbsUp(const std::string& path) {
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = path.find_first_of("/\\", start);
    const std::string segment = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (segment == "..") return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

// The file the facts go to: inside the project once links are followed, or none.
std::optional<std::string> screenSaveTarget(const std::string& path, const std::string& root) {
  // Without a project root there is nothing to measure "inside" against, so nothing is saved.
  // `path` must not be empty, because `front()` is called on it below; `call` makes sure of that.
  if (root.empty() || climbsUp(path)) return std::nullopt;
  const std::string joined = path.front() == '/' ? path : root + "/" + path;
  const std::string target = canonicalPath(joined);
  // The root itself is refused too, since the target has to be a file under it. The comparison
  // uses canonical forms on both sides, so another spelling of the root, such as "." as the path,
  // is caught as well.
  if (target == canonicalPath(root) || !staysInsideProject(root, target)) return std::nullopt;
  return target;
}

base::Json saveScreenFacts(const base::Json& facts, const std::string& path, const std::string& root) {
  const std::string refused = "Screen facts are saved only inside the project: `" + path + "`.";
  const std::optional<std::string> target = screenSaveTarget(path, root);
  if (!target) return mdErrorResult(refused);
  base::makeDirectories(base::parentPath(*target));
  // A link placed among the new folders meanwhile still cannot lead the file out.
  if (!staysInsideProject(root, *target)) return mdErrorResult(refused);
  base::writeFileAtomically(*target, base::writePrettyJson(facts));
  // The count serves only the message. Facts that are no object, or have no array under "n", are
  // still written and reported as 0 nodes.
  const auto nodes = facts.is_object() ? facts.find("n") : facts.end();
  const std::size_t count = nodes != facts.end() && nodes->is_array() ? nodes->size() : 0;
  return mdResult("Screen facts written to `" + path + "` (" + std::to_string(count) + " nodes).");
}

}  // namespace

base::Json ScreenTool::definition() const {
  return {{"name", name()},
          {"description",
           "See what is on screen right now: a structural outline of the live preview with every element's id, "
           "position, size, rendered text, and the colours it actually paints. Use it to answer anything about what "
           "the user is looking at, and to ground an edit in the element they mean; the ids are the ones "
           "`tovik_highlight_element` takes. Wrappers are elided and repeated rows collapsed, so a whole screen costs "
           "about as much as one element schema. For what is wrong with the screen rather than what is on it, use "
           "`tovik_diagnostics`: far cheaper than reading the outline, and it covers the source and the project too."},
          {"inputSchema",
           {{"type", "object"},
            {"properties",
             {{"save",
               {{"type", "string"},
                {"description",
                 "Write the RAW screen facts — the wire the preview sent — to this path instead of printing the "
                 "outline, and report where they landed. This is how a fixture is captured: the outline cannot "
                 "replace it, because elision drops the wrappers, so it shows neither the chain of ancestors nor what "
                 "crops a node. A check written against a captured screen is written against the truth instead of a "
                 "guess about its shape. The path is inside the project."}}}}}}}};
}

base::Future<base::Json> ScreenTool::call(const base::Json& args) {
  LiveStudio* studio = studio_->offering(StudioFeature::liveGuest);
  if (!studio)
    co_return mdErrorResult("No live preview — open a project and start the preview to look at the screen.");
  // `args` is a reference, so the path is taken out of it before the first `co_await`; nothing
  // reads `args` after the coroutine may have been suspended.
  const std::optional<std::string> save = stringArgument(args, "save");
  const std::optional<base::Json> facts = co_await studio->screenFacts();
  if (!facts)
    co_return mdErrorResult(
        "The preview produced no screen facts — it may not have rendered yet, or the page did not answer. Take one "
        "more look after the preview settles.");
  // Saving comes before the error and version checks, so a capture holds whatever the preview
  // sent, including an error reply or another version. An empty path counts as no path and gives
  // the outline.
  if (save && !save->empty()) co_return saveScreenFacts(*facts, *save, projectRoot(workspace(), contentProvider()));
  // The error is tested before the version: a reply such as {"error": "x"} has no "v" and would
  // otherwise be reported as a version mismatch, hiding its own message.
  if (std::optional<std::string> error = screenFactsErrorText(*facts)) co_return mdErrorResult(*error);
  if (!isScreenFactsVersionOne(*facts)) co_return mdErrorResult(screenFactsVersionError(*facts));
  co_return mdResult(describeScreen(ScreenModel::fromWire(*facts)));
}

base::Json ScreenCheckTool::definition() const {
  return {{"name", name()},
          {"description",
           "Run the screen checks on what the live preview shows now: text too faint, rows that spill, labels off "
           "screen, elements covering each other and more, each with its element id and source file."},
          {"inputSchema", {{"type", "object"}, {"properties", base::Json::object()}}}};
}

// Takes no arguments, and checks in the same order as `ScreenTool::call`: studio, facts, error,
// version.
base::Future<base::Json> ScreenCheckTool::call(const base::Json&) {
  LiveStudio* studio = studio_->offering(StudioFeature::liveGuest);
  if (!studio)
    co_return mdErrorResult("No live preview — open a project and start the preview to check the screen.");
  const std::optional<base::Json> facts = co_await studio->screenFacts();
  if (!facts)
    co_return mdErrorResult(
        "The preview produced no screen facts. It may not have rendered yet, or this preview backend cannot report "
        "them (the web backend has no resolved colours).");
  if (std::optional<std::string> error = screenFactsErrorText(*facts)) co_return mdErrorResult(*error);
  if (!isScreenFactsVersionOne(*facts)) co_return mdErrorResult(screenFactsVersionError(*facts));
  // An empty root means no project is known, and is passed on as an absent value rather than as an
  // empty path.
  const std::string root = projectRoot(workspace(), contentProvider());
  co_return mdResult(checkScreen(ScreenModel::fromWire(*facts), root.empty() ? std::nullopt : std::optional(root)));
}

}  // namespace tovik::agent_tools
