#pragma once

// The pull-driven reader of document text. The parser asks for the next line depth, then for
// tokens until the line is done. A token is always a contiguous slice of the source (quotes
// and escapes included); the reader never copies characters and never looks back.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::language {

class TovikElement;
class TovikParseObserver;
class TovikRootElement;

class TovikContentIterator {
 public:
  static constexpr int kNoTerminator = -1;

  // The text must outlive the reader and the tokens it returns.
  static TovikContentIterator fromString(std::string_view text, TovikRootElement* root = nullptr,
                                         TovikParseObserver* observer = nullptr,
                                         std::optional<std::string> sourcePath = std::nullopt);

  // Depth of the next non-blank, non-comment line; its first character is already pending.
  // Throws std::logic_error("ReadLine not completed") while the previous line is unfinished.
  int readNewLineDepth();
  // The next token of the line, or none when the pending range is empty.
  std::optional<std::string_view> readNextToken() {
    const std::string_view token = readNextTokenOrNone();
    if (!token.data()) return std::nullopt;
    return token;
  }
  // The same with none as a view without data (a token is never empty): two words come back in
  // registers, where an optional comes back through memory on every token of the parse.
  std::string_view readNextTokenOrNone();

  // The keys still ahead on the line, outside quoted texts, expressions and collection literals,
  // counted up to `limit`: how many named parameters the rest of the line gives, as a guess
  // made without reading it (a key repeated counts twice; keys past a line break inside a text
  // or an expression, or far along a long line, are not counted).
  std::size_t keysAhead(std::size_t limit) const;

  // Code-point index of the current character (-1 before the first one).
  std::int64_t position() const { return position_; }
  char32_t currentChar() const { return currentChar_; }
  // The character that ended the last token, or kNoTerminator.
  int terminator() const { return terminator_; }
  std::optional<std::string_view> lastToken() const {
    if (lastStart_ == npos) return std::nullopt;
    return source_.substr(lastStart_, lastEnd_ - lastStart_);
  }
  bool lineDone() const { return lineDone_; }
  bool endOfInput() const { return endOfInput_; }
  char32_t firstChar() const { return firstChar_; }
  int lineSpaces() const { return lineSpaces_; }
  int baseDepth() const { return baseDepth_; }
  void setBaseDepth(int depth) { baseDepth_ = depth; }
  bool inExpression() const { return inExpression_; }
  bool inTemplate() const { return inTemplate_; }
  bool inParens() const { return inParens_; }
  int braceDepth() const { return braceDepth_; }
  int bracketDepth() const { return bracketDepth_; }

  // Reading one stretch of a document: from `byte`, a line's start that is `codePoints` code
  // points into the text, up to the line that starts at or after `limit`, which ends the input
  // there. The text stays whole, so tokens and positions are those of the whole document.
  void readStretch(std::size_t byte, std::int64_t codePoints, std::size_t limit);
  // Whether the stretch ended exactly at its limit, between lines, in no text, expression or
  // parameter list: then the lines after it read the same from there as they do after it.
  bool endedCleanlyAtLimit() const;

  std::string_view source() const { return source_; }
  TovikRootElement* root() const { return root_; }
  TovikParseObserver* observer() const { return observer_; }
  const std::optional<std::string>& sourcePath() const { return sourcePath_; }
  TovikElement* childElement() const { return childElement_; }
  void setChildElement(TovikElement* element) { childElement_ = element; }

 private:
  TovikContentIterator(std::string_view text, TovikRootElement* root, TovikParseObserver* observer,
                       std::optional<std::string> sourcePath);

  bool advance();
  bool advanceDecoding();
  char32_t peek() const;
  void writeCharToBuffer();
  // Takes the ASCII characters after the current one that `stops` lets through into the
  // pending token at once, the last of them becoming the current character.
  void writeRunToBuffer(const std::array<bool, 256>& stops);
  void clearBuffer() { tokenStart_ = tokenEnd_ = npos; }
  std::string_view close(int terminator);
  void skipComment();
  // The general reader, for any state; `atCurrent` when the current character is the token's
  // next one (the quick path above it stopped there).
  [[gnu::noinline]] std::string_view readTokenInAnyState(bool atCurrent);

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  std::string_view source_;
  // Byte offsets of the current code point and of the one after it.
  std::size_t byte_ = 0;
  std::size_t nextByte_ = 0;
  bool atEnd_ = false;
  std::int64_t position_ = -1;
  char32_t currentChar_ = 0;
  // Pending token range in bytes, [tokenStart_, tokenEnd_).
  std::size_t tokenStart_ = npos;
  std::size_t tokenEnd_ = npos;
  int terminator_ = kNoTerminator;
  // The last token returned, [lastStart_, lastEnd_), or npos for none.
  std::size_t lastStart_ = npos;
  std::size_t lastEnd_ = npos;
  bool lineDone_ = false;
  bool endOfInput_ = false;
  char32_t firstChar_ = 0;
  int lineSpaces_ = 0;
  int baseDepth_ = 0;
  bool inExpression_ = false;
  int braceDepth_ = 0;
  bool inTemplate_ = false;
  int templateQuote_ = kNoTerminator;
  // Suspended templates: their quote (or -1 for a state outside any template) and the brace
  // depth of the expression that held them.
  struct Suspended {
    int quote;
    int braceDepth;
  };
  std::vector<Suspended> quoteStack_;
  bool inParens_ = false;
  int bracketDepth_ = 0;
  // Where a stretch ends (see readStretch), and whether it stopped there.
  std::size_t limit_ = npos;
  bool stoppedAtLimit_ = false;

  TovikRootElement* root_;
  TovikParseObserver* observer_;
  std::optional<std::string> sourcePath_;
  TovikElement* childElement_ = nullptr;
};

}  // namespace tovik::language
