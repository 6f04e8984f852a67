/*
 * Turns the model's tool calls into corpus operations and their results into text the model can
 * read. invoke picks the handler by name; argument mistakes come back as error results, so the
 * model can correct itself in its next call. Reading and searching fill the ledger inside ops_,
 * and an answer is checked against that ledger, so it depends on the calls made before it. An
 * accepted answer or a not-found report is stored in the toolset, which makes finished() true and
 * tells the traversal to stop.
 */
#include "agents/knowledge/knowledge_toolset.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "agents/knowledge/grounding_check.h"
#include "base/json/json.h"
#include "base/text/whitespace.h"

namespace tovik::agents {
namespace {

// Treats an empty string like a missing one, so "section": "" does not override an anchor in the
// path.
std::optional<std::string> nonEmptyText(const base::Json& arguments, const char* key) {
  std::optional<std::string> text = base::getString(arguments, key);
  if (text && text->empty()) return std::nullopt;
  return text;
}

std::string textOr(const base::Json& object, const char* key) {
  return base::getString(object, key).value_or("");
}

std::string partOf(const ReadOk& read) {
  return read.document + (read.section ? " § " + *read.section : "") + "\n\n" + read.text;
}

}  // namespace

// Each heading is indented and carries as many '#' as its level, followed by its link targets: "
// ## Setup  → a.md, b.md". An empty corpus gets a sentence telling the model how to finish.
std::string renderOutline(const std::vector<DocumentOutline>& outline) {
  if (outline.empty()) {
    return "The documentation is empty — no documents are configured. Report not_found and say so.";
  }
  std::string text;
  for (const DocumentOutline& document : outline) {
    text += document.document + "\n";
    for (const SectionRef& section : document.sections) {
      text += "  " + std::string(static_cast<std::size_t>(section.level), '#') + " " + section.heading;
      if (!section.links.empty()) {
        text += "  → ";
        for (std::size_t i = 0; i < section.links.size(); ++i)
          text += (i > 0 ? ", " : "") + section.links[i].target;
      }
      text += "\n";
    }
  }
  return std::string(base::trimEnd(text));
}

KnowledgeToolResult KnowledgeToolset::invoke(const std::string& name, const base::Json& arguments) {
  if (name == "outline") return outline();
  if (name == "read") return read(arguments);
  if (name == "grep") return grep(arguments);
  if (name == "answer") return answerCall(arguments);
  if (name == "not_found") return notFoundCall(arguments);
  // Naming the available tools lets the model recover from a wrong name.
  std::string names;
  for (const KnowledgeTool& tool : knowledgeTools()) names += (names.empty() ? "" : ", ") + tool.name;
  return {"No tool called \"" + name + "\". Available: " + names + ".", true};
}

KnowledgeToolResult KnowledgeToolset::outline() const { return {renderOutline(ops_.outline()), false}; }

KnowledgeToolResult KnowledgeToolset::read(const base::Json& arguments) {
  const std::optional<std::string> from = nonEmptyText(arguments, "from");
  const base::Json* paths =
      arguments.is_object() && arguments.contains("paths") ? &arguments["paths"] : nullptr;
  // An empty or non-array paths is passed over, and the single path below is tried instead.
  if (paths && paths->is_array() && !paths->empty()) {
    std::string text;
    bool anyRead = false;
    bool anyOk = false;
    for (const base::Json& element : *paths) {
      // Unusable entries are skipped without failing the others.
      if (!element.is_string() || element.get<std::string>().empty()) continue;
      const ReadResult result = ops_.read(element.get<std::string>(), from);
      // The separator depends on an earlier entry having been handled, so it stands between parts
      // and not before the first.
      text += anyRead ? "\n\n---\n\n" : "";
      anyRead = true;
      if (const auto* ok = std::get_if<ReadOk>(&result)) {
        anyOk = true;
        text += partOf(*ok);
      } else {
        text += std::get<ReadFailed>(result).message;
      }
    }
    if (!anyRead) return {"read needs a \"path\" or a non-empty \"paths\".", true};
    // Failures are reported inline among the texts, and the call counts as an error only if no
    // entry could be read: one good and one unknown path give both parts with isError false.
    return {text, !anyOk};
  }
  const std::optional<std::string> path = nonEmptyText(arguments, "path");
  if (!path) return {"read needs a \"path\" or \"paths\".", true};
  const ReadResult result = ops_.read(*path, from, nonEmptyText(arguments, "section"));
  if (const auto* ok = std::get_if<ReadOk>(&result)) return {partOf(*ok), false};
  return {std::get<ReadFailed>(result).message, true};
}

KnowledgeToolResult KnowledgeToolset::grep(const base::Json& arguments) {
  const std::optional<std::string> query = nonEmptyText(arguments, "query");
  if (!query) return {"grep needs a \"query\".", true};
  const std::int64_t asked = base::getInt(arguments, "limit").value_or(50);
  // Clamped before narrowing, so a request for 5000000000 becomes 2147483647 instead of an
  // unrelated int.
  const int limit = static_cast<int>(
      std::clamp<std::int64_t>(asked, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  const std::vector<GrepHit> hits = ops_.grep(*query, limit);
  // Finding nothing is a valid result, not an error.
  if (hits.empty())
    return {"No line contains \"" + *query + "\". Try the outline, or a shorter phrase.", false};
  std::string text;
  for (std::size_t i = 0; i < hits.size(); ++i) {
    const GrepHit& hit = hits[i];
    text += (i > 0 ? "\n" : "") + hit.document + ":" + std::to_string(hit.line) + " § " +
            hit.section.value_or("(no section)") + "\n  " + hit.text;
  }
  return {text, false};
}

// Builds the answer, checks it, and stores it only when the check reports no problems. A refused
// call leaves answer_ as it was, so the model can try again.
KnowledgeToolResult KnowledgeToolset::answerCall(const base::Json& arguments) {
  const base::Json* claims =
      arguments.is_object() && arguments.contains("claims") ? &arguments["claims"] : nullptr;
  if (!claims || !claims->is_array() || claims->empty()) {
    return {
        "answer needs \"claims\": one entry per statement, each with text, document, section and quote. If "
        "the "
        "documentation supports none, call not_found instead.",
        true};
  }
  KnowledgeAnswer answer;
  for (const base::Json& element : *claims) {
    // Elements that are not objects are dropped, and missing fields become empty strings; the
    // check then sees what is left.
    if (!element.is_object()) continue;
    answer.claims.push_back(Claim{textOr(element, "text"),
                                  Citation{textOr(element, "document"), textOr(element, "section")},
                                  textOr(element, "quote")});
  }
  answer.inference = textOr(arguments, "inference");
  const std::vector<std::string> problems = checkGrounding(answer, ops_.corpus(), ops_.ledger(), mode_);
  if (!problems.empty()) {
    std::string text;
    // All problems go back in one reply, so they can be fixed in a single further call.
    for (const std::string& problem : problems) text += problem + "\n";
    return {text + "Fix these and call answer again.", true};
  }
  // What is kept is the result of canonicaliseCitations, not the model's own spelling.
  // KnowledgeOutcome::citedSources later compares these document and section strings exactly.
  answer_ = canonicaliseCitations(answer, ops_.corpus());
  return {"Answer accepted.", false};
}

KnowledgeToolResult KnowledgeToolset::notFoundCall(const base::Json& arguments) {
  // stopReason stays unset, which marks a report by the model itself as opposed to a traversal
  // that gave up. The outline is taken afresh to show what was searched.
  notFound_ = KnowledgeNotFound{textOr(arguments, "reason"), ops_.outline()};
  return {"Recorded as not found.", false};
}

}  // namespace tovik::agents
