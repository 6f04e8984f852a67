/*
 * Turns four kinds of tool call into requests to the connected editor preview, and the replies
 * into markdown. A call first checks its arguments, if it takes any, then hands them to a
 * coroutine in the unnamed namespace, which sends one request through LiveStudio, awaits it and
 * builds the result. The coroutines share a reply rule: a missing or non-object reply ends in the
 * same timeout error. Those for setting state, setting data and records also look for an `error`
 * member before they read anything else in the reply. Nothing is kept here between calls.
 */
#include "agent_tools/tools/runtime_state_tools.h"

#include <cmath>
#include <stdexcept>

#include "agent_tools/mcp/live_studio_requests.h"
#include "agent_tools/mcp/markdown.h"
#include "agent_tools/mcp/tool_arguments.h"
#include "agent_tools/tools/answer_readers.h"
#include "base/json/json.h"
#include "base/text/whitespace.h"

namespace tovik::agent_tools {

namespace {

// Covers two cases that the coroutines below do not tell apart: no reply at all, and a reply that
// is not a JSON object.
const char* const kNoPreviewAnswer = "No editor connected or request timed out.";

// Appended to an error both when SetStateTool::call finds an argument missing and when the preview
// answers with `error`, so the two failures show the same examples of a correct call.
std::string stateUsage() {
  return mdSections({"For `kind:\"variable\"`, `target` is the `variables[].id` from `tovik_inspect_state`; pass "
                     "`value` as the JSON type it reports (boolean `true`, number `5` — not strings).",
                     mdUsage("tovik_set_state", {"{kind:\"variable\", target:\"<id from tovik_inspect_state>\", value:<typed>}",
                                                 "{kind:\"storage\", target:\"<key>\", value:<typed>}"})});
}

// The counterpart of stateUsage for tovik_set_data. Its two examples set one key in two locale
// files because a single call writes to a single path; a translation for two languages takes two
// calls.
std::string dataUsage() {
  return mdSections({"Set the same key in every locale file so the translation exists in all languages.",
                     mdUsage("tovik_set_data", {"{path:\"data/strings/en.arb\", key:\"cityLondon\", value:\"London\"}",
                                                "{path:\"data/strings/ru.arb\", key:\"cityLondon\", value:\"Лондон\"}"})});
}

// Gives "null" for three cases: `map` is not an object, the key is absent, or its value is null. A
// malformed list entry therefore still yields a readable line instead of failing the whole report.
// The tests run in this order so that the key is looked up only once it is known to exist.
std::string memberText(const base::Json& map, const char* key) {
  if (!map.is_object() || !map.contains(key) || map[key].is_null()) return "null";
  return valueAsText(map[key]);
}

// Goes through double so that integer and real JSON numbers are both accepted; llround rounds
// halves away from zero, so 12.0 gives 12 and 12.5 gives 13. Anything that is not a number gives
// 0.
long long wholeOf(const base::Json& value) {
  return value.is_number() ? static_cast<long long>(std::llround(value.get<double>())) : 0;
}

// Builds one line from whichever parts the preview supplied, plus a second line for the ancestry.
// An absent or null selection is normal and reads "none"; a selection of any other non-object type
// throws std::invalid_argument, which leaves through inspectStateMd and the coroutine that called
// it.
std::string selectionMd(const base::Json& state) {
  if (!state.contains("selection") || state["selection"].is_null()) return "**Selection:** none";
  const base::Json& selection = state["selection"];
  if (!selection.is_object()) throw std::invalid_argument("the preview's selection is not a map");
  std::string text = "**Selection:** " + answerTextOr(selection, "name", "element");
  // A null id is treated like an absent one, so the text never reads "(id null)".
  if (selection.contains("id") && !selection["id"].is_null()) text += " (id " + valueAsText(selection["id"]) + ")";
  if (selection.contains("source") && selection["source"].is_object()) {
    const base::Json& source = selection["source"];
    // A start position is printed only when line and column are both present; the file may be
    // missing, and mdLoc receives it as an optional.
    if (source.contains("line") && source.contains("column")) {
      const std::optional<std::string> file = answerText(source, "file");
      text += " — source " + mdLoc(file, wholeOf(source["line"]), wholeOf(source["column"]));
      // The end is appended as a pair or not at all: endLine 14 with endColumn 3 adds "…14:3"
      // after the start position.
      if (source.contains("endLine") && source.contains("endColumn"))
        text += "…" + std::to_string(wholeOf(source["endLine"])) + ":" + std::to_string(wholeOf(source["endColumn"]));
    }
  }
  // Collected into a list first so that the separators come out right whichever keys are missing.
  // With just width and height present, the text holds those two, joined by one comma, and with
  // none of the four even the dash is left out.
  std::vector<std::string> geometry;
  for (const char* key : {"left", "top", "width", "height"})
    if (selection.contains(key) && !selection[key].is_null()) geometry.push_back(std::string(key) + " " + valueAsText(selection[key]));
  if (!geometry.empty()) {
    text += " — ";
    for (std::size_t i = 0; i < geometry.size(); ++i) text += (i ? ", " : "") + geometry[i];
  }
  const base::Json& ancestry = answerList(selection, "ancestry");
  // An empty ancestry adds no second line. Names are joined in the order in which the reply lists
  // them.
  if (!ancestry.empty()) {
    text += "\nAncestry: ";
    for (std::size_t i = 0; i < ancestry.size(); ++i) text += (i ? " › " : "") + valueAsText(ancestry[i]);
  }
  return text;
}

// Unlike the other coroutines here, this one does not look for an `error` member: an object reply
// is rendered as a state snapshot.
base::Future<base::Json> inspectState(LiveStudio* studio) {
  if (!studio) co_return mdErrorResult("Inspector backend not available.");
  const std::optional<base::Json> state = co_await studio->inspectState();
  if (!state || !state->is_object()) co_return mdErrorResult(kNoPreviewAnswer);
  co_return mdResult(inspectStateMd(*state));
}

// The strings and the value are taken by copy because the coroutine frame must own them: `target`
// is read again after the await, when the locals of SetStateTool::call may already be gone.
// Changing them to references would leave them dangling.
base::Future<base::Json> setState(LiveStudio* studio, std::string kind, std::string target,
                                  std::optional<base::Json> value) {
  if (!studio) co_return mdErrorResult("Inspector backend not available.");
  // A missing value is sent as JSON null, so from here on leaving `value` out and passing null are
  // the same request.
  const base::Json sent = value.value_or(base::Json());
  const SetStateRequest request{kind, target, sent};
  const std::optional<base::Json> reply = co_await studio->setState(request);
  if (!reply || !reply->is_object()) co_return mdErrorResult(kNoPreviewAnswer);
  // The presence of the key decides, not its content, so even a null `error` counts as a failure.
  if (reply->contains("error")) co_return mdResult(mdSections({mdError(valueAsText((*reply)["error"])), stateUsage()}), true);
  // The value the preview reports wins over the one sent, so a conversion made there becomes
  // visible: if the text "5" was sent and the reply holds the number 5, the number is shown. The
  // sent value is the fallback when the reply has no `value`.
  const base::Json shown = reply->contains("value") ? (*reply)["value"] : sent;
  co_return mdResult("✓ State " + mdCodeSpan(target) + " = " + mdCodeSpan(shown.is_null() ? "null" : valueAsText(shown)));
}

// Parameters are copies for the same reason as in setState: `key` and `path` are used for the
// confirmation after the await. The confirmation repeats what was sent and reads no value back
// from the reply.
base::Future<base::Json> setData(LiveStudio* studio, std::string path, std::string key, base::Json value) {
  if (!studio) co_return mdErrorResult("No editor connected — data editing is unavailable.");
  const SetDataRequest request{path, key, value};
  const std::optional<base::Json> reply = co_await studio->setData(request);
  if (!reply || !reply->is_object()) co_return mdErrorResult(kNoPreviewAnswer);
  if (reply->contains("error")) co_return mdResult(mdSections({mdError(valueAsText((*reply)["error"])), dataUsage()}), true);
  co_return mdResult("✓ Set " + mdCodeSpan(key) + " in " + mdCodeSpan(path));
}

// Picks the layout by action. Whatever is not exactly `read`, `fill` or `clear` is rendered as the
// listing of collections, which is also how `list` gets there. `collection` is used by the first
// three layouts only, so an empty name does no harm to the listing.
std::string recordsReport(const std::string& action, const std::string& collection, const base::Json& reply) {
  if (action == "read") {
    const base::Json& records = answerList(reply, "records");
    if (records.empty())
      return mdSections({mdH("`" + collection + "` — 0 records"),
                         "_Empty._ If a screen was supposed to have written here, the save did NOT happen."});
    // One record per line inside a single code block, joined without a trailing newline.
    std::string lines;
    for (std::size_t i = 0; i < records.size(); ++i) lines += (i ? "\n" : "") + valueAsText(records[i]);
    return mdSections({mdH("`" + collection + "` — " + std::to_string(records.size()) + " record(s)"), mdCode(lines)});
  }
  if (action == "fill") {
    // A `written` count that is absent or null is reported as "0".
    const std::string written = reply.contains("written") && !reply["written"].is_null() ? valueAsText(reply["written"]) : "0";
    return mdSections({mdH("Filled `" + collection + "`"),
                       "Wrote " + written + " record(s). Take a screenshot to confirm the screen reflects them."});
  }
  if (action == "clear") return mdSections({mdH("Cleared `" + collection + "`"), "The collection is now empty."});
  const base::Json& collections = answerList(reply, "collections");
  if (collections.empty())
    return mdSections({mdH("Record store (0 collections)"),
                       "_Nothing stored yet._ Either the app has not written anything, or it is using `Storage` rather "
                       "than `Records`."});
  // An entry lacking a name or a count still gets its line, with "null" in that place, so the
  // number of bullets matches the count in the heading.
  std::vector<std::string> lines;
  for (const base::Json& each : collections)
    lines.push_back("`" + memberText(each, "name") + "` — " + memberText(each, "count") + " record(s)");
  return mdSections({mdH("Record store (" + std::to_string(collections.size()) + ")"), mdBullets(lines)});
}

// Dereferences `studio` without a check, so the caller must have ruled out null, as
// RecordsTool::call does. `action` and `collection` are copies because the report needs them after
// the await.
base::Future<base::Json> records(LiveStudio* studio, std::string action,
                                 std::optional<std::string> collection, std::optional<base::Json> list) {
  const RecordsRequest request{action, collection, list};
  const std::optional<base::Json> reply = co_await studio->records(request);
  if (!reply || !reply->is_object()) co_return mdErrorResult(kNoPreviewAnswer);
  if (reply->contains("error")) co_return mdErrorResult(valueAsText((*reply)["error"]));
  // The collection can be absent only for `list`, whose layout does not print it, so the empty
  // fallback never shows up in a heading.
  co_return mdResult(recordsReport(action, collection.value_or(""), *reply));
}

}  // namespace

// Assembles the sections in a fixed order: variables, storage, document, selection. The first and
// last are present in every report, with "_None._" or "none" when there is nothing to show; the
// middle two appear only when they have content.
std::string inspectStateMd(const base::Json& state) {
  std::vector<std::string> sections;
  const base::Json& variables = answerList(state, "variables");
  if (variables.empty()) {
    sections.push_back(mdH("Variables (0)") + "\n_None._");
  } else {
    std::vector<std::string> lines;
    // Prints the id next to the name because tovik_set_state addresses a variable by its id.
    for (const base::Json& variable : variables)
      lines.push_back("`" + memberText(variable, "name") + "` (id `" + memberText(variable, "id") + "`) = `" +
                      memberText(variable, "value") + "`");
    sections.push_back(mdH("Variables (" + std::to_string(variables.size()) + ")") + "\n" + mdBullets(lines));
  }
  const base::Json& storage = answerList(state, "storage");
  if (!storage.empty()) {
    std::vector<std::string> lines;
    for (const base::Json& entry : storage)
      lines.push_back("`" + memberText(entry, "key") + "` = `" + memberText(entry, "value") + "`");
    sections.push_back(mdH("Storage (" + std::to_string(storage.size()) + ")") + "\n" + mdBullets(lines));
  }
  if (const std::optional<std::string> document = answerText(state, "document"))
    sections.push_back("**Document:** " + mdCodeSpan(*document));
  sections.push_back(selectionMd(state));
  return mdSections(sections);
}

// The tool takes no arguments. `properties` and `required` are spelled out as an empty object and
// an empty array so that they do not come out as null in the schema.
base::Json InspectStateTool::definition() const {
  return toolDefinition(
      name(),
      "Snapshot the editor preview state. Returns `variables` (all reactive @-variables with id, name and value); "
      "`storage` (persisted `Storage` entries as {key, value} — an empty list is a finding, not a formality: a screen "
      "that was supposed to save something and stores nothing did not save; collections behind `Records` are read "
      "with tovik_records); `document` (the open file path, if any); and `selection` (the highlighted element: null "
      "when nothing is highlighted, otherwise {id, name, ancestry: [root→self name chain], width, height, left, top, "
      "source: {file: string, line: int, column: int, endLine: int, endColumn: int} | null}; geometry keys are absent "
      "when not laid out; source is the `.tovik` file with a 1-based start line and 0-based column and a 1-based "
      "endLine and 0-based endColumn spanning the element's whole source block where the element or its macro "
      "definition is declared — filled for macro-expanded elements too, null for synthetic elements; pass these four "
      "numbers straight to tovik_set_code_selection to select the element exactly, without estimating columns). "
      "Requires a connected editor preview.",
      base::Json{{"type", "object"}, {"properties", base::Json::object()}, {"required", base::Json::array()}});
}

base::Future<base::Json> InspectStateTool::call(const base::Json&) {
  return inspectState(studio(StudioFeature::liveGuest));
}

base::Json SetStateTool::definition() const {
  base::Json properties = base::Json::object();
  // The enum informs the client; call does not compare `kind` against it, so another text is sent
  // on and the preview's reply decides the outcome.
  properties["kind"] = {{"type", "string"},
                        {"enum", {"variable", "storage"}},
                        {"description", "Target kind: a TOVIK @-variable or a Storage key."}};
  properties["target"] = stringProperty(
      "For \"variable\": the id returned by tovik_inspect_state under variables[].id. For \"storage\": the storage key.");
  properties["value"] = {{"description",
                          "New primitive value, as the JSON type matching the variable's runtimeType from "
                          "tovik_inspect_state — e.g. boolean true/false (NOT the string \"true\"), or a number 5 (not "
                          "\"5\"). Stringy values are coerced when the type is known, but prefer the correct type."}};
  // `value` is not listed as required, in line with call, which accepts its absence.
  return toolDefinition(name(),
                        "Mutate a runtime variable or storage entry in the connected editor preview. Returns the new "
                        "value as observed after the write.",
                        objectSchema(std::move(properties), {"kind", "target"}));
}

// Arguments are checked before the studio is looked up, so a missing `kind` or `target` is
// reported even when no preview is connected.
base::Future<base::Json> SetStateTool::call(const base::Json& args) {
  const std::optional<std::string> kind = stringArgument(args, "kind");
  const std::optional<std::string> target = stringArgument(args, "target");
  if (!kind || !target)
    return base::makeReadyFuture(mdResult(mdSections({"**Error:** kind and target are required", stateUsage()}), true));
  std::optional<base::Json> value;
  if (args.is_object() && args.contains("value")) value = args["value"];
  return setState(studio(StudioFeature::liveGuest), *kind, *target, value);
}

base::Json SetDataTool::definition() const {
  base::Json properties = base::Json::object();
  properties["path"] = stringProperty("Project-relative path to the JSON file, e.g. \"data/strings/en.arb\".");
  properties["key"] = stringProperty("The top-level key to set (created if absent).");
  // Carries no `type`, which leaves the schema open to any JSON value, as the description
  // promises.
  properties["value"] = {{"description", "The value (usually a string for translations; any JSON value is accepted)."}};
  return toolDefinition(
      name(),
      "Set a top-level key in a JSON DATA file of the open project (e.g. a translation catalog "
      "data/strings/<locale>.arb, or a data/*.json), preserving every other entry. Use it to add a translation the "
      "preview reported as missing ('Missing translation key ...'): set the key in each locale file (en.arb, "
      "ru.arb, …). For `.tovik` code use write_tovik, not this.",
      objectSchema(std::move(properties), {"path", "key", "value"}));
}

// Path and key are trimmed before the check, so a text of blanks counts as missing, and the
// trimmed form is what gets sent: " cityLondon " sets `cityLondon`.
base::Future<base::Json> SetDataTool::call(const base::Json& args) {
  const std::string path(base::trim(stringArgumentOr(args, "path")));
  const std::string key(base::trim(stringArgumentOr(args, "key")));
  if (path.empty() || key.empty())
    return base::makeReadyFuture(mdResult(mdSections({"**Error:** path and key are required", dataUsage()}), true));
  // Tests presence rather than content, so an explicit null is accepted as a value to write.
  if (!args.contains("value"))
    return base::makeReadyFuture(mdResult(mdSections({"**Error:** value is required", dataUsage()}), true));
  return setData(studio(StudioFeature::liveGuest), path, key, args["value"]);
}

// Nothing is marked as required because the needs depend on the action: `collection` for three of
// the four, `records` for `fill` alone. RecordsTool::call enforces this.
base::Json RecordsTool::definition() const {
  base::Json properties = base::Json::object();
  properties["action"] = {{"type", "string"}, {"enum", {"list", "read", "fill", "clear"}}, {"description", "Defaults to `list`."}};
  properties["collection"] = stringProperty("Collection name — required for `read`, `fill` and `clear`.");
  properties["records"] = {{"type", "array"},
                           {"items", {{"type", "object"}}},
                           {"description", "For `fill`: the records to append. Omit id/createdAt/updatedAt."}};
  return toolDefinition(
      name(),
      "Inspect and seed the live preview's persistent record store (the collections the `Records` element reads). "
      "Use it to verify that an interaction actually saved something (a screenshot cannot tell saved from merely "
      "displayed) and to fill a collection so that a list or a chart has data. Actions: `list` (the default: "
      "collection names and record counts); `read` (the records of `collection`); `fill` (append `records`, a JSON "
      "array of objects, to `collection` — `id`, `createdAt` and `updatedAt` are stamped, so do not write them; a "
      "field holding a relative day offset such as \"-3d\", \"-2w\" or \"today\" becomes a timestamp at write time, so "
      "seeded data stays inside a \"last 7 days\" window; prefer this to tapping the UI repeatedly); `clear` (drop "
      "every record in `collection`). Requires a connected editor preview.",
      base::Json{{"type", "object"}, {"properties", std::move(properties)}, {"required", base::Json::array()}});
}

base::Future<base::Json> RecordsTool::call(const base::Json& args) {
  // Looked up before the arguments are read, since records() relies on a non-null pointer. Without
  // a preview, the caller gets that message whatever the arguments are.
  LiveStudio* live = studio(StudioFeature::liveGuest);
  if (!live)
    return base::makeReadyFuture(mdErrorResult("Record store not available (no editor preview connected)."));
  const std::optional<std::string> given = stringArgument(args, "action");
  // Passed on as written: only a blank action means the listing.
  const std::string action = given && !base::trim(*given).empty() ? *given : "list";
  std::optional<std::string> collection = stringArgument(args, "collection");
  // After trimming, a collection name made of blanks is empty, which the check below treats like a
  // missing one.
  if (collection) collection = std::string(base::trim(*collection));
  std::optional<base::Json> list;
  // A null `records` counts as absent. A value of another non-list type throws instead of
  // returning an error result, and does so for any action, not just `fill`.
  if (args.is_object() && args.contains("records") && !args["records"].is_null()) {
    if (!args["records"].is_array()) throw std::invalid_argument("Argument \"records\" must be a list");
    list = args["records"];
  }
  if (action != "list" && (!collection || collection->empty()))
    return base::makeReadyFuture(mdErrorResult("`" + action + "` needs a `collection`."));
  // An empty list is refused along with a missing one, so a `fill` with nothing to append never
  // reaches the preview.
  if (action == "fill" && (!list || list->empty()))
    return base::makeReadyFuture(mdErrorResult("`fill` needs a non-empty `records` array."));
  return records(live, action, collection, list);
}

}  // namespace tovik::agent_tools
