/*
 * Suggests lifecycle slots for data elements that publish a variable and have content reading it.
 * The syntax tree picks the candidates: a known data source name, a `data` parameter of the form
 * `@variable`, children, and no child already tagged as a slot. Whether the variable is read is
 * then decided on the source lines below the element, with indentation marking where its subtree
 * ends. The result is a hint on the element's own range.
 */
#include "analysis/validators/slots/lifecycle_slots_validator.h"

#include <algorithm>
#include <functional>

#include "analysis/parser/analysis_result.h"
#include "analysis/source/script_text.h"
#include "analysis/source/text_lines.h"
#include "analysis/validators/element_fields.h"
#include "analysis/validators/slots/lifecycle_slots_messages.h"
#include "language/elements/tovik_multi_child_element.h"
#include "language/elements/tovik_single_child_element.h"
#include "language/elements/element_tree_walk.h"

namespace tovik::analysis {

namespace {

using language::TovikElement;

std::vector<language::TovikElementPtr> childrenOf(const TovikElement& element) {
  // Multi-child elements are recognised by type, single-child ones by their kind. Other kinds give
  // an empty list, which makes check() drop the element.
  if (const auto* multi = dynamic_cast<const language::TovikMultiChildElement*>(&element))
    return multi->children;
  if (element.isSingleChildKind()) return element.childElements();
  return {};
}

bool isScriptWordByte(char c) { return isScriptWordChar(static_cast<unsigned char>(c)); }

// The name as a whole word, as "\b" + name + "\b" finds it.
bool mentionsWord(std::string_view line, const std::string& word) {
  for (std::size_t at = line.find(word); at != std::string_view::npos; at = line.find(word, at + 1)) {
    // The edge test comes first in each condition, so `line[at - 1]` and `line[end]` are never
    // read outside the line. "user" is found in "@user.name" but not in "users", where the search
    // goes on one byte further.
    const bool startBoundary = at == 0 || !isScriptWordByte(line[at - 1]) || !isScriptWordByte(word.front());
    const std::size_t end = at + word.size();
    const bool endBoundary = end == line.size() || !isScriptWordByte(line[end]) || !isScriptWordByte(word.back());
    if (startBoundary && endBoundary) return true;
  }
  return false;
}

}  // namespace

void LifecycleSlotsValidator::validate(const AnalysisResult& result, std::string_view text,
                                       std::vector<Diagnostic>& diagnostics,
                                       const std::vector<std::string>& dataSourceNames) const {
  if (!result.tree()) return;
  const TextLines lines(text);
  language::visitDescendants(*result.tree(), [&](const TovikElement& element) {
    if (element.name &&
        std::find(dataSourceNames.begin(), dataSourceNames.end(), *element.name) != dataSourceNames.end()) {
      check(element, *element.name, result, lines, diagnostics);
    }
  });
}

void LifecycleSlotsValidator::check(const TovikElement& element, const std::string& name,
                                    const AnalysisResult& result, const TextLines& lines,
                                    std::vector<Diagnostic>& diagnostics) {
  const std::optional<std::string> data = textParam(element, "data");
  // A lone "@" names no variable, hence the minimum of two characters; "@user" gives "user". This
  // also keeps the word given to mentionsWord() non-empty, which its front() and back() need.
  if (!data || data->size() < 2 || !data->starts_with('@')) return;
  const std::string variable = data->substr(1);
  const std::vector<language::TovikElementPtr> children = childrenOf(element);
  if (children.empty()) return;
  // One slot of the three is enough to silence the hint, even if the others are absent.
  for (const language::TovikElementPtr& child : children) {
    const std::optional<std::string> id = paramText(*child, "id");
    if (id == "loading" || id == "error" || id == "ready") return;
  }
  const std::optional<SourceRange> range = result.rangeOfElement(element);
  // The text scan runs last, once the cheaper tree checks have passed, and needs the range for its
  // starting line.
  if (!range || !subtreeReadsVar(result, lines, element, range->start.line, variable)) return;
  diagnostics.push_back(diagnosticWithMessages(DiagnosticSeverity::hint, *range, "lifecycle_slots_suggested",
                                               lifecycleSlotsSuggestedMessages(name, variable)));
}

bool LifecycleSlotsValidator::subtreeReadsVar(const AnalysisResult& result, const TextLines& lines,
                                              const TovikElement& element, std::int64_t line,
                                              const std::string& variable) {
  if (line < 0 || static_cast<std::size_t>(line) >= lines.size()) return false;
  const std::size_t indent = spaceTabIndentOf(lines.line(static_cast<std::size_t>(line)));
  for (std::size_t j = static_cast<std::size_t>(line) + 1; j < lines.size(); ++j) {
    const std::string_view text = lines.line(j);
    // Blank lines must be skipped before the indent test, or an empty line inside the subtree
    // would count as indent 0 and end the scan early.
    if (trimScript(text).empty()) continue;
    if (spaceTabIndentOf(text) <= indent) return false;
    // The element's own parameter lines are passed over because `data:@user` itself contains the
    // name and would count as a read.
    if (result.isParamLineOfElement(static_cast<std::int64_t>(j), element)) continue;
    if (mentionsWord(text, variable)) return true;
  }
  return false;
}

}  // namespace tovik::analysis
