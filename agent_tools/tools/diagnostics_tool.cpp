/*
 * Answers the diagnostics tool: it checks the arguments, optionally silences one finding,
 * optionally runs the repairs, and then reads the project's findings and writes them as Markdown.
 * The order matters, since the snapshot is taken after both writing steps and so reflects them.
 * DiagnosticsTool::call collects the studio parts and hands them to the coroutine diagnosticsCall,
 * whose early returns are error results. The two public Markdown functions work on plain data and
 * need no studio.
 */
#include "agent_tools/tools/diagnostics_tool.h"

#include <string_view>
#include <unordered_map>

#include "agent_tools/mcp/markdown.h"
#include "agent_tools/mcp/tool_arguments.h"
#include "agent_tools/studio/diagnostics_repair.h"
#include "agent_tools/tools/answer_readers.h"
#include "base/json/json.h"
#include "base/text/whitespace.h"

namespace tovik::agent_tools {

namespace {

// The argument and tool names quoted in this text must stay in step with the keys diagnosticsCall
// accepts, because an unknown key fails the call.
const char* const kDiagnosticsDescription =
    "Everything currently known to be wrong in the open project, in one call: static analysis of EVERY `.tovik` "
    "file (not just the open one), live render failures, checks on the rendered frame (overflow, unreadable "
    "contrast, a label that rendered empty) and project-level advisories (a screen with no route). This is the same "
    "list the editor shows its user; it answers about the whole project, not a file you name, and each finding "
    "carries its file, line:column and, when the repair has several candidates, the alternatives.\n\n"
    "To repair what is listed, call this tool again with `fix: true`: it runs the deterministic repairs (misspelled "
    "element, parameter and value names, missing imports for project macros, redundant `{var}`→`$var`, "
    "hallucinated elements commented out) and then reports what is left to decide.\n\n"
    "How a file is built (its element outline, reactive variables, macros and imports) is a different question, "
    "answered by `tovik_analyze`.\n\n"
    "Frame codes (measured on the rendered frame, never guessed): `empty_text` — a bound label rendered nothing, or "
    "rendered the word \"null\"; `raw_expression_text` — the screen shows syntax instead of a value (an "
    "interpolation written in a plain string, a namespace call rendered as text, or a `$strings`/`$theme` path with "
    "no entry in the catalog); `not_laid_out` — an element never got a size, so it takes no space and paints "
    "nothing; `zero_size` — an element with text or a fill collapsed to zero on one axis; `overflow` — a Row or "
    "Column has no room for a child and it spills outside, or on a website the page is wider than its viewport (a "
    "horizontal scrollbar for every visitor); `web_script_error` — the page's own script threw, so the frame shows "
    "the server seed and nothing reactive runs: fix it before reading the frame; `layout_loop` — on a website a "
    "LayoutBuilder never settles because something below it sizes itself from the value it publishes; its observer "
    "was stopped and the page shows the last value; `render_shake` — elements move back and forth four or more "
    "times a second with nobody touching the page: the layout is fighting itself (a value sizing what measures it, "
    "or two animations on one box); `truncated` — a label is cut off at its line budget and cannot be read to the "
    "end; `contrast` — text fails WCAG AA against the colour actually behind it; `offscreen` — an element is laid "
    "out entirely outside what is visible; `tap_target` — something pressable is smaller than 44px (touch targets "
    "only); `border_gap` — content sits on top of the border meant to frame it; `radius_parallel` — nested rounded "
    "corners are not concentric; `overlap` — two siblings cover each other outside a Stack.\n\n"
    "Website compile codes (`kind:website`, reported by the web renderer with the same weight as a render error of "
    "the live preview): `web_unsupported_element` — an element the site cannot build, or a content element whose "
    "children all dropped out, so the page may be blank there; `web_frozen_read` — a width or an `Animated loop:` "
    "value the site cannot follow, fixed at one point; `web_noop_action` — an action that does nothing on a static "
    "site; `web_unsupported_value` — a gradient or filter the site draws approximately.";

std::string textOf(const base::Json& map, const char* key, const std::string& fallback = {}) {
  // The fallback covers a non-object map, a missing key and a null value, so callers can read
  // optional record fields without checking first. It does not cover an empty text, which is
  // returned as it is.
  if (!map.is_object()) return fallback;
  const auto found = map.find(key);
  if (found == map.end() || found->is_null()) return fallback;
  return valueAsText(*found);
}

// Appends the finding's entry to the listing.
void appendFindingEntry(std::string& text, const DiagnosticRow& finding) {
  text += "- **";
  text += finding.severity;
  text += "** `";
  text += finding.code;
  text += "` at line ";
  text += std::to_string(finding.line);
  if (finding.column >= 1) {
    text += ":";
    text += std::to_string(finding.column);
  }
  text += " — ";
  text += finding.message;
  if (finding.fixable) text += " _(call again with `fix: true` to repair)_";
  // Alternatives are listed only when there is a choice to make; a single fix adds no sub-item.
  // The two leading spaces nest each alternative under the finding's own bullet.
  if (finding.fixes.size() >= 2) {
    for (const std::string& fix : finding.fixes) {
      text += "\n  - ";
      text += fix;
    }
  }
}

// None means the argument was not given and sets no filter. A given text is trimmed because the
// listing compares it exactly, so " error " still matches the severity "error".
std::optional<std::string> trimmedText(const base::Json& args, const char* key) {
  const std::optional<std::string> text = stringArgument(args, key);
  if (!text) return std::nullopt;
  return std::string(base::trim(*text));
}

// Builds the common start of a fixed or unresolved entry, the file, line and code. Missing fields
// come out as empty text, so an incomplete record still gets its line in the report.
std::string recordLocation(const base::Json& record) {
  return "- `" + textOf(record, "file") + ":" + textOf(record, "line") + "` — `" + textOf(record, "code") + "`";
}

// The parts of the studio that answer this call, as they are when it starts.
struct DiagnosticsParts {
  // Source of the findings. When null the call ends in an error, whatever else was asked.
  LiveStudio* rows = nullptr;
  // Needed only for `ignore` and `fix`; a plain listing works while this is null.
  DiagnosticsRepair* repair = nullptr;
};

// A text argument trimmed; empty when absent or not a text.
std::string trimmedRepairArgument(const base::Json& args, const char* key) {
  // The order of the tests matters: the key is looked up only once args is known to be an object
  // that has it, and read as text only once it is known to be one.
  if (!args.is_object() || !args.contains(key) || !args[key].is_string()) return {};
  return std::string(base::trim(args[key].get<std::string>()));
}

// Expects an object, which diagnosticsCall has checked. A missing file or code becomes empty text
// and is left for the repair to refuse through its outcome.
DiagnosticIgnoreRequest ignoreRequest(const base::Json& ignore) {
  DiagnosticIgnoreRequest request;
  request.file = trimmedRepairArgument(ignore, "file");
  request.code = trimmedRepairArgument(ignore, "code");
  // Only a JSON integer sets the line. Otherwise the request keeps its default, which is how a
  // frame finding without a line is passed on.
  if (ignore.contains("line") && ignore["line"].is_number_integer())
    request.line = ignore["line"].get<long long>();
  if (ignore.contains("reason") && ignore["reason"].is_string())
    request.reason = ignore["reason"].get<std::string>();
  return request;
}

DiagnosticsFixRequest fixRequest(const base::Json& args) {
  DiagnosticsFixRequest request;
  request.file = trimmedRepairArgument(args, "file");
  // Only the JSON boolean true turns the dry run on; the text "true" or the number 1 counts as
  // false.
  request.dryRun = args.contains("dryRun") && args["dryRun"].is_boolean() && args["dryRun"].get<bool>();
  return request;
}

base::Json fixReportJson(const DiagnosticsFixReport& report) {
  // The three lists are created up front, so the answer has all its keys even when the report is
  // empty, and diagnosticsFixReportMd can count each of them.
  base::Json answer{
      {"fixed", base::Json::array()}, {"unresolved", base::Json::array()}, {"changed", base::Json::array()}};
  for (const FixSweepFixed& row : report.fixed) answer["fixed"].push_back(row.toJson());
  for (const FixSweepUnresolved& row : report.unresolved) answer["unresolved"].push_back(row.toJson());
  for (const std::string& path : report.changed) answer["changed"].push_back(path);
  return answer;
}

// Parts and arguments are taken by value so that they outlive the caller's frame while the
// coroutine is suspended. The parts hold plain pointers, so the studio objects behind them must
// stay alive until the call ends.
base::Future<base::Json> diagnosticsCall(DiagnosticsParts parts, base::Json args) {
  std::vector<std::string> unknown;
  if (args.is_object())
    for (auto it = args.begin(); it != args.end(); ++it)
      if (it.key() != "severity" && it.key() != "file" && it.key() != "fix" && it.key() != "dryRun" &&
          it.key() != "ignore")
        unknown.push_back(it.key());
  // Unknown keys stop the call before anything is silenced or repaired. A caller that passes
  // `source`, expecting its own text to be analysed, gets told so instead of receiving findings
  // about the open project.
  if (!unknown.empty()) {
    std::string keys;
    // The separator goes before every key but the first, so two keys read "path, source" with
    // nothing trailing.
    for (std::size_t i = 0; i < unknown.size(); ++i) keys += (i ? ", " : "") + unknown[i];
    co_return mdErrorResult("Unknown argument(s): " + keys +
                            ". This tool takes `severity`, `file`, `fix`, `ignore` and `dryRun` — it reports on the "
                            "OPEN PROJECT and does not take source inline. To see how a file is BUILT, use "
                            "`tovik_analyze`.");
  }
  const std::optional<std::string> severity = trimmedText(args, "severity");
  const std::optional<std::string> file = trimmedText(args, "file");
  const bool fix = args.contains("fix") && args["fix"].is_boolean() && args["fix"].get<bool>();
  // Tested before `ignore` and `fix`, so no file is changed in a call that could not list the
  // findings afterwards.
  if (!parts.rows)
    co_return mdErrorResult(
        "No live editor — this tool reads the editor's diagnostics. Open a project and try again; an empty answer "
        "here would mean \"nobody looked\", not \"nothing is wrong\".");
  std::string note;
  if (args.is_object() && args.contains("ignore") && args["ignore"].is_object()) {
    const base::Json ignore = args["ignore"];
    if (!parts.repair) co_return mdErrorResult("Cannot silence a finding — no live editor is bound.");
    // The reason is tested here, before the repair is called, so a missing or blank one changes
    // nothing. Blank includes text made only of whitespace, since the trimmed form is what is
    // tested.
    const std::optional<std::string> reason = stringArgument(ignore, "reason");
    if (!reason || base::trim(*reason).empty())
      co_return mdErrorResult(
          "A reason is required. Silence without one is indistinguishable from carelessness a month later — say "
          "what was decided, in the words you would use to a colleague.");
    // The directive must be in place before the findings are read below; hence the wait for the
    // outcome. Both refusals return at once, so a failed silencing also skips the repairs and the
    // listing.
    const DiagnosticIgnoreOutcome ignored = co_await parts.repair->ignore(ignoreRequest(ignore));
    if (ignored == DiagnosticIgnoreOutcome::fileAndCodeRequired) co_return mdErrorResult("file and code are required");
    if (ignored == DiagnosticIgnoreOutcome::nothingSilenced)
      co_return mdErrorResult("Nothing was silenced — the finding may have moved or is already covered.");
    note = "_Silenced `" + textOf(ignore, "code") + "` in " + textOf(ignore, "file") +
           " — the directive is in the file._\n\n";
  }
  if (fix) {
    if (!parts.repair)
      co_return mdErrorResult(
          "Cannot fix — no live editor is bound. Read-only diagnostics are still available.");
    const DiagnosticsFixReport report = co_await parts.repair->fix(fixRequest(args));
    // The typed report goes through JSON because diagnosticsFixReportMd reads the map form.
    note = diagnosticsFixReportMd(fixReportJson(report));
  }
  // Read last, so the listing shows what remains after the silencing and the repairs, not what was
  // there when the call began.
  const std::optional<std::vector<DiagnosticRow>> snapshot = co_await parts.rows->diagnostics();
  // No snapshot and an empty snapshot mean different things: without a project nothing was
  // examined, which is an error, while an empty list leads to the "Nothing is wrong" answer.
  if (!snapshot)
    co_return mdErrorResult(
        "The editor has no TOVIK project open — a folder may be open as a working root, but without a "
        "`project.json` there is nothing to render and nothing was looked at. This is not \"nothing is wrong\". A "
        "`.tovik` file written outside a project renders nowhere. To build an app call `tovik_create_project`; to "
        "continue an existing one call `tovik_open_project`.");
  const std::string listing = diagnosticsListingMd(*snapshot, severity, file);
  co_return mdResult(note.empty() ? listing : note + "\n\n" + listing);
}

}  // namespace

// Works in two passes: the first filters the findings and groups them by file, the second writes
// the groups. Within a file the findings keep the order they have in the input.
std::string diagnosticsListingMd(const std::vector<DiagnosticRow>& issues, const std::optional<std::string>& severity,
                                 const std::optional<std::string>& file) {
  // Files in the order they first appear, each found by name without a scan of the others.
  std::vector<std::pair<std::string_view, std::vector<const DiagnosticRow*>>> groups;
  // Keys are views into the findings' own file names and the groups hold pointers to the findings,
  // so nothing is copied. This holds because `issues` is not changed until the text is built.
  std::unordered_map<std::string_view, std::size_t> groupOfFile;
  std::size_t count = 0;
  for (const DiagnosticRow& finding : issues) {
    // Both filters compare exactly and a finding must pass each one that is set, so a file must be
    // spelled as the findings spell it.
    if (severity && finding.severity != *severity) continue;
    if (file && finding.file != *file) continue;
    // Findings without a file share one group headed "?", so they stay in the listing.
    const std::string_view key = finding.file.empty() ? std::string_view("?") : std::string_view(finding.file);
    // The size of groups is the index a new group is about to get; for a known file the insertion
    // does nothing and the stored index comes back. Files a, b, a give indexes 0, 1, 0, so the
    // third finding joins the first group.
    const auto [group, isNew] = groupOfFile.try_emplace(key, groups.size());
    if (isNew) groups.push_back({key, {}});
    groups[group->second].second.push_back(&finding);
    ++count;
  }
  if (count == 0) {
    // A project without findings is told apart from one whose findings were all filtered out. The
    // second case names the filters, as in "Nothing in `a.tovik` of severity `error`.", so it is
    // not read as a statement about the whole project.
    if (issues.empty()) return "✓ Nothing is wrong in the project.";
    std::vector<std::string> words;
    if (file) words.push_back("in `" + *file + "`");
    if (severity) words.push_back("of severity `" + *severity + "`");
    std::string joined;
    for (std::size_t i = 0; i < words.size(); ++i) joined += (i ? " " : "") + words[i];
    return "✓ Nothing " + joined + ".";
  }
  std::string text = mdH("Diagnostics (" + std::to_string(count) + ")");
  bool first = true;
  for (const auto& [name, findings] : groups) {
    // The first group follows the heading after one line break, later ones after a blank line.
    text += first ? "\n**" : "\n\n**";
    text += name;
    text += "**";
    first = false;
    for (const DiagnosticRow* finding : findings) {
      text += "\n";
      appendFindingEntry(text, *finding);
    }
  }
  return text;
}

std::string diagnosticsFixReportMd(const base::Json& report) {
  const base::Json& fixed = answerList(report, "fixed");
  const base::Json& unresolved = answerList(report, "unresolved");
  // The changed list plays no part in this test; it supplies only the number of files in the
  // heading.
  if (fixed.empty() && unresolved.empty()) return "✓ Nothing was repairable automatically.";
  std::vector<std::string> lines{mdH("Fixed (" + std::to_string(fixed.size()) + ") — " +
                                     std::to_string(answerList(report, "changed").size()) + " file(s) changed")};
  for (const base::Json& record : fixed) {
    // Entries that are not objects have no fields to print and are passed over.
    if (!record.is_object()) continue;
    std::string line = recordLocation(record);
    // The field `to` wins and `suggestion` stands in when it is absent or null. With neither, the
    // text is empty and the arrow is left out.
    const std::string target = textOf(record, "to", textOf(record, "suggestion"));
    if (!target.empty()) line += " → `" + target + "`";
    if (record.contains("ambiguous")) line += " _(ambiguous — top candidate chosen)_";
    lines.push_back(std::move(line));
  }
  // The heading is added only when something is left, so a complete repair ends with the fixed
  // entries. Each entry explains itself with `message`, or with `reason` when there is none.
  if (!unresolved.empty()) {
    lines.push_back(mdH("Unresolved (" + std::to_string(unresolved.size()) + ")"));
    for (const base::Json& record : unresolved)
      if (record.is_object())
        lines.push_back(recordLocation(record) + " " + textOf(record, "message", textOf(record, "reason")));
  }
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  return text;
}

// No top-level argument is required, so a call with no arguments lists the whole project. The
// properties here must match the keys diagnosticsCall accepts.
base::Json DiagnosticsTool::definition() const {
  base::Json properties = base::Json::object();
  properties["severity"] = {{"type", "string"},
                            {"enum", {"error", "warning", "info", "hint"}},
                            {"description", "Only findings of this severity. Omit for all of them."}};
  properties["file"] = stringProperty("Only findings in this project-relative file. Omit for all.");
  properties["fix"] = {{"type", "boolean"},
                       {"description",
                        "Repair everything repairable first, then list what is left. Off by default — reading is safe, "
                        "writing is asked for. This is the same repair the editor's \"Fix all\" button runs."}};
  properties["dryRun"] = {{"type", "boolean"},
                          {"description", "With `fix`: report what would be repaired without writing."}};
  base::Json ignoreProperties = base::Json::object();
  ignoreProperties["file"] = stringProperty("Project-relative path, as reported in the list.");
  ignoreProperties["line"] = {{"type", "integer"}, {"description", "1-based line, as reported. Omit for a frame finding."}};
  ignoreProperties["code"] = stringProperty("Diagnostic code, e.g. `contrast`.");
  ignoreProperties["reason"] = stringProperty(
      "Why this is accepted. REQUIRED: it goes into the file, so the next reader — a person or another agent — sees "
      "a decision instead of silence.");
  // Within `ignore`, the line is the one optional field, because frame findings have none.
  base::Json ignore = objectSchema(std::move(ignoreProperties), {"file", "code", "reason"});
  ignore["description"] =
      "Silence ONE finding you have decided about, by writing `// tovik:ignore <code> — <reason>` into the file "
      "itself. It is not a repair and not a deletion: the rule keeps running, and removing the comment brings the "
      "finding back. Use it when the finding is right about the code but wrong about the intent (a brand colour "
      "below the contrast ratio, a showcase with no data); when the finding is simply wrong, fix the rule instead.";
  properties["ignore"] = std::move(ignore);
  return toolDefinition(name(), kDiagnosticsDescription, objectSchema(std::move(properties)));
}

base::Future<base::Json> DiagnosticsTool::call(const base::Json& args) {
  // May be null when no studio is linked; the repair is then null too and diagnosticsCall reports
  // that itself.
  LiveStudio* bound = linked();
  const DiagnosticsParts parts{studio(StudioFeature::diagnostics),
                               bound ? bound->diagnosticsRepair() : nullptr};
  // Arguments that are not an object become an empty one, which the key lookups in diagnosticsCall
  // rely on. The conditional also makes a copy, so the coroutine does not depend on the caller's
  // reference.
  return diagnosticsCall(parts, args.is_object() ? args : base::Json::object());
}

}  // namespace tovik::agent_tools
