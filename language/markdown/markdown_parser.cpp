/*
 * Parses a small Markdown dialect in two levels. The block level splits the source into lines and
 * tests each against the block kinds in a fixed order; the first match wins, and a line that
 * matches none joins the pending paragraph. Text inside headings, quotes, list items, table cells
 * and paragraphs then goes through the span level, a single left-to-right scan for code, links and
 * emphasis. Cheap character tests or a look at the first character come before the regular
 * expressions, and the compiled patterns are shared by all calls.
 */
#include "language/markdown/markdown_parser.h"

#include <charconv>

#include "base/regex/js_regex.h"
#include "base/text/utf8.h"
#include "language/values/tovik_text_reading.h"

namespace tovik::language {

std::string toString(const MdSpan& span) {
  std::string out = "MdSpan(\"" + span.text + "\"";
  if (span.bold) out += " b";
  if (span.italic) out += " i";
  if (span.code) out += " c";
  if (span.href) out += " →" + *span.href;
  return out + ")";
}

std::string toString(MdAlign align) {
  switch (align) {
    case MdAlign::start: return "MdAlign.start";
    case MdAlign::center: return "MdAlign.center";
    case MdAlign::end: return "MdAlign.end";
  }
  return "MdAlign.start";
}

namespace {

struct Patterns {
  base::JsRegex fence = base::JsRegex::compile("^\\s*```(\\w*)\\s*$");
  base::JsRegex rule = base::JsRegex::compile("^\\s*([-*_])(\\s*\\1){2,}\\s*$");
  base::JsRegex divider = base::JsRegex::compile("^\\s*\\|?\\s*:?-{1,}:?\\s*(\\|\\s*:?-{1,}:?\\s*)*\\|?\\s*$");
  base::JsRegex heading = base::JsRegex::compile("^(#{1,6})\\s+(.*)$");
  base::JsRegex quote = base::JsRegex::compile("^>\\s?(.*)$");
  base::JsRegex bullet = base::JsRegex::compile("^(\\s*)[-*+]\\s+(.*)$");
  base::JsRegex task = base::JsRegex::compile("^\\[([ xX])\\]\\s+(.*)$");
  base::JsRegex numbered = base::JsRegex::compile("^(\\s*)(\\d+)[.)]\\s+(.*)$");
};

// Compiled on the first call and then reused, since compiling for every parse would cost far more
// than matching.
const Patterns& patterns() {
  static const Patterns instance;
  return instance;
}

// Cheap tests that every line matching a pattern passes; they spare most lines the regex.
bool mayBeFence(std::string_view line) { return line.find("```") != std::string_view::npos; }
// Whether the first character after leading white space is one of `set`; a non-ASCII lead
// may be Unicode white space, so it always passes.
bool leadIsOneOf(std::string_view line, std::string_view set) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\v' || line[i] == '\f' || line[i] == '\r'))
    ++i;
  if (i >= line.size()) return false;
  if (static_cast<unsigned char>(line[i]) >= 0x80) return true;
  return set.find(line[i]) != std::string_view::npos;
}
bool mayBeRule(std::string_view line) { return leadIsOneOf(line, "-*_"); }
bool mayBeDivider(std::string_view line) { return line.find('-') != std::string_view::npos; }
bool mayBeBullet(std::string_view line) { return leadIsOneOf(line, "-*+"); }
bool mayBeNumbered(std::string_view line) { return leadIsOneOf(line, "0123456789"); }

// A line that exceeds the regex engine's limit counts as no match, so it falls through to the
// later block kinds and at worst becomes paragraph text instead of failing the whole parse.
std::optional<base::JsMatch> matchLine(const base::JsRegex& regex, std::string_view line) {
  try {
    return regex.exec(line);
  } catch (const base::JsRegexLimitError&) {
    return std::nullopt;
  }
}

std::string group(const base::JsMatch& match, std::size_t n) { return match.group(n).value_or(""); }

// Whitespace count divided by two; the indentation group is whitespace only.
int indentOf(const std::string& whitespace) {
  std::size_t count = 0;
  std::size_t offset = 0;
  while (offset < whitespace.size()) {
    unsigned char c = static_cast<unsigned char>(whitespace[offset]);
    // The lead byte gives the length of the UTF-8 sequence, so white space beyond ASCII counts
    // once, not once per byte. Three spaces give level 1, four give level 2; a tab counts as one
    // character.
    offset += c < 0x80 ? 1 : (c < 0xE0 ? 2 : (c < 0xF0 ? 3 : 4));
    ++count;
  }
  return static_cast<int>(count / 2);
}

// Splits a table row at its unescaped pipes and trims the cells. "| a | b\| c |" first gives "",
// "a", "b| c", ""; dropping the empty ends leaves "a" and "b| c". The result has at least one
// cell, even for an empty line.
std::vector<std::string> splitCells(std::string_view line) {
  std::vector<std::string> cells;
  std::string current;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    // Only a backslash right before a pipe is consumed; any other backslash stays in the cell.
    if (c == '\\' && i + 1 < line.size() && line[i + 1] == '|') {
      current += '|';
      ++i;
    } else if (c == '|') {
      cells.emplace_back(tovikTrim(current));
      current.clear();
    } else {
      current += c;
    }
  }
  cells.emplace_back(tovikTrim(current));
  // The outer pipes of a row leave an empty cell at each end. At most one is dropped per side, so
  // a cell left empty on purpose next to it survives.
  if (cells.size() > 1 && cells.front().empty()) cells.erase(cells.begin());
  if (cells.size() > 1 && cells.back().empty()) cells.pop_back();
  return cells;
}

// Reads the colons of a divider cell: ":-:" is center, "-:" is end, and ":-" or "-" is start.
MdAlign alignOf(std::string_view cell) {
  std::string_view t = tovikTrim(cell);
  bool starts = !t.empty() && t.front() == ':';
  bool ends = !t.empty() && t.back() == ':';
  if (starts && ends) return MdAlign::center;
  if (ends) return MdAlign::end;
  return MdAlign::start;
}

// Matches "^\[([^\]]*)\]\(([^)\s]*)\)" at a position. Brackets that share their closing "]"
// share the answer, so a run of "[" stays linear.
class LinkFinder {
 public:
  struct Link {
    std::size_t close;  // the "]"
    std::size_t end;    // just after the ")"
  };

  // Without "](" anywhere no link can exist, so one search up front spares the work at every
  // bracket. The finder keeps a view, so the text must outlive it.
  explicit LinkFinder(std::string_view text) : text_(text), possible_(text.find("](") != std::string_view::npos) {}

  // Positions only grow between calls, so the last "]" and the last stop are reused.
  std::optional<Link> at(std::size_t open) {
    if (!possible_) return std::nullopt;
    // The search is repeated only once the scan has passed the remembered bracket. A failed search
    // leaves npos, which is greater than any position, so it isn't run again.
    if (!closeKnown_ || close_ <= open) {
      close_ = text_.find(']', open + 1);
      closeKnown_ = true;
    }
    if (close_ == std::string_view::npos || close_ + 1 >= text_.size() || text_[close_ + 1] != '(')
      return std::nullopt;
    std::size_t from = close_ + 2;
    // The stop is the first ")" or white space from the target's start, or the end of the text.
    // One found earlier is still right as long as it doesn't lie before the new start.
    if (!stopKnown_ || stop_ < from) {
      std::size_t k = from;
      while (k < text_.size() && text_[k] != ')') {
        std::size_t next = k;
        // Decoded as a whole code point because white space may take several bytes; the copy in
        // next leaves k on the stop itself.
        if (tovikIsWhitespace(base::decodeCodePoint(text_, next))) break;
        k = next;
      }
      stop_ = k;
      stopKnown_ = true;
    }
    // Stopping at white space or at the end means there is no link, so "[a](b c)" stays literal
    // text.
    if (stop_ >= text_.size() || text_[stop_] != ')') return std::nullopt;
    return Link{close_, stop_ + 1};
  }

 private:
  std::string_view text_;
  bool possible_;
  bool closeKnown_ = false;
  std::size_t close_ = 0;
  bool stopKnown_ = false;
  std::size_t stop_ = 0;
};

}  // namespace

// Scans once, gathering plain text in a buffer that is emitted whenever the style changes or a
// code span or link begins. Markers toggle the style and are dropped from the text; "a **b** c"
// gives "a ", bold "b" and " c".
MdSpans parseMarkdownSpans(std::string_view text) {
  LinkFinder links(text);
  MdSpans spans;
  std::string buffer;
  bool bold = false, italic = false;
  auto emit = [&] {
    if (buffer.empty()) return;
    spans.push_back(MdSpan{std::move(buffer), bold, italic, false, std::nullopt});
    // A moved-from string has an unspecified value, so it must be cleared before it collects the
    // next run.
    buffer.clear();
  };
  std::size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '`') {
      // Code is tested first and jumps past its closing backtick, so stars and brackets inside it
      // stay literal. With no closing backtick, control falls through and the backtick is kept as
      // text.
      std::size_t close = text.find('`', i + 1);
      if (close != std::string_view::npos) {
        emit();
        // Code carries no emphasis even inside bold text, yet the flags are left alone, so the
        // style resumes after it.
        spans.push_back(MdSpan{std::string(text.substr(i + 1, close - i - 1)), false, false, true, std::nullopt});
        i = close + 1;
        continue;
      }
    } else if (c == '[') {
      if (auto link = links.at(i)) {
        emit();
        // In "[a](b)" the "]" is at 2 and the end at 6: the label is one character from 1, and the
        // target is 6 - 2 - 3 = 1 character from 4. The label isn't parsed for markers but takes
        // on the current style.
        spans.push_back(MdSpan{std::string(text.substr(i + 1, link->close - i - 1)), bold, italic, false,
                               std::string(text.substr(link->close + 2, link->end - link->close - 3))});
        i = link->end;
        continue;
      }
    } else if (c == '*' && i + 1 < text.size() && text[i + 1] == '*') {
      // The pair must be tested before the single star, or "**" would toggle italic twice and
      // never reach bold.
      emit();
      bold = !bold;
      i += 2;
      continue;
    }
    if (c == '*' || (c == '_' && !(i + 1 < text.size() && text[i + 1] == '_'))) {
      emit();
      italic = !italic;
      ++i;
      continue;
    }
    buffer += c;
    ++i;
  }
  emit();
  return spans;
}

std::vector<MdBlock> parseMarkdown(std::string_view source) {
  std::vector<std::string_view> lines;
  std::string normalized;
  // Copies the source only when it holds "\r\n", and drops just the "\r" of those pairs. The lines
  // below are views into this copy, so it must stay unchanged until the parse is done.
  if (source.find("\r\n") != std::string_view::npos) {
    normalized.reserve(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
      if (source[i] == '\r' && i + 1 < source.size() && source[i + 1] == '\n') continue;
      normalized += source[i];
    }
    source = normalized;
  }
  for (std::size_t start = 0;;) {
    std::size_t end = source.find('\n', start);
    lines.push_back(source.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }

  const Patterns& p = patterns();
  std::vector<MdBlock> blocks;
  std::vector<std::string_view> paragraph;
  // Ends the pending paragraph, if there is one. Every other block calls this before adding
  // itself; otherwise the paragraph would come out after the block that follows it.
  auto flush = [&] {
    if (paragraph.empty()) return;
    std::string joined;
    for (std::size_t i = 0; i < paragraph.size(); ++i) {
      if (i) joined += ' ';
      joined += paragraph[i];
    }
    paragraph.clear();
    blocks.emplace_back(MdParagraph{parseMarkdownSpans(tovikTrim(joined))});
  };

  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    // Fences come before all other kinds, so their content is taken as it stands, blank lines
    // included.
    if (mayBeFence(line)) {
      if (auto fence = matchLine(p.fence, line)) {
        flush();
        std::string language = group(*fence, 1);
        std::string code;
        std::size_t j = i + 1;
        bool first = true;
        for (; j < lines.size(); ++j) {
          // Any line matching the fence pattern closes the block, even one with a language word.
          // Without such a line the code runs to the end of the source.
          if (mayBeFence(lines[j]) && matchLine(p.fence, lines[j])) break;
          // The flag, not an empty code string, marks the first line: content that starts with a
          // blank line must keep its newline.
          if (!first) code += '\n';
          first = false;
          code += lines[j];
        }
        blocks.emplace_back(MdCodeBlock{std::move(code),
                                        language.empty() ? std::nullopt : std::optional<std::string>(language)});
        i = j;  // the closing fence is consumed
        continue;
      }
    }
    std::string_view trimmed = tovikTrim(line);
    if (trimmed.empty()) {
      flush();
      continue;
    }
    // Must precede the bullet test, since "- - -" would match that too.
    if (mayBeRule(line) && matchLine(p.rule, line)) {
      flush();
      blocks.emplace_back(MdRule{});
      continue;
    }
    // A table needs a pipe in this line and a divider in the next one. As the test precedes
    // headings, quotes and lists, "# a | b" above "---" is a table header.
    if (line.find('|') != std::string_view::npos && i + 1 < lines.size() && mayBeDivider(lines[i + 1]) &&
        matchLine(p.divider, lines[i + 1])) {
      MdTable table;
      std::vector<std::string> header = splitCells(line);
      std::vector<std::string> divider = splitCells(lines[i + 1]);
      for (const auto& cell : header) table.header.push_back(parseMarkdownSpans(cell));
      // The header sets the number of columns. Columns the divider doesn't cover align to the
      // start, and surplus divider cells are ignored.
      for (std::size_t k = 0; k < header.size(); ++k)
        table.aligns.push_back(k < divider.size() ? alignOf(divider[k]) : MdAlign::start);
      std::size_t j = i + 2;
      for (; j < lines.size() && lines[j].find('|') != std::string_view::npos; ++j) {
        std::vector<std::string> cells = splitCells(lines[j]);
        // Brings every row to the header's width: missing cells become empty and extra ones are
        // cut off.
        cells.resize(header.size());
        std::vector<MdSpans> row;
        for (const auto& cell : cells) row.push_back(parseMarkdownSpans(cell));
        table.rows.push_back(std::move(row));
      }
      flush();
      blocks.emplace_back(std::move(table));
      i = j - 1;  // the line that ended the table is examined afresh
      continue;
    }
    // Reading the first character is valid here because blank lines were handled above. The
    // pattern wants white space after the marks, so "#tag" goes on to the paragraph.
    if (line.front() == '#') {
      if (auto heading = matchLine(p.heading, line)) {
        flush();
        blocks.emplace_back(MdHeading{static_cast<int>(group(*heading, 1).size()),
                                      parseMarkdownSpans(group(*heading, 2))});
        continue;
      }
    }
    if (line.front() == '>') {
      if (auto quote = matchLine(p.quote, line)) {
        flush();
        // Each quoted line makes a block of its own; neighbouring ones aren't joined.
        blocks.emplace_back(MdQuote{parseMarkdownSpans(group(*quote, 1))});
        continue;
      }
    }
    if (mayBeBullet(line)) {
      if (auto bullet = matchLine(p.bullet, line)) {
        flush();
        MdListItem item;
        item.indent = indentOf(group(*bullet, 1));
        std::string content = group(*bullet, 2);
        std::optional<base::JsMatch> task;
        // The box is looked for in the bullet's content, so "- [x] milk" gives checked = true and
        // the text "milk", while "- [ ] milk" gives false. Without a box, checked keeps its
        // initial value.
        if (!content.empty() && content.front() == '[') task = matchLine(p.task, content);
        if (task) {
          std::string box = group(*task, 1);
          item.checked = box == "x" || box == "X";
          item.spans = parseMarkdownSpans(group(*task, 2));
        } else {
          item.spans = parseMarkdownSpans(content);
        }
        blocks.emplace_back(std::move(item));
        continue;
      }
    }
    if (mayBeNumbered(line)) {
      if (auto numbered = matchLine(p.numbered, line)) {
        flush();
        MdListItem item;
        item.indent = indentOf(group(*numbered, 1));
        std::string digits = group(*numbered, 2);
        std::int64_t number = 1;
        auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // Digits that don't fit 64 bits make from_chars report an error, and the item is numbered
        // 1.
        if (result.ec != std::errc()) number = 1;
        item.number = number;
        item.spans = parseMarkdownSpans(group(*numbered, 3));
        blocks.emplace_back(std::move(item));
        continue;
      }
    }
    // The trimmed line waits here until a blank line, another block or the end, so "a" and "  b"
    // on successive lines become the single paragraph "a b".
    paragraph.push_back(trimmed);
  }
  // A paragraph that runs to the last line has nothing after it to end it, so it is closed here.
  flush();
  return blocks;
}

}  // namespace tovik::language
