#include "editor/widgets/code_editor/syntax_highlighter.h"

#include <algorithm>

#include "editor/widgets/code_editor/editor_text_utilities.h"

namespace tovik::editor {

std::uint32_t semanticTokenColor(SemanticTokenType type) {
  switch (type) {
    case SemanticTokenType::element:
      return 0xFF569CD6;
    case SemanticTokenType::parameter:
      return 0xFF9CDCFE;
    case SemanticTokenType::variable:
      return 0xFF4EC9B0;
    case SemanticTokenType::macro:
      return 0xFFC586C0;
    case SemanticTokenType::string:
      return 0xFFCE9178;
    case SemanticTokenType::number:
      return 0xFFB5CEA8;
    case SemanticTokenType::keyword:
      return 0xFFC586C0;
    case SemanticTokenType::operator_:
      return 0xFFD4D4D4;
    case SemanticTokenType::comment:
      return 0xFF6A9955;
    case SemanticTokenType::expression:
      return 0xFFDCDCAA;
  }
  return kDefaultTokenColor;
}

SyntaxHighlighter::SyntaxHighlighter(std::shared_ptr<const SemanticTokensService> service)
    : service_(std::move(service)) {}

void SyntaxHighlighter::updateContent(std::string text) {
  content_ = std::move(text);
  cachedTokens_.reset();
  cachedResult_.reset();
}

namespace {

struct HighlightLineToken {
  int start;
  int end;
  SemanticTokenType type;
};

}  // namespace

std::vector<StyledRun> SyntaxHighlighter::highlightLine(
    const std::string& line, int index, const std::shared_ptr<const analysis::AnalysisResult>& result,
    const quillon::TextStyle& baseStyle) {
  if (!result || !service_) return {StyledRun{line, baseStyle}};
  if (result != cachedResult_) {
    cachedResult_ = result;
    cachedTokens_.reset();
  }
  if (!cachedTokens_) {
    cachedTokens_ = service_->getTokens(*result, content_ ? *content_ : std::string());
    ++tokenRequests_;
  }
  const int length = lineLength(line);
  std::vector<HighlightLineToken> kept;
  for (const SemanticToken& token : *cachedTokens_) {
    if (token.start.line > index || token.end.line < index) continue;
    const int start = std::clamp(token.start.line == index ? token.start.column : 0, 0, length);
    const int end = std::clamp(token.end.line == index ? token.end.column : length, 0, length);
    if (start < end) kept.push_back({start, end, token.type});
  }
  if (kept.empty()) return {StyledRun{line, baseStyle}};
  std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
  std::vector<StyledRun> runs;
  int at = 0;
  for (const HighlightLineToken& token : kept) {
    // Overlapping tokens: the earlier one keeps the characters both cover.
    const int start = std::max(token.start, at);
    if (start >= token.end) continue;
    if (start > at) runs.push_back({lineSlice(line, at, start), baseStyle});
    quillon::TextStyle coloured = baseStyle;
    coloured.color = quillon::Color(semanticTokenColor(token.type));
    runs.push_back({lineSlice(line, start, token.end), coloured});
    at = token.end;
  }
  if (at < length) runs.push_back({lineSliceFrom(line, at), baseStyle});
  return runs;
}

std::uint32_t SyntaxHighlighter::leadingTokenColor(const std::string& line) const {
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string::npos) return kDefaultTokenColor;
  const std::size_t end = line.find(' ', start);
  const std::string word = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
  if (word.empty() || !service_) return kDefaultTokenColor;
  return semanticTokenColor(service_->classifyName(word));
}

}  // namespace tovik::editor
