#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/highlighting/semantic_token.h"

namespace tovik::analysis {
class AnalysisResult;
}

namespace tovik::editor {

// The colours are the language services' own.
using analysis::SemanticTokenType;

// A zero-based line and column (UTF-16 units); the end of a token is exclusive.
struct SemanticTokenLocation {
  int line = 0;
  int column = 0;
  bool operator==(const SemanticTokenLocation&) const = default;
};

struct SemanticToken {
  SemanticTokenLocation start;
  SemanticTokenLocation end;
  SemanticTokenType type = SemanticTokenType::element;
  bool operator==(const SemanticToken&) const = default;
};

// The element names of one analysis, asked for a line at a time.
class ElementTokenLines {
 public:
  virtual ~ElementTokenLines() = default;
  // The names starting on the line, in the order the analysis placed them.
  virtual std::vector<SemanticToken> onLine(int line) const = 0;
};

// The language services' semantic tokens, as the highlighter asks for them.
class SemanticTokensService {
 public:
  virtual ~SemanticTokensService() = default;
  virtual std::vector<SemanticToken> getTokens(const analysis::AnalysisResult& result,
                                               std::string_view text) const = 0;
  // The type of a bare name ("@Card", "Column", "$x").
  virtual SemanticTokenType classifyName(std::string_view name) const = 0;

  // The same tokens a line at a time, when the service can give them so: the element names the
  // result placed on a line, and one line's own tokens from `from` (where its element names end;
  // its first non-space without it). A service that cannot is asked for the whole text.
  virtual bool givesLineTokens() const { return false; }
  virtual std::unique_ptr<const ElementTokenLines> getElementTokenLines(
      std::shared_ptr<const analysis::AnalysisResult>) const {
    return nullptr;
  }
  virtual std::vector<SemanticToken> getLineTokens(std::string_view, int, std::optional<int>) const {
    return {};
  }
};

}  // namespace tovik::editor
