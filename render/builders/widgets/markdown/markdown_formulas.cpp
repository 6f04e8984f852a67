#include "render/builders/widgets/markdown/markdown_formulas.h"

#include <algorithm>
#include <cctype>

#include "base/text/utf8.h"

namespace tovik::render {
namespace {

constexpr std::string_view kOpen = "\xEE\x80\x80";   // U+E000
constexpr std::string_view kClose = "\xEE\x80\x81";  // U+E001

std::string placeholder(std::size_t index) { return std::string(kOpen) + std::to_string(index) + std::string(kClose); }

// The placeholder characters written in the text itself are escaped as placeholders of their
// own, so that a reply holding them is shown as written and never names a formula.
constexpr char kLiteralOpen = 'a';
constexpr char kLiteralClose = 'b';
std::string literalPlaceholder(char which) { return std::string(kOpen) + which + std::string(kClose); }

// The text with each malformed byte and each surrogate as U+FFFD, as a Markdown reader takes it:
// a formula goes to the text layout without passing a reader, and the layout takes only UTF-8.
std::string validUtf8(std::string_view text) {
  if (base::isValidUtf8(text)) return std::string(text);
  std::string valid;
  valid.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const char32_t c = base::decodeCodePoint(text, at);
    base::appendCodePoint(valid, c >= 0xD800 && c <= 0xDFFF ? base::kReplacementCharacter : c);
  }
  return valid;
}

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The fence that a line opens or closes: its character and length, or none.
struct Fence {
  char mark = 0;
  std::size_t length = 0;
};

Fence fenceOf(std::string_view text, std::size_t lineStart) {
  std::size_t i = lineStart;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i >= text.size() || (text[i] != '`' && text[i] != '~')) return {};
  std::size_t end = i;
  while (end < text.size() && text[end] == text[i]) ++end;
  return end - i >= 3 ? Fence{text[i], end - i} : Fence{};
}

class FormulaScanner {
 public:
  explicit FormulaScanner(std::string_view text) : text_(text) {}

  MarkdownWithFormulas scan() {
    // A fence closes only with its own character, at least as long.
    Fence open;
    std::size_t i = 0;
    while (i < text_.size()) {
      const bool lineStart = i == 0 || text_[i - 1] == '\n';
      if (lineStart) {
        const Fence line = fenceOf(text_, i);
        if (!open.mark && line.mark) {
          open = line;
          copyLine_(i);
          continue;
        }
        if (open.mark && line.mark == open.mark && line.length >= open.length) {
          open = {};
          copyLine_(i);
          continue;
        }
      }
      if (open.mark) {
        copyLine_(i);
        continue;
      }
      const char c = text_[i];
      if (c == '`') {
        i = copyCodeSpan_(i);
      } else if (c == '\\' && i + 1 < text_.size() && text_[i + 1] == '$') {
        out_.text += '$';
        i += 2;
      } else if (c == '$' && i + 1 < text_.size() && text_[i + 1] == '$') {
        i = display_(i);
      } else if (c == '$') {
        i = inline_(i);
      } else if (text_.compare(i, kOpen.size(), kOpen) == 0 || text_.compare(i, kClose.size(), kClose) == 0) {
        out_.text += literalPlaceholder(text_.compare(i, kOpen.size(), kOpen) == 0 ? kLiteralOpen : kLiteralClose);
        i += kOpen.size();
      } else {
        out_.text += c;
        ++i;
      }
    }
    return std::move(out_);
  }

 private:
  // Where the line holding `i` ends. Found once per line: each "$" and "`" of a line looks no
  // further than this, so a long line of them is scanned in linear time.
  std::size_t lineEnd_(std::size_t i) {
    if (i >= lineEndFrom_ && i <= cachedLineEnd_) return cachedLineEnd_;
    lineEndFrom_ = i;
    cachedLineEnd_ = std::min(text_.find('\n', i), text_.size());
    return cachedLineEnd_;
  }

  // Code is copied as written, but its placeholder characters are escaped as the text's are: a
  // raw one would name a formula that is not there.
  // Each kind's next place is looked for again only once it is passed, so a piece of many of one
  // kind and none of the other is copied in linear time.
  void copyEscaped_(std::string_view piece) {
    std::size_t open = piece.find(kOpen);
    std::size_t close = piece.find(kClose);
    for (std::size_t at = 0; at < piece.size();) {
      const std::size_t mark = std::min(open, close);
      if (mark == std::string_view::npos) {
        out_.text.append(piece.substr(at));
        return;
      }
      out_.text.append(piece.substr(at, mark - at));
      const bool opens = mark == open;
      out_.text += literalPlaceholder(opens ? kLiteralOpen : kLiteralClose);
      at = mark + kOpen.size();
      if (opens) open = piece.find(kOpen, at);
      else close = piece.find(kClose, at);
    }
  }

  void copyLine_(std::size_t& i) {
    const std::size_t end = text_.find('\n', i);
    const std::size_t stop = end == std::string_view::npos ? text_.size() : end + 1;
    copyEscaped_(text_.substr(i, stop - i));
    i = stop;
  }

  // An inline code span is copied whole; a lone backtick as itself.
  std::size_t copyCodeSpan_(std::size_t i) {
    const std::size_t close = text_.substr(0, lineEnd_(i)).find('`', i + 1);
    if (close == std::string_view::npos) {
      out_.text += '`';
      return i + 1;
    }
    copyEscaped_(text_.substr(i, close + 1 - i));
    return close + 1;
  }

  std::size_t display_(std::size_t i) {
    const std::size_t close = text_.find("$$", i + 2);
    if (close == std::string_view::npos) {
      out_.text += "$$";
      return i + 2;
    }
    const std::string tex(text_.substr(i + 2, close - i - 2));
    bool blank = true;
    for (char c : tex) blank = blank && isSpace(c);
    if (blank) {
      copyEscaped_(text_.substr(i, close + 2 - i));
      return close + 2;
    }
    out_.text += "\n\n" + placeholder(out_.formulas.size()) + "\n\n";
    out_.formulas.push_back({tex, true});
    return close + 2;
  }

  std::size_t inline_(std::size_t i) {
    const std::size_t lineEnd = lineEnd_(i);
    const std::string_view line = text_.substr(0, lineEnd);
    const bool opens = i + 1 < lineEnd && !isSpace(text_[i + 1]);
    std::size_t close = opens ? line.find('$', i + 1) : std::string_view::npos;
    while (close != std::string_view::npos && text_[close - 1] == '\\') close = line.find('$', close + 1);
    // A formula never reaches into code.
    const bool closes = close != std::string_view::npos && !isSpace(text_[close - 1]) &&
                        line.substr(i + 1, close - i - 1).find('`') == std::string_view::npos &&
                        !(close + 1 < text_.size() && std::isdigit(static_cast<unsigned char>(text_[close + 1])));
    if (!closes) {
      out_.text += '$';
      return i + 1;
    }
    out_.text += placeholder(out_.formulas.size());
    out_.formulas.push_back({std::string(text_.substr(i + 1, close - i - 1)), false});
    return close + 1;
  }

  std::string_view text_;
  std::size_t lineEndFrom_ = 1;
  std::size_t cachedLineEnd_ = 0;
  MarkdownWithFormulas out_;
};

std::string restoreLiterals(std::string_view text) {
  if (text.find(kOpen) == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    if (text.compare(at, kOpen.size(), kOpen) == 0 && at + kOpen.size() < text.size()) {
      out.append(text[at + kOpen.size()] == kLiteralOpen ? kOpen : kClose);
      at += kOpen.size() + 1 + kClose.size();
      continue;
    }
    out += text[at++];
  }
  return out;
}

}  // namespace

MarkdownWithFormulas extractMarkdownFormulas(std::string_view markdown) {
  if (markdown.find('$') == std::string_view::npos) return {std::string(markdown), {}};
  const std::string valid = validUtf8(markdown);
  MarkdownWithFormulas out = FormulaScanner(valid).scan();
  // Without a formula nothing is split at placeholders: the written characters stand as they came.
  if (out.formulas.empty() && hasFormulaPlaceholder(out.text)) out.text = restoreLiterals(out.text);
  return out;
}

bool hasFormulaPlaceholder(std::string_view text) { return text.find(kOpen) != std::string_view::npos; }

std::string restoreFormulaLiterals(std::string_view code) { return restoreLiterals(code); }

std::vector<MarkdownPiece> splitFormulaPlaceholders(std::string_view text) {
  std::vector<MarkdownPiece> pieces;
  const auto addText = [&pieces](std::string_view piece) {
    if (piece.empty()) return;
    if (pieces.empty() || pieces.back().formula >= 0) pieces.push_back({"", -1});
    pieces.back().text.append(piece);
  };
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find(kOpen, at);
    const std::size_t close = open == std::string_view::npos ? open : text.find(kClose, open);
    if (close == std::string_view::npos) {
      addText(text.substr(at));
      break;
    }
    addText(text.substr(at, open - at));
    const std::string_view inside = text.substr(open + kOpen.size(), close - open - kOpen.size());
    if (inside.size() == 1 && inside[0] == kLiteralOpen) {
      addText(kOpen);
    } else if (inside.size() == 1 && inside[0] == kLiteralClose) {
      addText(kClose);
    } else {
      int index = 0;
      for (char c : inside) index = index * 10 + (c - '0');
      pieces.push_back({"", index});
    }
    at = close + kClose.size();
  }
  return pieces;
}

}  // namespace tovik::render
