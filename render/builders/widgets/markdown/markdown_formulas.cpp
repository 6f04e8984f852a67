#include "render/builders/widgets/markdown/markdown_formulas.h"

#include <cctype>

namespace tovik::render {
namespace {

constexpr std::string_view kOpen = "\xEE\x80\x80";   // U+E000
constexpr std::string_view kClose = "\xEE\x80\x81";  // U+E001

std::string placeholder(std::size_t index) { return std::string(kOpen) + std::to_string(index) + std::string(kClose); }

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool fenceLine(std::string_view text, std::size_t lineStart) {
  std::size_t i = lineStart;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  return text.compare(i, 3, "```") == 0;
}

class FormulaScanner {
 public:
  explicit FormulaScanner(std::string_view text) : text_(text) {}

  MarkdownWithFormulas scan() {
    bool fenced = false;
    std::size_t i = 0;
    while (i < text_.size()) {
      const bool lineStart = i == 0 || text_[i - 1] == '\n';
      if (lineStart && fenceLine(text_, i)) fenced = !fenced;
      if (fenced) {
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
      } else {
        out_.text += c;
        ++i;
      }
    }
    return std::move(out_);
  }

 private:
  void copyLine_(std::size_t& i) {
    const std::size_t end = text_.find('\n', i);
    const std::size_t stop = end == std::string_view::npos ? text_.size() : end + 1;
    out_.text.append(text_.substr(i, stop - i));
    i = stop;
  }

  // An inline code span is copied whole; a lone backtick as itself.
  std::size_t copyCodeSpan_(std::size_t i) {
    const std::size_t lineEnd = text_.find('\n', i);
    const std::size_t close = text_.find('`', i + 1);
    if (close == std::string_view::npos || (lineEnd != std::string_view::npos && close > lineEnd)) {
      out_.text += '`';
      return i + 1;
    }
    out_.text.append(text_.substr(i, close + 1 - i));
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
      out_.text.append(text_.substr(i, close + 2 - i));
      return close + 2;
    }
    out_.text += "\n\n" + placeholder(out_.formulas.size()) + "\n\n";
    out_.formulas.push_back({tex, true});
    return close + 2;
  }

  std::size_t inline_(std::size_t i) {
    const std::size_t lineEnd = std::min(text_.find('\n', i), text_.size());
    const bool opens = i + 1 < lineEnd && !isSpace(text_[i + 1]);
    std::size_t close = opens ? text_.find('$', i + 1) : std::string_view::npos;
    while (close != std::string_view::npos && close < lineEnd && text_[close - 1] == '\\')
      close = text_.find('$', close + 1);
    // A formula never reaches into code.
    const std::size_t tick = text_.find('`', i + 1);
    const bool closes = close != std::string_view::npos && close < lineEnd && !isSpace(text_[close - 1]) &&
                        (tick == std::string_view::npos || tick > close) &&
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
  MarkdownWithFormulas out_;
};

}  // namespace

MarkdownWithFormulas extractMarkdownFormulas(std::string_view markdown) {
  if (markdown.find('$') == std::string_view::npos) return {std::string(markdown), {}};
  return FormulaScanner(markdown).scan();
}

bool hasFormulaPlaceholder(std::string_view text) { return text.find(kOpen) != std::string_view::npos; }

std::vector<MarkdownPiece> splitFormulaPlaceholders(std::string_view text) {
  std::vector<MarkdownPiece> pieces;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find(kOpen, at);
    const std::size_t close = open == std::string_view::npos ? open : text.find(kClose, open);
    if (close == std::string_view::npos) {
      pieces.push_back({std::string(text.substr(at)), -1});
      break;
    }
    if (open > at) pieces.push_back({std::string(text.substr(at, open - at)), -1});
    const std::string_view digits = text.substr(open + kOpen.size(), close - open - kOpen.size());
    int index = 0;
    for (char c : digits) index = index * 10 + (c - '0');
    pieces.push_back({"", index});
    at = close + kClose.size();
  }
  return pieces;
}

}  // namespace tovik::render
