#include "language/syntax/tovik_content_iterator.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "base/text/ascii.h"
#include "base/text/utf8.h"
#include "language/parser/tovik_parse_observer.h"

namespace tovik::language {

namespace {

// A depth prefix is a count of levels; anything beyond this is hostile and saturates.
constexpr std::int64_t kMaxDigitDepth = 1 << 20;

// How far the keys of a line are counted ahead; a longer line's element grows as it fills.
constexpr std::size_t kMaxKeyScanBytes = 512;

bool isExpressionSeparator(char32_t c) {
  switch (c) {
    case '!':
    case '%':
    case '&':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case '-':
    case '/':
    case ':':
    case ';':
    case '<':
    case '=':
    case '>':
    case '?':
    case '[':
    case ']':
    case '^':
    case '|':
    case '~':
      return true;
    default:
      return false;
  }
}

// The bytes that end a run of ordinary characters in one state of the reader. Bytes of 0x80 and
// above end a run too, so that positions keep counting code points.
using StopBytes = std::array<bool, 256>;

constexpr StopBytes stopBytes(std::string_view stops) {
  StopBytes table{};
  for (std::size_t byte = 0x80; byte < table.size(); ++byte) table[byte] = true;
  for (char c : stops) table[static_cast<unsigned char>(c)] = true;
  return table;
}

constexpr StopBytes kWordStops = stopBytes(" ,\n\r^:{()[]/$\"'");
constexpr StopBytes kExpressionStops = stopBytes(" \n\r!%&()*+,-/:;<=>?[]^|~{}$\"'");
constexpr StopBytes kTemplateStops = stopBytes("$\"'");
constexpr StopBytes kQuotedStops = stopBytes("\\\"'");
constexpr StopBytes kKeyScanStops = stopBytes("\"'$/{}[]:\n\r^");

}  // namespace

TovikContentIterator TovikContentIterator::fromString(std::string_view text, TovikRootElement* root,
                                                      TovikParseObserver* observer,
                                                      std::optional<std::string> sourcePath) {
  return TovikContentIterator(text, root, observer, std::move(sourcePath));
}

TovikContentIterator::TovikContentIterator(std::string_view text, TovikRootElement* root,
                                           TovikParseObserver* observer,
                                           std::optional<std::string> sourcePath)
    : source_(text), root_(root), observer_(observer), sourcePath_(std::move(sourcePath)) {}

// Most characters are ASCII: they take this short step, the rest the full one. The reader's
// small steps run several times per token, so they are always inlined.
[[gnu::always_inline]] inline bool TovikContentIterator::advance() {
  if (nextByte_ < source_.size()) {
    const auto lead = static_cast<unsigned char>(source_[nextByte_]);
    if (lead < 0x80) {
      byte_ = nextByte_++;
      currentChar_ = lead;
      ++position_;
      return true;
    }
  }
  return advanceDecoding();
}

[[gnu::noinline]] bool TovikContentIterator::advanceDecoding() {
  if (atEnd_) return false;
  if (nextByte_ >= source_.size()) {
    // One step past the last code point, so the position after a line is its end.
    atEnd_ = true;
    byte_ = source_.size();
    currentChar_ = 0;
    ++position_;
    return false;
  }
  byte_ = nextByte_;
  std::size_t offset = byte_;
  currentChar_ = base::decodeCodePoint(source_, offset);
  nextByte_ = offset;
  ++position_;
  return true;
}

char32_t TovikContentIterator::peek() const {
  if (nextByte_ >= source_.size()) return 0;
  // Only ASCII characters are ever looked ahead for.
  return static_cast<unsigned char>(source_[nextByte_]);
}

[[gnu::always_inline]] inline void TovikContentIterator::writeCharToBuffer() {
  if (tokenStart_ == npos) tokenStart_ = byte_;
  tokenEnd_ = nextByte_;
}

[[gnu::always_inline]] inline void TovikContentIterator::writeRunToBuffer(const std::array<bool, 256>& stops) {
  const char* data = source_.data();
  const std::size_t size = source_.size();
  std::size_t end = nextByte_;
  while (end < size && !stops[static_cast<unsigned char>(data[end])]) ++end;
  if (end == nextByte_) return;
  // Every byte of the run is one ASCII character.
  position_ += static_cast<std::int64_t>(end - nextByte_);
  byte_ = end - 1;
  nextByte_ = end;
  currentChar_ = static_cast<unsigned char>(data[byte_]);
  tokenEnd_ = end;
}

[[gnu::always_inline]] inline std::string_view TovikContentIterator::close(int terminator) {
  terminator_ = terminator;
  lastStart_ = tokenStart_;
  lastEnd_ = tokenEnd_;
  clearBuffer();
  if (lastStart_ == npos) return {};
  return std::string_view(source_.data() + lastStart_, lastEnd_ - lastStart_);
}

std::size_t TovikContentIterator::keysAhead(std::size_t limit) const {
  const char* data = source_.data();
  // A guess need not see far: it stops at the line's end even inside a text or an expression,
  // and after a bounded stretch, so that no line, however crafted, costs more than that.
  const std::size_t size = std::min(source_.size(), nextByte_ + kMaxKeyScanBytes);
  std::size_t count = 0;
  if (limit == 0) return count;
  int braces = 0;
  int brackets = 0;
  std::size_t at = nextByte_;
  // Templates take no escapes, as the reader reads them.
  auto skipQuoted = [&](char quote, bool escapes) {
    for (++at; at < size && data[at] != quote && data[at] != '\n'; ++at) {
      if (escapes && data[at] == '\\') ++at;
    }
  };
  while (true) {
    while (at < size && !kKeyScanStops[static_cast<unsigned char>(data[at])]) ++at;
    if (at >= size) return count;
    const char c = data[at];
    switch (c) {
      case '"':
      case '\'':
        skipQuoted(c, true);
        if (at >= size || data[at] == '\n') return count;
        break;
      case '$':
        if (at + 1 < size && base::isQuote(data[at + 1])) {
          ++at;
          skipQuoted(data[at], false);
          if (at >= size || data[at] == '\n') return count;
        }
        break;
      case '{':
        ++braces;
        break;
      case '}':
        if (braces > 0) --braces;
        break;
      case '[':
        ++brackets;
        break;
      case ']':
        if (brackets > 0) --brackets;
        break;
      case ':':
        if (braces == 0 && brackets == 0 && ++count == limit) return count;
        break;
      case '/':
        if (braces == 0 && at + 1 < size && data[at + 1] == '/') return count;
        break;
      case '^':
        if (braces == 0) return count;
        break;
      default:
        // A line break, or a byte of 0x80 and above, which is part of a word or a text.
        if (c == '\n' || c == '\r') return count;
        break;
    }
    ++at;
  }
}

void TovikContentIterator::readStretch(std::size_t byte, std::int64_t codePoints, std::size_t limit) {
  limit_ = limit;
  if (byte == 0) return;
  // As if the line before had just ended.
  byte_ = byte - 1;
  nextByte_ = byte;
  position_ = codePoints - 1;
  currentChar_ = '\n';
  lineDone_ = true;
}

bool TovikContentIterator::endedCleanlyAtLimit() const {
  return stoppedAtLimit_ && byte_ == limit_ && !inExpression_ && !inTemplate_ && quoteStack_.empty() &&
         !inParens_;
}

void TovikContentIterator::skipComment() {
  while (currentChar_ != '\n' && currentChar_ != '\r') {
    if (!advance()) return;
  }
}

int TovikContentIterator::readNewLineDepth() {
  if (position_ < 0) {
    if (!advance()) {
      endOfInput_ = true;
      lineDone_ = true;
      return 0;
    }
  } else {
    if (!lineDone_) throw std::logic_error("ReadLine not completed");
    if (!advance()) {
      endOfInput_ = true;
      return baseDepth_;
    }
  }

  int spaces = 0;
  int spacesSinceSlash = 0;
  int slashRun = 0;
  bool onlyDigits = true;
  std::int64_t digitValue = 0;
  int depth = baseDepth_;
  auto reset = [&] {
    spaces = spacesSinceSlash = slashRun = 0;
    onlyDigits = true;
    digitValue = 0;
    depth = baseDepth_;
  };

  while (true) {
    char32_t c = currentChar_;
    if (c == '\n' || c == '\r' || c == '^') {
      reset();
    } else if (c == ' ' || c == '/' || (c >= '0' && c <= '9')) {
      if (c == ' ') {
        // An indent is a run of spaces: taken at once.
        std::size_t run = 1;
        while (nextByte_ + run - 1 < source_.size() && source_[nextByte_ + run - 1] == ' ') ++run;
        if (run > 1) {
          position_ += static_cast<std::int64_t>(run - 1);
          byte_ = nextByte_ + run - 2;
          nextByte_ = byte_ + 1;
        }
        spaces += static_cast<int>(run);
        spacesSinceSlash += static_cast<int>(run);
        slashRun = 0;
        onlyDigits = false;
      } else if (c == '/') {
        ++slashRun;
        spacesSinceSlash = 0;
        onlyDigits = false;
        if (slashRun >= 2) {
          skipComment();
          reset();
          if (atEnd_) {
            endOfInput_ = true;
            return depth;
          }
          continue;
        }
      } else {
        slashRun = 0;
        if (digitValue < kMaxDigitDepth) digitValue = digitValue * 10 + (c - '0');
        if (digitValue > kMaxDigitDepth) digitValue = kMaxDigitDepth;
      }
      depth = onlyDigits ? baseDepth_ + static_cast<int>(digitValue) : baseDepth_ + spacesSinceSlash / 2;
    } else {
      if (byte_ >= limit_) {
        // The next stretch's first line: this stretch ends before it.
        stoppedAtLimit_ = true;
        endOfInput_ = true;
        lineDone_ = true;
        return depth;
      }
      lineSpaces_ = spaces;
      if (observer_) {
        if (c == '\t') observer_->onTabIndent(position_);
        if (spaces % 2 == 1) observer_->onOddIndent(position_, spaces);
      }
      tokenStart_ = byte_;
      tokenEnd_ = nextByte_;
      firstChar_ = c;
      lineDone_ = false;
      return depth;
    }
    if (!advance()) {
      endOfInput_ = true;
      return depth;
    }
  }
}

std::string_view TovikContentIterator::readNextTokenOrNone() {
  lineDone_ = false;
  lastStart_ = lastEnd_ = npos;
  if (inTemplate_ || inExpression_) return readTokenInAnyState(false);
  // Most tokens are words outside texts and expressions, ended by a blank, a colon or the line's
  // end: read here, in few steps. Every other character goes to the full reader as it stands.
  while (advance()) {
    const char32_t c = currentChar_;
    if (c < 0x80 && !kWordStops[c]) {
      writeCharToBuffer();
      writeRunToBuffer(kWordStops);
      continue;
    }
    if (c == ' ' || c == ',') return close(kNoTerminator);
    if (c == ':') return close(':');
    if (c == '\n') {
      lineDone_ = true;
      bracketDepth_ = 0;
      return close(kNoTerminator);
    }
    return readTokenInAnyState(true);
  }
  lineDone_ = true;
  endOfInput_ = true;
  bracketDepth_ = 0;
  return close(kNoTerminator);
}

std::string_view TovikContentIterator::readTokenInAnyState(bool atCurrent) {
  while (true) {
    if (atCurrent) {
      atCurrent = false;
    } else if (!advance()) {
      lineDone_ = true;
      endOfInput_ = true;
      bracketDepth_ = 0;
      return close(kNoTerminator);
    }
    char32_t c = currentChar_;

    if (inTemplate_ && !inExpression_) {
      if (c == '$' && peek() == '{') {
        auto token = close('{');
        advance();
        inExpression_ = true;
        braceDepth_ = 0;
        return token;
      }
      if (static_cast<int>(c) == templateQuote_) {
        if (!quoteStack_.empty()) {
          Suspended suspended = quoteStack_.back();
          quoteStack_.pop_back();
          if (suspended.quote == kNoTerminator) {
            inTemplate_ = false;
          }
          templateQuote_ = suspended.quote;
          inExpression_ = true;
          braceDepth_ = suspended.braceDepth;
          return close('"');
        }
        inTemplate_ = false;
        templateQuote_ = kNoTerminator;
        return close(kNoTerminator);
      }
      writeCharToBuffer();
      writeRunToBuffer(kTemplateStops);
      continue;
    }

    if (c == '"' || c == '\'') {
      // Quoted text: kept whole, line breaks included; a backslash shields the next character.
      char32_t quote = c;
      writeCharToBuffer();
      bool closed = false;
      while (advance()) {
        writeCharToBuffer();
        if (currentChar_ == '\\') {
          if (!advance()) break;
          writeCharToBuffer();
        } else if (currentChar_ == quote) {
          closed = true;
          break;
        } else {
          writeRunToBuffer(kQuotedStops);
        }
      }
      if (!closed) {
        lineDone_ = true;
        endOfInput_ = true;
        bracketDepth_ = 0;
        return close(kNoTerminator);
      }
      continue;
    }

    if (inExpression_) {
      if (c == ' ' || c == '\n' || c == '\r') return close(kNoTerminator);
      if (isExpressionSeparator(c)) return close(static_cast<int>(c));
      if (c == '{') {
        ++braceDepth_;
        return close('{');
      }
      if (c == '}') {
        if (braceDepth_ > 0) {
          --braceDepth_;
          return close('}');
        }
        inExpression_ = false;
        return close(inTemplate_ ? '}' : kNoTerminator);
      }
      if (c == '$' && base::isQuote(static_cast<char>(peek()))) {
        int quote = static_cast<int>(peek());
        quoteStack_.push_back({inTemplate_ ? templateQuote_ : kNoTerminator, braceDepth_});
        inTemplate_ = true;
        templateQuote_ = quote;
        inExpression_ = false;
        auto token = close('"');
        advance();
        return token;
      }
      writeCharToBuffer();
      writeRunToBuffer(kExpressionStops);
      continue;
    }

    switch (c) {
      case ' ':
      case ',':
        return close(kNoTerminator);
      case '\n':
      case '\r':
      case '^':
        lineDone_ = true;
        bracketDepth_ = 0;
        return close(kNoTerminator);
      case ':':
        return close(':');
      case '{':
        inExpression_ = true;
        braceDepth_ = 0;
        return close('{');
      case '(':
        inParens_ = true;
        return close(kNoTerminator);
      case ')':
        if (inParens_) {
          inParens_ = false;
          return close(kNoTerminator);
        }
        break;
      case '[':
        if (tokenStart_ == npos) {
          ++bracketDepth_;
          writeCharToBuffer();
          return close(kNoTerminator);
        }
        break;
      case ']':
        if (bracketDepth_ > 0) {
          --bracketDepth_;
          return close(']');
        }
        break;
      case '/':
        if (peek() == '/') {
          auto token = close(kNoTerminator);
          skipComment();
          lineDone_ = true;
          bracketDepth_ = 0;
          if (atEnd_) endOfInput_ = true;
          return token;
        }
        break;
      case '$':
        if (base::isQuote(static_cast<char>(peek()))) {
          writeCharToBuffer();
          templateQuote_ = static_cast<int>(peek());
          advance();
          inTemplate_ = true;
          return close(kNoTerminator);
        }
        break;
      default:
        break;
    }
    writeCharToBuffer();
    writeRunToBuffer(kWordStops);
  }
}

}  // namespace tovik::language
