/*
 * Turns a line into styled runs by fetching semantic tokens, clipping them to the line and filling
 * the gaps with the base style. A service that gives line tokens is asked for each coloured line;
 * another is asked for the whole text, and its answer is kept for later lines. A different
 * analysis result drops what was cached from the former one, and so does new content for a
 * whole-text service, which needs updateContent before highlightLine to colour the current text.
 */
#include "editor/widgets/code_editor/syntax_highlighter.h"

#include <algorithm>
#include <utility>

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

void SyntaxHighlighter::updateContent(std::shared_ptr<const std::string> text) {
  cachedTokens_.reset();
  // Lines are scanned as they are shown: the whole text is not needed.
  if (service_ && service_->givesLineTokens()) return;
  content_ = std::move(text);
  // Forgetting the result makes the next highlightLine treat its result as new, even when the
  // caller passes the same one again.
  cachedResult_.reset();
}

std::vector<SemanticToken> SyntaxHighlighter::lineTokens(const std::string& line, int index) {
  // The reader is made on the first line asked for after a new result, so highlightLine must have
  // stored that result in cachedResult_ before calling.
  if (!elementLines_) {
    elementLines_ = service_->getElementTokenLines(cachedResult_);
    ++tokenRequests_;
  }
  std::vector<SemanticToken> tokens = elementLines_ ? elementLines_->onLine(index) : std::vector<SemanticToken>();
  std::optional<int> from;
  // Ends up at the greatest end column: names ending at 5 and 12 give 12. Without names `from`
  // stays empty.
  for (const SemanticToken& token : tokens) from = std::max(from.value_or(token.end.column), token.end.column);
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
  }
  std::vector<SemanticToken> onLine;
  if (service_->givesLineTokens()) {
    onLine = lineTokens(line, index);
  } else if (!cachedTokens_) {
    cachedTokens_ = service_->getTokens(*result, content_ ? *content_ : std::string());
    ++tokenRequests_;
  }
  // Both branches are lvalues of the same type, so the reference binds without copying the whole
  // document's tokens for each line.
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
  // The loop below needs ascending starts. The sort is stable so that, at equal starts, the token
  // given first wins; lineTokens puts element names first.
  std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
  std::vector<StyledRun> runs;
  int at = 0;
  for (const HighlightLineToken& token : kept) {
    // Overlapping tokens: the earlier one keeps the characters both cover.
    const int start = std::max(token.start, at);
    // Nothing is left of a token that earlier ones cover. After 0..4 a token 2..6 is cut to 4..6,
    // but after 0..6 a token 2..4 is dropped.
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

// Classifies the first space-delimited word by its name alone, without an analysis result: "
// Column x" is coloured as "Column". A blank line or a missing service gives the theme's plain
// colour.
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
