#include "editor/widgets/code_editor/syntax_highlighter.h"

#include <algorithm>

#include "editor/widgets/code_editor/editor_text_utilities.h"

namespace tovik::editor {
namespace {

// On the light theme's page every token keeps at least 4.5:1.
std::uint32_t lightTokenColor(SemanticTokenType type) {
  switch (type) {
    case SemanticTokenType::element:
      return 0xFF0451A5;
    case SemanticTokenType::parameter:
      return 0xFF001080;
    case SemanticTokenType::variable:
      return 0xFF1D6B80;
    case SemanticTokenType::macro:
    case SemanticTokenType::keyword:
      return 0xFF9A00C2;
    case SemanticTokenType::string:
      return 0xFFA31515;
    case SemanticTokenType::number:
      return 0xFF07704A;
    case SemanticTokenType::operator_:
      return 0xFF1B1F3B;
    case SemanticTokenType::comment:
      return 0xFF2E6B12;
    case SemanticTokenType::expression:
      return 0xFF6B5220;
  }
  return kLightDefaultTokenColor;
}

}  // namespace

std::uint32_t semanticTokenColor(SemanticTokenType type, bool light) {
  if (light) return lightTokenColor(type);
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
  cachedTokens_.reset();
  // Lines are scanned as they are shown: the whole text is not needed.
  if (service_ && service_->givesLineTokens()) return;
  content_ = std::move(text);
  cachedResult_.reset();
}

void SyntaxHighlighter::indexElementTokens() {
  elementTokens_ = service_->getElementTokens(*cachedResult_);
  std::stable_sort(elementTokens_.begin(), elementTokens_.end(),
                   [](const SemanticToken& a, const SemanticToken& b) { return a.start.line < b.start.line; });
  elementTokens_.shrink_to_fit();
  std::vector<LineElements> lines;
  for (std::uint32_t i = 0; i < elementTokens_.size(); ++i) {
    const SemanticToken& token = elementTokens_[i];
    if (lines.empty() || lines.back().line != token.start.line) {
      lines.push_back({token.start.line, i, 0, token.end.column});
    }
    LineElements& elements = lines.back();
    elements.end = std::max(elements.end, token.end.column);
    ++elements.count;
  }
  lines.shrink_to_fit();
  elementLines_ = std::move(lines);
  ++tokenRequests_;
}

std::vector<SemanticToken> SyntaxHighlighter::lineTokens(const std::string& line, int index) {
  if (!elementLines_) indexElementTokens();
  std::vector<SemanticToken> tokens;
  std::optional<int> from;
  const auto found = std::lower_bound(elementLines_->begin(), elementLines_->end(), index,
                                      [](const LineElements& elements, int at) { return elements.line < at; });
  if (found != elementLines_->end() && found->line == index) {
    const auto first = elementTokens_.begin() + found->first;
    tokens.assign(first, first + found->count);
    from = found->end;
  }
  for (SemanticToken& token : service_->getLineTokens(line, index, from)) tokens.push_back(token);
  return tokens;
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
    elementLines_.reset();
    elementTokens_.clear();
  }
  std::vector<SemanticToken> onLine;
  if (service_->givesLineTokens()) {
    onLine = lineTokens(line, index);
  } else if (!cachedTokens_) {
    cachedTokens_ = service_->getTokens(*result, content_ ? *content_ : std::string());
    ++tokenRequests_;
  }
  const std::vector<SemanticToken>& tokens = service_->givesLineTokens() ? onLine : *cachedTokens_;
  const int length = lineLength(line);
  std::vector<HighlightLineToken> kept;
  for (const SemanticToken& token : tokens) {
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
    coloured.color = quillon::Color(semanticTokenColor(token.type, light_));
    runs.push_back({lineSlice(line, start, token.end), coloured});
    at = token.end;
  }
  if (at < length) runs.push_back({lineSliceFrom(line, at), baseStyle});
  return runs;
}

std::uint32_t SyntaxHighlighter::leadingTokenColor(const std::string& line) const {
  const std::size_t start = line.find_first_not_of(' ');
  const std::uint32_t plain = light_ ? kLightDefaultTokenColor : kDefaultTokenColor;
  if (start == std::string::npos) return plain;
  const std::size_t end = line.find(' ', start);
  const std::string word = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
  if (word.empty() || !service_) return plain;
  return semanticTokenColor(service_->classifyName(word), light_);
}

}  // namespace tovik::editor
