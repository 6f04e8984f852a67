#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/highlighting/semantic_token.h"

namespace tovik::language {
class TovikElement;
}

namespace tovik::analysis {

class AnalysisResult;

// The semantic highlighting of a document: element names placed by the analysis, then every
// line scanned from where its element names end.
class SemanticTokensProvider {
 public:
  [[nodiscard]] std::vector<SemanticToken> getTokens(const AnalysisResult& result, std::string_view text) const;

  // The same a line at a time: the element names the analysis placed, on every line, and then
  // one line's own tokens, scanned from `from` (UTF-16 units: where the line's element names
  // end) or, without it, from its first non-space. An editor colouring the lines it shows pays
  // for those lines, not for the whole text.
  [[nodiscard]] std::vector<SemanticToken> getElementTokens(const AnalysisResult& result) const;
  static void scanLine(std::string_view line, std::int64_t lineIndex, std::optional<std::int64_t> from,
                       std::vector<SemanticToken>& out);

  // The name of an element whose line starts at `start`; none for the root and unnamed elements.
  [[nodiscard]] static std::optional<SemanticToken> elementNameToken(const language::TovikElement* element,
                                                                     const SourceLocation& start);

  // The colour of an element name, usable on its own for the first word of a line.
  [[nodiscard]] static SemanticTokenType classifyName(std::string_view name);
};

}  // namespace tovik::analysis
