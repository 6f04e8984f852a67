/*
 * Answers a schema request from an agent: it reads the arguments, picks one kind of lookup and
 * returns the result as Markdown. A list of names goes to the batch lookup, one name to the single
 * lookup, a query to the keyword search, and a request with nothing usable lists everything. The
 * lookups draw on the element catalogue, the expression functions and the value types; single
 * lookup and search cover the ambient namespaces too. A name without a match goes through
 * synonyms, the documentation and close names, which is why those paths are coroutines.
 */
#include "agent_tools/tools/schema/schema_tool.h"

#include <stdexcept>

#include "agent_tools/mcp/live_studio.h"
#include "agent_tools/mcp/markdown.h"
#include "agent_tools/mcp/tool_arguments.h"
#include "agent_tools/tools/knowledge_ask_tool.h"
#include "agent_tools/tools/schema/function_schema.h"
#include "agent_tools/tools/schema/namespace_schema.h"
#include "agent_tools/tools/schema/schema_markdown.h"
#include "agent_tools/tools/schema/value_type_schema.h"
#include "analysis/actions/closest_names.h"
#include "analysis/metadata/builder_registry.h"
#include "base/json/json.h"
#include "base/text/case_mapping.h"
#include "base/text/utf8.h"
#include "base/text/whitespace.h"

namespace tovik::agent_tools {

namespace {

// The agent reads this text when it chooses a tool, so it has to stay in step with how the
// arguments are read and ranked below.
const char* const kSchemaDescription =
    "Look up the schema (params, types, variants, docs, examples) of TOVIK elements, expression functions (`map`, "
    "`sum`, `filter`, `reduce`, `pick`, … — with their call signature), AND value types — the nested "
    "`#decoration`/`#style`/`#gradient` shapes: `BoxShadow`, `BoxDecoration`, `Offset`, `Gradient`, `EdgeInsets`, "
    "`TextStyle`, `BorderRadius`, ….\n\n"
    "Element names follow the UI toolkit's view names, so what you know from there mostly carries over "
    "(`Container`, `Column`, `DecoratedBox`, `*Line`, `JsonData`).\n\n"
    "Pick ONE argument:\n"
    "- `name` — one exact element.\n"
    "- `names` — SEVERAL exact elements in one call (PREFER this over N separate calls).\n"
    "- `query` — keyword search when you do NOT know the exact name.\n"
    "- no args — list every element.\n"
    "Nested params (`#style`, `#decoration`, …) come back COLLAPSED to their field names; add `expand:\"<param>\"` "
    "to open one, or `expand:\"*\"` for everything. Read the collapsed form first — the field names are usually all "
    "you need to write the code. The docs of a builder are trimmed to\n"
    "their summary paragraph the same way; examples are always shown in full.\n"
    "Forgiving: an unknown name auto-suggests the closest match and falls back to a keyword search, so a near-miss "
    "still returns useful results in one call.";

// Sample calls appended to answers that may leave the agent needing another try.
std::string schemaUsage() {
  return mdUsage("tovik_schema", {"{name:\"Column\"}", "{names:[\"Row\",\"Column\"]}", "{name:\"BoxDecoration\"}",
                                  "{query:\"scroll\"}"});
}

// The arguments after clean-up. Several may be set at once; which one counts is decided in
// schemaCall.
struct SchemaRequest {
  std::optional<std::string> name;
  // Empty both when the argument is absent and when it holds no usable text.
  std::vector<std::string> names;
  std::optional<std::string> query;
  // Trimmed and never blank when set; `*` asks for all nested params.
  std::optional<std::string> expand;
};

// Entries that are not strings, or are empty, are skipped without an error, so one bad entry does
// not spoil the rest of the list.
std::vector<std::string> nonEmptyTexts(const base::Json& list) {
  std::vector<std::string> texts;
  for (const base::Json& item : list)
    if (item.is_string() && !item.get<std::string>().empty()) texts.push_back(item.get<std::string>());
  return texts;
}

SchemaRequest readSchemaRequest(const base::Json& args) {
  SchemaRequest request;
  request.name = stringArgument(args, "name");
  request.query = stringArgument(args, "query");
  // The object test comes first because the arguments may be some other JSON value, and null for
  // `names` is treated like a missing key.
  if (args.is_object() && args.contains("names") && !args["names"].is_null()) {
    if (!args["names"].is_array()) throw std::invalid_argument("Argument \"names\" must be a list");
    request.names = nonEmptyTexts(args["names"]);
  }
  if (std::optional<std::string> expand = stringArgument(args, "expand")) {
    const std::string trimmed(base::trim(*expand));
    // A blank expand counts as not given; otherwise it would be looked up as a param name and
    // produce a note about it.
    if (!trimmed.empty()) request.expand = trimmed;
  }
  const bool nothing = (!request.name || request.name->empty()) && request.names.empty() &&
                       (!request.query || request.query->empty());
  // The guesswork below runs only if none of the known keys carried a value, so a proper request
  // is never overridden by an extra key.
  if (!nothing || !args.is_object()) return request;
  // An agent that used a key of its own still meant a lookup.
  for (auto it = args.begin(); it != args.end(); ++it) {
    // Expand only modifies a lookup. Without this skip, a request holding nothing but
    // `expand:"style"` would search for an element called `style`.
    if (it.key() == "expand") continue;
    // The first usable value decides: `{element:"Column"}` is handled like `{name:"Column"}`, and
    // a list of texts like `names`.
    if (it->is_string() && !base::trim(it->get<std::string>()).empty()) {
      request.name = std::string(base::trim(it->get<std::string>()));
      break;
    }
    if (it->is_array() && !nonEmptyTexts(*it).empty()) {
      request.names = nonEmptyTexts(*it);
      break;
    }
  }
  return request;
}

// Close names are drawn from elements and value types together, so a misspelt value type can be
// suggested as well.
std::vector<std::string> suggestionPool(const analysis::BuilderRegistry& catalogue) {
  std::vector<std::string> pool = catalogue.builderNames();
  for (const std::string& name : catalogue.valueTypeNames()) pool.push_back(name);
  return pool;
}

std::vector<std::string> suggestionsFor(const analysis::BuilderRegistry& catalogue, const std::string& name) {
  return analysis::closestNames(name, suggestionPool(catalogue));
}

// Looks at the name, the doc texts and the top-level param names; examples and nested fields are
// not searched. The term must already be in lower case.
bool elementMatches(const analysis::BuilderMetadata& element, const std::string& loweredTerm) {
  const auto has = [&](const std::string& text) { return base::toLowerCase(text).find(loweredTerm) != std::string::npos; };
  if (has(element.name)) return true;
  for (const analysis::ContentBlock& block : element.content)
    if (const auto* doc = std::get_if<analysis::DocBlock>(&block); doc && has(doc->text)) return true;
  for (const analysis::ParamDescriptor& param : element.params)
    if (has(param.name)) return true;
  return false;
}

// Keeps catalogue order without any ranking. The pointers belong to the catalogue.
std::vector<const analysis::BuilderMetadata*> matchingElements(const analysis::BuilderRegistry& catalogue,
                                                               const std::string& loweredTerm) {
  std::vector<const analysis::BuilderMetadata*> found;
  for (const analysis::BuilderMetadata* element : catalogue.allBuilders())
    if (elementMatches(*element, loweredTerm)) found.push_back(element);
  return found;
}

// Asks the connected studio about a word and yields nothing if that is not possible. Both
// parameters are taken by value so that the coroutine owns them while it waits.
base::Future<std::optional<std::string>> askDocumentation(std::shared_ptr<const LiveStudioLink> link,
                                                          std::string word) {
  // A missing link and a studio that does not offer the knowledge feature end the same way,
  // without an answer.
  LiveStudio* studio = link ? link->offering(StudioFeature::knowledge) : nullptr;
  if (!studio) co_return std::nullopt;
  std::optional<agents::KnowledgeOutcome> outcome;
  try {
    outcome = co_await studio->askKnowledge(
        "What is " + mdCodeSpan(word) + " in TOVIK — or what does TOVIK use instead of it?",
        agents::KnowledgeMode::search);
  } catch (const std::exception&) {
    // A failed request is treated as no answer, because the documentation is an extra here and the
    // rest of the reply is still useful.
    outcome.reset();
  }
  if (!outcome || !outcome->answer) co_return std::nullopt;
  co_return mdH("The documentation says") + "\n\n" + renderKnowledgeOutcome(*outcome);
}

std::string listedSection(const std::string& heading, const std::vector<std::string>& lines) {
  return mdH(heading + " (" + std::to_string(lines.size()) + ")") + "\n\n" + mdBullets(lines);
}

// Assembles the reply for one unknown name. The synonym table comes first since it needs no
// waiting; the documentation is asked only when the table has no row. The tool is a plain pointer
// and has to stay alive until the coroutine ends.
base::Future<std::string> notFoundMd(const SchemaTool* tool, std::string name) {
  std::vector<std::string> sections{"No element named " + mdCodeSpan(name) + "."};
  if (const std::optional<std::string> synonym = schemaSynonym(name)) {
    sections.push_back("Not a TOVIK word. " + *synonym);
  } else if (std::optional<std::string> answer = co_await askDocumentation(tool->studio(), name)) {
    sections.push_back(*answer);
  }
  // Close names are added whether or not an explanation was found above.
  const std::vector<std::string> close = suggestionsFor(tool->catalogue(), name);
  if (!close.empty()) sections.push_back("Did you mean " + codeSpansJoined(close, ", ") + "?");
  sections.push_back("Search with `query:\"...\"`, or call `tovik_schema` with no args to list all.");
  co_return mdSections(sections);
}

// Gives each unknown name one bullet, in the order requested. Synonyms are settled without the
// documentation and do not use up its limited number of answers.
base::Future<std::string> notFoundBatchMd(const SchemaTool* tool, std::vector<std::string> names) {
  int answers = 0;
  std::vector<std::string> lines;
  for (const std::string& name : names) {
    if (const std::optional<std::string> synonym = schemaSynonym(name)) {
      lines.push_back(mdCodeSpan(name) + " — not a TOVIK word: " + *synonym);
      continue;
    }
    const std::vector<std::string> close = suggestionsFor(tool->catalogue(), name);
    std::string line = mdCodeSpan(name) + (close.empty() ? " — not found"
                                                         : " — not found (did you mean " +
                                                               codeSpansJoined(close, ", ") + "?)");
    // The limit counts answers received, not requests made: the counter rises only after an answer
    // has arrived.
    if (answers < SchemaTool::kBatchDocumentationAnswers) {
      if (std::optional<std::string> answer = co_await askDocumentation(tool->studio(), name)) {
        std::string indented;
        // Continuation lines are indented by two spaces so that a multi-line answer stays inside
        // its bullet: a line break between `a` and `b` becomes a break plus two spaces.
        for (char c : *answer) indented += c == '\n' ? std::string("\n  ") : std::string(1, c);
        line += "\n  " + indented;
        ++answers;
      }
    }
    lines.push_back(std::move(line));
  }
  co_return mdH("Not found") + "\n" + mdBullets(lines);
}

// Tries the sources in a fixed order and returns the first hit, so an element hides a function or
// value type of the same name. Only elements make use of expand.
base::Future<std::string> singleLookup(const SchemaTool* tool, std::string name, std::optional<std::string> expand) {
  const analysis::BuilderRegistry& catalogue = tool->catalogue();
  if (const analysis::BuilderMetadata* element = tool->findElement(name)) co_return tool->fullMd(*element, expand);
  if (FunctionSchema::has(name)) co_return FunctionSchema::fullMd(name);
  if (NamespaceSchema::has(name)) co_return NamespaceSchema::fullMd(name);
  // A wrong method on a known namespace is answered here with the methods that do exist, before
  // the broader search could bury it among loosely related elements.
  if (const std::optional<std::string> unknown = NamespaceSchema::unknownMemberMd(name))
    co_return mdSections({*unknown, schemaUsage()});
  const ValueTypeSchema valueTypes(catalogue);
  if (valueTypes.has(name)) co_return valueTypes.fullMd(name);
  // A name unknown to all sources is next used as a keyword, so a near miss may still lead to
  // related elements. Only when that finds nothing are synonyms, documentation and suggestions
  // used.
  const std::vector<const analysis::BuilderMetadata*> related = matchingElements(catalogue, base::toLowerCase(name));
  if (!related.empty()) {
    std::vector<std::string> lines;
    for (const analysis::BuilderMetadata* element : related) lines.push_back(tool->compactLine(*element));
    co_return mdSections({mdH("No exact " + mdCodeSpan(name) + " — " + std::to_string(related.size()) + " related") +
                              "\n\n" + mdBullets(lines),
                          schemaUsage()});
  }
  const std::string missing = co_await notFoundMd(tool, name);
  co_return mdSections({missing, schemaUsage()});
}

// Gives full references until the size budget is reached and one line each for the names after
// that. Results keep the requested order within their group: full references, short lines, then
// names not found.
base::Future<std::string> batchLookup(const SchemaTool* tool, std::vector<std::string> names,
                                      std::optional<std::string> expand) {
  const ValueTypeSchema valueTypes(tool->catalogue());
  std::size_t total = 0;
  std::vector<std::string> full, brief, missing;
  for (const std::string& name : names) {
    std::string reference, line;
    if (const analysis::BuilderMetadata* element = tool->findElement(name)) {
      // The budget is tested before rendering, which saves the work for entries that will be
      // shortened. It is a threshold and not a hard cap: with a budget of 100, references of 60
      // and 70 both appear in full, and the third name gets a line.
      reference = total < SchemaTool::kBatchBudget ? tool->fullMd(*element, expand) : "";
      line = tool->compactLine(*element);
    } else if (FunctionSchema::has(name)) {
      reference = total < SchemaTool::kBatchBudget ? FunctionSchema::fullMd(name) : "";
      line = FunctionSchema::compactLine(name);
    } else if (valueTypes.has(name)) {
      reference = total < SchemaTool::kBatchBudget ? valueTypes.fullMd(name) : "";
      line = valueTypes.compactLine(name);
    } else {
      missing.push_back(name);
      // Unknown names are gathered and answered together at the end; they take nothing from the
      // budget.
      continue;
    }
    // The total has not changed since the reference was built, so this test gives the same result
    // as the one above and an empty reference is never added.
    if (total < SchemaTool::kBatchBudget) {
      // Size is measured in UTF-16 units, not bytes, so a dash or an ellipsis counts as 1 instead
      // of its 3 bytes in UTF-8.
      total += base::utf16Length(reference);
      full.push_back(std::move(reference));
    } else {
      brief.push_back(std::move(line));
    }
  }
  std::vector<std::string> sections = full;
  if (!brief.empty())
    sections.push_back(mdH(std::to_string(brief.size()) + " more (full schema via `tovik_schema {name:\"X\"}`)") +
                       "\n\n" + mdBullets(brief));
  if (!missing.empty()) sections.push_back(co_await notFoundBatchMd(tool, missing));
  // The usage samples are left out when all names were answered in full, as no further call is
  // then needed.
  if (!brief.empty() || !missing.empty()) sections.push_back(schemaUsage());
  co_return mdSections(sections);
}

// Searches all four sources for a keyword. An element whose name equals the query is shown in full
// with the other matches listed by name; otherwise the matching elements get one line each. Expand
// has an effect only in the first case.
std::string keywordSearch(const SchemaTool* tool, const std::string& query, const std::optional<std::string>& expand) {
  const std::string term = base::toLowerCase(query);
  const ValueTypeSchema valueTypes(tool->catalogue());
  const std::vector<const analysis::BuilderMetadata*> elements = matchingElements(tool->catalogue(), term);
  std::vector<std::string> optional;
  const auto addSection = [&](const std::string& heading, const std::vector<std::string>& entries, auto line) {
    // A source without matches adds no heading, so the list of extra sections being empty means
    // that none of them matched.
    if (entries.empty()) return;
    std::vector<std::string> lines;
    for (const std::string& entry : entries) lines.push_back(line(entry));
    optional.push_back(listedSection(heading, lines));
  };
  addSection("Ambient methods", NamespaceSchema::search(term), [](const std::string& e) { return NamespaceSchema::compactLine(e); });
  addSection("Functions", FunctionSchema::search(term), [](const std::string& e) { return FunctionSchema::compactLine(e); });
  addSection("Value types", valueTypes.search(term), [&](const std::string& e) { return valueTypes.compactLine(e); });
  // Without elements the other sources can still carry the answer; the plain message about no
  // matches is used only if they are empty too.
  if (elements.empty()) {
    if (!optional.empty()) {
      optional.push_back(schemaUsage());
      return mdSections(optional);
    }
    return mdSections({"No elements, functions or value types match " + mdCodeSpan(query) +
                           ". Try a different keyword, or call `tovik_schema` with no args to list all.",
                       schemaUsage()});
  }
  const std::string lowered = base::toLowerCase(query);
  const analysis::BuilderMetadata* named = nullptr;
  // An element found here is also among the matches, because its name contains the query. That is
  // why it is left out of the related names below.
  for (const analysis::BuilderMetadata* element : tool->catalogue().allBuilders())
    if (base::toLowerCase(element->name) == lowered) {
      named = element;
      break;
    }
  if (named) {
    std::vector<std::string> sections{tool->fullMd(*named, expand)};
    std::vector<std::string> others;
    for (const analysis::BuilderMetadata* element : elements)
      if (element != named) others.push_back(element->name);
    if (!others.empty())
      sections.push_back("**Related (mention " + mdCodeSpan(named->name) + "):** " + codeSpansJoined(others, ", "));
    // The extra sections follow the element part in both outcomes, so the most direct match stays
    // at the top.
    sections.insert(sections.end(), optional.begin(), optional.end());
    return mdSections(sections);
  }
  std::vector<std::string> lines;
  for (const analysis::BuilderMetadata* element : elements) lines.push_back(tool->compactLine(*element));
  std::vector<std::string> sections{mdH("Search " + mdCodeSpan(query) + " — " + std::to_string(elements.size()) +
                                        " match(es)") +
                                    "\n\n" + mdBullets(lines)};
  sections.insert(sections.end(), optional.begin(), optional.end());
  sections.push_back(schemaUsage());
  return mdSections(sections);
}

// The answer to a request without usable arguments. Elements are listed without summaries to keep
// the long list short, and the closing text says how to get the details.
std::string listing(const SchemaTool* tool) {
  const ValueTypeSchema valueTypes(tool->catalogue());
  std::vector<std::string> elementLines;
  for (const analysis::BuilderMetadata* element : tool->catalogue().allBuilders())
    elementLines.push_back(tool->catalogueLine(*element));
  std::vector<std::string> functionLines;
  for (const std::string& name : FunctionSchema::allNames()) functionLines.push_back(FunctionSchema::compactLine(name));
  std::vector<std::string> typeLines;
  for (const std::string& name : valueTypes.allNames()) typeLines.push_back(valueTypes.compactLine(name));
  std::vector<std::string> sections{listedSection("All elements", elementLines),
                                    listedSection("Expression functions", functionLines)};
  // Value types are left out when there are none, while the other two headings appear even with a
  // count of 0.
  if (!typeLines.empty()) sections.push_back(listedSection("Value types", typeLines));
  sections.push_back(
      "Names and kinds only. For what an element DOES, ask for it: `tovik_schema {name:\"X\"}` / `tovik_schema "
      "{names:[\"X\",\"Y\"]}`, or `tovik_schema {query:\"…\"}` to search by keyword.");
  sections.push_back(schemaUsage());
  return mdSections(sections);
}

// Takes the arguments by value, because a reference could dangle once the coroutine is suspended.
base::Future<base::Json> schemaCall(const SchemaTool* tool, base::Json args) {
  // survives-wait(tool): the tool itself; the registry's call holds the tool until the call ends
  const SchemaRequest request = readSchemaRequest(args);
  std::string text;
  // The order of these tests is the priority when several arguments are given: names before name,
  // name before query. Empty texts fall through to the next test.
  if (!request.names.empty()) {
    text = co_await batchLookup(tool, request.names, request.expand);
  } else if (request.name && !request.name->empty()) {
    text = co_await singleLookup(tool, *request.name, request.expand);
  } else if (request.query && !request.query->empty()) {
    text = keywordSearch(tool, *request.query, request.expand);
  } else {
    text = listing(tool);
  }
  co_return mdResult(std::move(text));
}

}  // namespace

// A missing catalogue is replaced by an empty one, so the other methods can use the pointer
// without testing it; lookups then simply find no elements. The studio link may stay null, and the
// documentation step checks for that itself.
SchemaTool::SchemaTool(std::shared_ptr<const analysis::BuilderRegistry> catalogue,
                       std::shared_ptr<const LiveStudioLink> studio)
    : catalogue_(catalogue ? std::move(catalogue) : std::make_shared<const analysis::BuilderRegistry>()),
      studio_(std::move(studio)) {}

// Describes the tool and its four arguments to the agent. The property names must match the keys
// that readSchemaRequest looks for.
base::Json SchemaTool::definition() const {
  base::Json properties = base::Json::object();
  properties["name"] = stringProperty(
      "Exact element name (e.g. \"Column\", \"JsonData\") — returns its full schema. Unknown name "
      "auto-suggests/searches.");
  properties["names"] = base::Json{
      {"type", "array"},
      {"items", {{"type", "string"}}},
      {"description", "Several exact element names — full schema for each in one request. Prefer over N single calls."}};
  properties["query"] = stringProperty("Keyword search (name/docs/params) — use when the exact name is unknown");
  properties["expand"] = stringProperty(
      "Open one collapsed nested param by name (e.g. \"style\"), or \"*\" for every one. Applies to `name`/`names` "
      "lookups. Omit unless the collapsed field names were not enough.");
  return toolDefinition(name(), kSchemaDescription, objectSchema(std::move(properties)));
}

// Hands over to the coroutine, which copies the arguments; the caller's JSON need not live until
// the result is ready.
base::Future<base::Json> SchemaTool::call(const base::Json& args) {
  // The registry holds the tool for the whole call, even when it replaces it meanwhile.
  return schemaCall(this, args);
}

}  // namespace tovik::agent_tools
