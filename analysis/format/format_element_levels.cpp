#include "analysis/format/format_element_levels.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "base/text/utf8.h"
#include "language/elements/tovik_element.h"
#include "language/parser/tovik_element_parser.h"
#include "language/parser/tovik_parse_observer.h"

namespace tovik::analysis {

namespace {

// Turns the parser's code-point offsets into line numbers. Lines are announced in text order,
// so the cursor reads forwards; an offset behind it starts the count again from the top.
class FormatLineCursor {
 public:
  explicit FormatLineCursor(std::string_view text) : text_(text) {}

  std::size_t lineOf(std::int64_t codePointOffset) {
    if (codePointOffset < codePoint_) byte_ = codePoint_ = line_ = 0;
    while (codePoint_ < codePointOffset && byte_ < text_.size()) {
      const auto byte = static_cast<unsigned char>(text_[byte_]);
      ++codePoint_;
      if (byte < 0x80) {
        ++byte_;
        if (byte == '\n') ++line_;
        continue;
      }
      (void)base::decodeCodePoint(text_, byte_);
    }
    return line_;
  }

 private:
  std::string_view text_;
  std::size_t byte_ = 0;
  std::int64_t codePoint_ = 0;
  std::size_t line_ = 0;
};

// Every line's element as the parser announces it; a line that only adds parameters to an
// element announces that element again.
class FormatLevelObserver : public language::TovikParseObserver {
 public:
  explicit FormatLevelObserver(std::string_view text) : cursor_(text) {}

  void onElementParsed(language::TovikElement& element, std::int64_t start, std::int64_t end) override {
    (void)end;
    announced_.emplace_back(&element, cursor_.lineOf(start));
  }

  // Levels are read once the parse is over, as macro expansion may still move elements; an
  // element counts on the first line it was announced on.
  FormatElementLevels levels(std::size_t lineCount) {
    std::sort(announced_.begin(), announced_.end());
    FormatElementLevels levels(lineCount);
    const language::TovikElement* previous = nullptr;
    for (const auto& [element, line] : announced_) {
      if (element == previous) continue;
      previous = element;
      FormatLineLevels& at = levels[std::min(line, lineCount - 1)];
      const int level = element->level;
      if (at.lowest < 0) {
        at = {level, level};
      } else {
        at.lowest = std::min(at.lowest, level);
        at.highest = std::max(at.highest, level);
      }
    }
    return levels;
  }

 private:
  FormatLineCursor cursor_;
  std::vector<std::pair<language::TovikElement*, std::size_t>> announced_;
};

}  // namespace

FormatParse parseForFormat(std::string_view text) { return parseForFormat(text, language::kTovikMaxExpandedElements); }

FormatParse parseForFormat(std::string_view text, std::size_t expansionLimit) {
  FormatLevelObserver observer(text);
  FormatParse parsed;
  parsed.tree = language::TovikElementParser::fromStringWithin(expansionLimit, text, &observer);
  parsed.levels = observer.levels(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  return parsed;
}

}  // namespace tovik::analysis
