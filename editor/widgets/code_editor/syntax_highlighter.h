#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/widgets/code_editor/semantic_tokens_service.h"
#include "editor/widgets/code_editor/styled_run.h"

namespace tovik::editor {

// ARGB colour of a token type.
std::uint32_t semanticTokenColor(SemanticTokenType type);
inline constexpr std::uint32_t kDefaultTokenColor = 0xFFD4D4D4;

// Colours document lines from the semantic tokens of the last analysis. The service is asked
// once per content and analysis result (compared by identity), not once per line.
class SyntaxHighlighter {
 public:
  explicit SyntaxHighlighter(std::shared_ptr<const SemanticTokensService> service);

  void updateContent(std::string text);
  std::vector<StyledRun> highlightLine(const std::string& line, int index,
                                       const std::shared_ptr<const analysis::AnalysisResult>& result,
                                       const quillon::TextStyle& baseStyle);
  std::uint32_t leadingTokenColor(const std::string& line) const;
  // How many times the service was asked for tokens.
  int tokenRequests() const { return tokenRequests_; }

 private:
  std::shared_ptr<const SemanticTokensService> service_;
  std::optional<std::vector<SemanticToken>> cachedTokens_;
  std::shared_ptr<const analysis::AnalysisResult> cachedResult_;
  std::optional<std::string> content_;
  int tokenRequests_ = 0;
};

}  // namespace tovik::editor
