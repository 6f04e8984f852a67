/*
 * Builds a document's tokens in two passes: names from the analysed elements, then the rest of
 * each line from the character scanner. The end columns of the names found in the first pass tell
 * the second where to start, so a name is not coloured twice. Lines are converted to UTF-16 before
 * scanning, which keeps the columns of both passes in the same unit. The result lists all names
 * first and is not sorted by position.
 */
#include "analysis/highlighting/semantic_tokens_provider.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "analysis/highlighting/semantic_line_scanner.h"
#include "analysis/parser/analysis_result.h"
#include "analysis/source/letter_case.h"
#include "base/text/utf8.h"
#include "language/elements/tovik_element.h"

namespace tovik::analysis {

namespace {

// Also true for an empty name.
bool isBlankName(const std::string& name) {
  return std::all_of(name.begin(), name.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// The line as UTF-16 units into a buffer kept across lines.
void semanticLineToUtf16(std::string_view raw, std::u16string& out) {
  out.clear();
  std::size_t offset = 0;
  while (offset < raw.size()) {
    const auto byte = static_cast<unsigned char>(raw[offset]);
    if (byte < 0x80) {
      out.push_back(static_cast<char16_t>(byte));
      ++offset;
      continue;
    }
    // Decoding moves `offset` past the sequence it read, which is what advances the loop here.
    const char32_t c = base::decodeCodePoint(raw, offset);
    // Code points above the basic plane take two units: U+1F600 becomes D83D DE00, so it counts as
    // two columns.
    if (c >= 0x10000) {
      out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
}

}  // namespace

// The order matters for names with a sign: $Card is a macro, $card and a lone $ are variables.
// Both # and :# at the front give an operator.
SemanticTokenType SemanticTokensProvider::classifyName(std::string_view name) {
  if (name == "import" || name == "Chain" || name == "Macros") return SemanticTokenType::keyword;
  if (!name.empty() && name[0] == '@') return SemanticTokenType::macro;
  if (!name.empty() && name[0] == '$') {
    if (name.size() == 1) return SemanticTokenType::variable;
    return startsWithCapitalLetter(name.substr(1)) ? SemanticTokenType::macro : SemanticTokenType::variable;
  }
  if ((!name.empty() && name[0] == '#') || name.substr(0, 2) == ":#") return SemanticTokenType::operator_;
  return SemanticTokenType::element;
}

std::optional<SemanticToken> SemanticTokensProvider::elementNameToken(const language::TovikElement* element,
                                                                     const SourceLocation& start) {
  if (!element || !element->name) return std::nullopt;
  const std::string& name = *element->name;
  if (name == "root" || name.empty() || isBlankName(name)) return std::nullopt;
  // Measured in UTF-16 units to match columns and offsets; the end stays on the start's line.
  const auto length = static_cast<std::int32_t>(base::utf16Length(name));
  SemanticToken token;
  token.range.start = start;
  token.range.end = {start.offset + length, start.line, start.column + length};
  token.type = classifyName(name);
  return token;
}

std::vector<SemanticToken> SemanticTokensProvider::getElementTokens(const AnalysisResult& result) const {
  std::vector<SemanticToken> tokens;
  tokens.reserve(result.elementSpans().size());
  for (const auto& [element, range] : result.elements()) {
    if (auto token = elementNameToken(element, range.start)) tokens.push_back(*token);
  }
  return tokens;
}

void SemanticTokensProvider::scanLine(std::string_view line, std::int64_t lineIndex,
                                      std::optional<std::int64_t> from, std::vector<SemanticToken>& out) {
  if (line.empty()) return;
  // One buffer per thread saves an allocation per line. The scanner views it only during this
  // call, so the next line may overwrite it.
  thread_local std::u16string units;
  semanticLineToUtf16(line, units);
  std::size_t column = 0;
  if (from) {
    // A negative start is clamped to 0; one past the end of the line yields no tokens.
    column = static_cast<std::size_t>(std::max<std::int64_t>(*from, 0));
  } else {
    while (column < units.size() && units[column] == u' ') ++column;
  }
  SemanticLineScanner(units, lineIndex, out).scanFrom(column);
}

std::vector<SemanticToken> SemanticTokensProvider::getTokens(const AnalysisResult& result,
                                                             std::string_view text) const {
  std::vector<SemanticToken> tokens = getElementTokens(result);
  tokens.reserve(tokens.size() + text.size() / 8);
  std::unordered_map<std::int64_t, std::int64_t> scanStart;
  scanStart.reserve(tokens.size());
  for (const SemanticToken& token : tokens) {
    auto [it, added] = scanStart.try_emplace(token.range.start.line, token.range.end.column);
    // With several names on a line the furthest end wins: names ending at columns 6 and 14 start
    // the scan at 14.
    if (!added) it->second = std::max<std::int64_t>(it->second, token.range.end.column);
  }

  std::int64_t lineIndex = 0;
  std::size_t start = 0;
  // The test includes text.size() so that the empty line after a final line feed is visited too;
  // the step past the end then stops the loop.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const auto it = scanStart.find(lineIndex);
    scanLine(text.substr(start, end - start), lineIndex,
             it == scanStart.end() ? std::nullopt : std::optional<std::int64_t>(it->second), tokens);
    ++lineIndex;
    start = end + 1;
  }
  return tokens;
}

}  // namespace tovik::analysis
