#include "analysis/navigation/definition_provider.h"

#include <string>

#include "analysis/parser/analysis_result.h"
#include "analysis/source/letter_case.h"
#include "language/elements/tovik_element.h"

namespace tovik::analysis {

namespace {

bool isDefinitionTokenChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
         c == '@';
}

// The run of name characters around the cursor; the character at the cursor must be one.
std::optional<std::string_view> definitionTokenAt(std::string_view text, std::size_t byte) {
  if (byte >= text.size() || !isDefinitionTokenChar(text[byte])) return std::nullopt;
  std::size_t start = byte;
  while (start > 0 && isDefinitionTokenChar(text[start - 1])) --start;
  std::size_t end = byte + 1;
  while (end < text.size() && isDefinitionTokenChar(text[end])) ++end;
  return text.substr(start, end - start);
}

// An element that grew into a container when its second child came is recorded under its
// first form; the container took its place, parent, name and depth. That first form is the
// last such recorded element that starts before the container's first child.
std::optional<SourceRange> definitionRangeOf(const AnalysisResult& result, const language::TovikElement& element) {
  if (auto range = result.rangeOfElement(element)) return range;
  const auto children = element.childElements();
  const auto firstChild = children.empty() ? std::nullopt : result.rangeOfElement(*children.front());
  if (!firstChild) return std::nullopt;
  std::optional<SourceRange> best;
  for (const auto& [recorded, range] : result.elements()) {
    if (!recorded || recorded->parent != element.parent || recorded->name != element.name ||
        recorded->parseDepth != element.parseDepth || range.start.offset >= firstChild->start.offset) {
      continue;
    }
    if (!best || range.start.offset > best->start.offset) best = range;
  }
  return best;
}

}  // namespace

std::optional<SourceRange> DefinitionProvider::findDefinition(const AnalysisResult& result, std::string_view text,
                                                              std::int64_t offset) const {
  if (offset < 0 || offset >= result.sourceMap().offsets().utf16Length()) return std::nullopt;
  const auto token = definitionTokenAt(text, result.sourceMap().offsets().byteFromUtf16(offset));
  if (!token) return std::nullopt;

  if ((*token)[0] == '$') {
    const std::string_view name = token->substr(1);
    if (name.empty()) return std::nullopt;
    if (startsWithCapitalLetter(name)) {
      const std::string definition = "@" + std::string(name);
      for (const auto& [element, range] : result.elements()) {
        if (element && element->name == definition) return range;
      }
      return std::nullopt;
    }
    const std::string variable(name);
    for (const language::TovikElement* element = result.elementAtOffset(offset); element;
         element = element->parent) {
      if (element->params.find(variable)) return definitionRangeOf(result, *element);
    }
    return std::nullopt;
  }
  if ((*token)[0] == '@') {
    if (const language::TovikElement* element = result.elementAtOffset(offset)) {
      return result.rangeOfElement(*element);
    }
  }
  return std::nullopt;
}

}  // namespace tovik::analysis
