/*
 * Answers one documentation question with Markdown for an agent. The call checks the arguments,
 * reaches the open studio through the shared link, awaits its knowledge search and hands the
 * outcome to renderKnowledgeOutcome. That function chooses by whether the outcome holds an answer:
 * one renderer prints claims with their quotes and the cited sections, the other says why there is
 * no answer and what was searched.
 */
#include "agent_tools/tools/knowledge_ask_tool.h"

#include "agent_tools/mcp/live_studio.h"
#include "agent_tools/mcp/markdown.h"
#include "agent_tools/mcp/tool_arguments.h"
#include "agents/knowledge/knowledge_records.h"
#include "base/json/json.h"
#include "base/text/whitespace.h"

namespace tovik::agent_tools {

namespace {

// Sent to the agent as the tool's description. It promises whole sections and a plain word when
// nothing covers the question; sectionsReadInFull and renderUnanswered deliver these, so a change
// there must be matched here.
constexpr const char* kDescription =
    "Ask how something is done in TOVIK, or how this project does it, and get an answer quoted from "
    "documentation, with the document and section behind every statement. It searches two things: the TOVIK "
    "library (the language itself: syntax, values, state, expressions and their functions, generators, "
    "structure "
    "and slots, macros, imports, icons, components; the data model: records, schema and migrations; images "
    "and "
    "assets: where files live, how a path resolves, formats, backgrounds, site icons; graphics: paint "
    "primitives, "
    "chart macros, animation; websites: `kind:website`, `#web` semantics; brand kits, the project manifest "
    "and "
    "locale resolution; plus worked recipes for forms, dashboards, navigation, theming and popovers) and the "
    "open "
    "project's own documentation, which outranks the library when both answer. Use it BEFORE writing markup, "
    "not "
    "after something fails: the library carries the exact call, the parameter names and the traps, and every "
    "snippet in it is checked against the analyzer, so what you copy from an answer parses; use it also when "
    "the "
    "project should have written something down (a convention, a decision and its reason). It is not the "
    "same "
    "job as tovik_schema, which says what an element accepts, one element at a time — ask that first for a "
    "parameter list. This one says how a THING is done across elements and carries conventions (the chart "
    "macros "
    "are a file copied into the project), traps that fail silently (a missing translation key renders as the "
    "key) "
    "and reasons (why records carry versions): knowing that TextFormField has a `validators` param does not "
    "tell "
    "you what may be written inside it. It answers only from documentation and says plainly when neither "
    "source "
    "covers the question, so an empty answer is a fact rather than a failed search. Prefer it to reading "
    "documentation files one by one: it searches the whole set and hands back the sections it used, whole.";

// A source without a section is named by its document alone; docs/forms.md with section Validation
// becomes the document as a code span, then § Validation.
std::string placeOf(const agents::KnowledgeSource& source) {
  std::string place = mdCodeSpan(source.document);
  if (source.section) place += " § " + *source.section;
  return place;
}

// One bullet holds a claim and, on a second line, its document, section and quote. The two spaces
// after the line break indent the citation so that Markdown keeps it in the same list item.
std::string claimsSection(const agents::KnowledgeAnswer& answer) {
  std::vector<std::string> items;
  for (const agents::Claim& claim : answer.claims) {
    items.push_back(claim.text + "\n  — `" + claim.citation.document + "` § " + claim.citation.section +
                    ": \"" + claim.quote + "\"");
  }
  return mdH("From the documentation") + "\n" + mdBullets(items);
}

std::string sectionsReadInFull(const std::vector<agents::KnowledgeSource>& cited) {
  std::string text = mdH("Sections read in full") + "\n";
  for (std::size_t i = 0; i < cited.size(); ++i) {
    if (i) text += "\n\n";
    text += mdH(placeOf(cited[i]), 3) + "\n\n" + cited[i].text;
  }
  return text;
}

// Reads the answer without a check, so it may run only when the outcome has one. Inference gets
// its own heading to keep reasoning apart from quoted claims; it and the cited sections are left
// out when empty.
std::string renderAnswered(const agents::KnowledgeOutcome& outcome) {
  const agents::KnowledgeAnswer& answer = *outcome.answer;
  std::vector<std::string> sections{claimsSection(answer)};
  if (!answer.inference.empty())
    sections.push_back(mdH("Inference — not from the documentation") + "\n" + answer.inference);
  const std::vector<agents::KnowledgeSource> cited = outcome.citedSources();
  if (!cited.empty()) sections.push_back(sectionsReadInFull(cited));
  return mdSections(sections);
}

std::string renderUnanswered(const agents::KnowledgeOutcome& outcome) {
  const std::string reason = outcome.notFound ? outcome.notFound->reason : std::string();
  std::vector<std::string> sections;
  // An unfinished search must not read as proof of absence: the agent is told the answer is
  // unknown, while a finished search is reported as not in the documentation.
  if (outcome.inconclusive) {
    sections.push_back(
        mdH("The search did not finish") + "\n" + reason +
        "\n\nTreat this as unknown rather than as absent: the documentation may well answer it.");
  } else {
    sections.push_back(mdH("Not in the documentation") + "\n" + reason);
  }
  std::vector<std::string> searched;
  if (outcome.notFound)
    for (const agents::DocumentOutline& document : outcome.notFound->searched)
      searched.push_back(mdCodeSpan(document.document));
  if (searched.empty()) {
    sections.push_back(
        mdH("Nothing was searched") +
        "\nThe project has no documentation configured. Add markdown under `docs/`, or list the "
        "paths in `docs` in `project.json`.");
  } else {
    sections.push_back(mdH("Searched") + "\n" + mdBullets(searched));
  }
  // Lists places only, without the text that an answered outcome prints for its cited sources.
  if (!outcome.sources.empty()) {
    std::vector<std::string> places;
    for (const agents::KnowledgeSource& source : outcome.sources) places.push_back(placeOf(source));
    sections.push_back(mdH("Sections looked at") + "\n" + mdBullets(places));
  }
  return mdSections(sections);
}

}  // namespace

// This test is what allows renderAnswered to dereference the answer.
std::string renderKnowledgeOutcome(const agents::KnowledgeOutcome& outcome) {
  return outcome.answer ? renderAnswered(outcome) : renderUnanswered(outcome);
}

// The raw strings join into one JSON text with nothing between them, so a space that ends a piece
// is part of the sentence. The word solve in the enum must match the one that call compares with.
base::Json KnowledgeAskTool::definition() const {
  return toolDefinition(
      name(), kDescription,
      base::parseJson(
          R"({"type":"object","properties":{)"
          R"("question":{"type":"string","description":"What you want to know, in a sentence."},)"
          R"("mode":{"type":"string","enum":["search","solve"],"description":"search (default) quotes )"
          R"(what is written and nothing else. solve also reasons on top of it, kept in a separate )"
          R"(section and marked as inference."}},"required":["question"]})"));
}

base::Future<base::Json> KnowledgeAskTool::call(const base::Json& args) {
  const auto question = args.find("question");
  // The type is tested before the text is read, so a number gets the usage hint too. A question of
  // spaces alone trims to nothing and is refused; any other is passed on untrimmed.
  if (question == args.end() || !question->is_string() || base::trim(question->get<std::string>()).empty()) {
    co_return mdResult(R"(Ask a question: `{"question": "how are charts wired to records?"}`.)", true);
  }
  const auto mode = args.find("mode");
  // Only the exact word solve turns on reasoning; a missing mode, another type or Solve with a
  // capital falls back to search.
  const agents::KnowledgeMode asked =
      mode != args.end() && mode->is_string() && mode->get<std::string>() == "solve"
          ? agents::KnowledgeMode::solve
          : agents::KnowledgeMode::search;
  // Stays empty when the link offers no studio with the knowledge feature. A search that found
  // nothing is still an outcome and goes to the renderer, so the two cases give different
  // messages.
  std::optional<agents::KnowledgeOutcome> outcome;
  if (LiveStudio* studio = studio_->offering(StudioFeature::knowledge))
    outcome = co_await studio->askKnowledge(question->get<std::string>(), asked);
  if (!outcome) co_return mdResult("Documentation search is not available here — no project is open.", true);
  co_return mdResult(renderKnowledgeOutcome(*outcome));
}

}  // namespace tovik::agent_tools
