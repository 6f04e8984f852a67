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
// tokens a line at a time is asked once per result (compared by identity) for a reader of its
// element names, and scans each coloured line as it is now, so that an edit costs the lines
// shown and nothing of the whole document is copied; another is asked once per content and
// result, not once per line.
class SyntaxHighlighter {
 public:
  explicit SyntaxHighlighter(std::shared_ptr<const SemanticTokensService> service);

  // The text a service without line tokens colours; kept shared, never copied.
  void updateContent(std::shared_ptr<const std::string> text);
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
  // The result's element names, read from the result itself a line at a time.
  std::unique_ptr<const ElementTokenLines> elementLines_;
  std::shared_ptr<const analysis::AnalysisResult> cachedResult_;
  std::shared_ptr<const std::string> content_;
  int tokenRequests_ = 0;
};

}  // namespace tovik::editor
