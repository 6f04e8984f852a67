#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/widgets/code_editor/semantic_tokens_service.h"
#include "editor/widgets/code_editor/styled_run.h"

namespace tovik::editor {

// ARGB colour of a token type, on the dark theme or the light one.
std::uint32_t semanticTokenColor(SemanticTokenType type, bool light = false);
inline constexpr std::uint32_t kDefaultTokenColor = 0xFFD4D4D4;
inline constexpr std::uint32_t kLightDefaultTokenColor = 0xFF1B1F3B;

// Colours document lines from the semantic tokens of the last analysis. A service that gives
// tokens a line at a time is asked for the result's element names once per result (compared by
// identity) and scans each coloured line as it is now, so that an edit costs the lines shown;
// another is asked once per content and result, not once per line.
class SyntaxHighlighter {
 public:
  explicit SyntaxHighlighter(std::shared_ptr<const SemanticTokensService> service);

  void updateContent(std::string text);
  std::vector<StyledRun> highlightLine(const std::string& line, int index,
                                       const std::shared_ptr<const analysis::AnalysisResult>& result,
                                       const quillon::TextStyle& baseStyle);
  std::uint32_t leadingTokenColor(const std::string& line) const;
  // The light theme's colours from now on (the dark theme's by default).
  void setLight(bool light) { light_ = light; }
  // How many times the service was asked for tokens.
  int tokenRequests() const { return tokenRequests_; }

 private:
  std::shared_ptr<const SemanticTokensService> service_;
  bool light_ = false;
  std::vector<SemanticToken> lineTokens(const std::string& line, int index);
  std::optional<std::vector<SemanticToken>> cachedTokens_;
  // The result's element names in line order, and for each line that has any where its names
  // start in that list, how many there are and the column where they end: two flat lists, as a
  // large document has a name on most of its hundred thousand lines.
  struct LineElements {
    int line = 0;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    int end = 0;
  };
  void indexElementTokens();
  std::optional<std::vector<LineElements>> elementLines_;
  std::vector<SemanticToken> elementTokens_;
  std::shared_ptr<const analysis::AnalysisResult> cachedResult_;
  std::optional<std::string> content_;
  int tokenRequests_ = 0;
};

}  // namespace tovik::editor
