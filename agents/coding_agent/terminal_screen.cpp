/*
 * Replays terminal output onto a fixed grid of UTF-16 units, so that the visible text can be read
 * back as lines. write feeds ordinary units to putUnit and sequences to handleEscape, which passes
 * cursor and erase commands to applyCsi and skips operating-system commands through skipCommand. A
 * sequence cut off at the end of one write waits in pending_ for the next, so output must arrive
 * in order. stripAnsi is separate: it removes sequences from a text without any grid or state.
 */
#include "agents/coding_agent/terminal_screen.h"

#include <algorithm>

#include "base/text/utf8.h"

namespace tovik::agents {
namespace {

constexpr char16_t kEscape = 27;
constexpr char16_t kCancel = 24;
constexpr char16_t kSubstitute = 26;
// Longer than any control sequence or operating-system command the agent draws with.
constexpr std::size_t kMostControlUnits = 256;
constexpr std::size_t kMostCommandUnits = 4096;

// Splits at ";" and keeps positions: "5;12" gives {5, 12} and ";7" gives {0, 7}. An empty or
// non-numeric part counts as 0, while an empty string gives no numbers at all.
std::vector<int> csiNumbers(const std::u16string& parameters) {
  std::vector<int> numbers;
  if (parameters.empty()) return numbers;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = parameters.find(u';', start);
    const std::u16string part = parameters.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
    int value = 0;
    bool digits = !part.empty();
    for (char16_t unit : part) {
      if (unit < u'0' || unit > u'9') {
        digits = false;
        break;
      }
      // Capping at every digit keeps the next multiplication, and later sums with a cursor
      // position, within int.
      value = std::min(value * 10 + (unit - u'0'), 1'000'000);
    }
    numbers.push_back(digits ? value : 0);
    if (end == std::u16string::npos) break;
    start = end + 1;
  }
  return numbers;
}

}  // namespace

TerminalScreen::TerminalScreen(int rows, int columns)
    : rows_(std::max(rows, 1)), columns_(std::max(columns, 1)) {
  reset();
}

void TerminalScreen::reset() {
  grid_.assign(static_cast<std::size_t>(rows_), std::u16string(static_cast<std::size_t>(columns_), u' '));
  cursorRow_ = 0;
  cursorColumn_ = 0;
  pending_.clear();
  pendingScanned_ = 0;
}

void TerminalScreen::resize(int rows, int columns) {
  rows = std::max(rows, 1);
  columns = std::max(columns, 1);
  // An unchanged size keeps the picture; any other size starts over blank and also drops a
  // half-received sequence.
  if (rows == rows_ && columns == columns_) return;
  rows_ = rows;
  columns_ = columns;
  reset();
}

std::vector<std::string> TerminalScreen::lines() const {
  std::vector<std::string> result;
  result.reserve(grid_.size());
  for (const std::u16string& row : grid_) {
    const std::size_t last = row.find_last_not_of(u' ');
    // Trailing blanks are cut, since a cell never written looks the same as a written space. A
    // blank row still gives an empty string, so indexes match screen rows.
    result.push_back(last == std::u16string::npos ? std::string() : base::fromUtf16(std::u16string_view(row).substr(0, last + 1)));
  }
  return result;
}

void TerminalScreen::write(std::string_view input) {
  // The text moves into a local string, so a reset in the middle of it can clear pending_ without
  // touching what is still to be read.
  std::u16string text = std::move(pending_);
  pending_.clear();
  const std::size_t resumeAt = pendingScanned_;
  pendingScanned_ = 0;
  text += base::toUtf16(input);
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == kEscape) {
      // Only a sequence at index 0 can be the one carried over, so only that one resumes at the
      // saved offset.
      const EscapeScan scan = handleEscape(text, at, at == 0 ? resumeAt : 0);
      if (!scan.complete) {
        pending_ = text.substr(at);
        // Stored relative to the escape character, because that character will be at index 0 in
        // the next write.
        pendingScanned_ = scan.next - at;
        return;
      }
      at = scan.next;
    } else {
      putUnit(text[at]);
      ++at;
    }
  }
}

void TerminalScreen::putUnit(char16_t unit) {
  switch (unit) {
    case 8:
      cursorColumn_ = std::max(cursorColumn_ - 1, 0);
      return;
    case 7:
      return;
    case 9:
      // Moves to the next multiple of 8: column 3 goes to 8, and column 8 to 16. The last column
      // is the limit.
      cursorColumn_ = std::min((cursorColumn_ / 8 + 1) * 8, columns_ - 1);
      return;
    case 10:
      newline();
      return;
    case 13:
      cursorColumn_ = 0;
      return;
    default:
      break;
  }
  if (unit < 32) return;
  if (cursorRow_ < 0 || cursorRow_ >= rows_) return;
  // Wrapping waits for the next drawn unit. After the last cell the column equals columns_, so a
  // carriage return or backspace arriving then still acts on the same row.
  if (cursorColumn_ >= columns_) {
    cursorColumn_ = 0;
    newline();
  }
  grid_[static_cast<std::size_t>(cursorRow_)][static_cast<std::size_t>(cursorColumn_)] = unit;
  ++cursorColumn_;
}

// Moves down without changing the column. Past the last row the top row is dropped and a blank one
// added, so the grid keeps exactly rows_ rows.
void TerminalScreen::newline() {
  ++cursorRow_;
  if (cursorRow_ >= rows_) {
    grid_.erase(grid_.begin());
    grid_.emplace_back(static_cast<std::size_t>(columns_), u' ');
    cursorRow_ = rows_ - 1;
  }
}

TerminalScreen::EscapeScan TerminalScreen::handleEscape(const std::u16string& text, std::size_t at,
                                                        std::size_t scanned) {
  const EscapeScan incomplete{false, text.size()};
  // A lone escape character does not yet tell which kind of sequence it starts, so it waits for
  // the next write.
  if (at + 1 >= text.size()) return {false, at};
  const char16_t kind = text[at + 1];
  if (kind == u'[') {
    std::u16string parameters;
    for (std::size_t i = at + 2; i < text.size(); ++i) {
      const char16_t unit = text[i];
      if (unit >= 32 && unit <= 63) {
        // A run of parameters past any real sequence's length is no sequence: what follows is drawn.
        if (i - at >= kMostControlUnits) return {true, i};
        // Dropping the "?" lets private sequences share the number parsing; "?25h" then reaches
        // applyCsi as 25 with final h, which does nothing there.
        if (unit != u'?') parameters += unit;
        continue;
      }
      applyCsi(unit, parameters);
      return {true, i + 1};
    }
    // This kind is scanned from its start again on the next write, because the parameters are
    // collected anew; the length limit keeps that short.
    return incomplete;
  }
  if (kind == u']') return skipCommand(text, at, scanned);
  if (kind == u'c') {
    reset();
    return {true, at + 2};
  }
  if (kind == u'(' || kind == u')' || kind == u'*' || kind == u'+') {
    // A character set selection has three units. Waiting for the third keeps the "B" of ESC ( B
    // from being drawn as text.
    if (at + 2 >= text.size()) return {false, at};
    return {true, at + 3};
  }
  // Other two-unit sequences are consumed without effect.
  return {true, at + 2};
}

// An operating-system command ends at BEL or ESC "\". Another ESC ends it and starts a sequence of
// its own, CAN and SUB cancel it, and one longer than any title or link is given up, so a command
// left open never swallows the rest of the output. A scan carried over resumes where it stopped.
TerminalScreen::EscapeScan TerminalScreen::skipCommand(const std::u16string& text, std::size_t at,
                                                       std::size_t scanned) {
  // The first two units are the introducer, so a scan never starts before at + 2.
  for (std::size_t i = std::max(at + 2, at + scanned); i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit == 7 || unit == kCancel || unit == kSubstitute) return {true, i + 1};
    if (unit == kEscape) {
      // Whether this escape ends the command depends on the unit after it, so the scan stops on
      // the escape itself and looks at it again in the next write.
      if (i + 1 >= text.size()) return {false, i};
      // With a backslash both units belong to the command; otherwise the position stays on the
      // escape, and write handles it as a new sequence.
      return {true, text[i + 1] == u'\\' ? i + 2 : i};
    }
    if (i - at >= kMostCommandUnits) return {true, i};
  }
  return {false, text.size()};
}

void TerminalScreen::applyCsi(char16_t finalByte, const std::u16string& parameters) {
  const std::vector<int> numbers = csiNumbers(parameters);
  // For movements a missing count and a count of 0 both mean 1.
  const int n = !numbers.empty() && numbers[0] != 0 ? numbers[0] : 1;
  const auto clampRow = [this](int row) { return std::clamp(row, 0, rows_ - 1); };
  const auto clampColumn = [this](int column) { return std::clamp(column, 0, columns_ - 1); };
  switch (finalByte) {
    case u'H':
    case u'f':
      // Positions count from 1 in the sequence and from 0 in the grid: "5;12" goes to row 4,
      // column 11. An explicit 0 becomes -1 and is clamped to 0.
      cursorRow_ = clampRow((numbers.empty() ? 1 : numbers[0]) - 1);
      cursorColumn_ = clampColumn((numbers.size() < 2 ? 1 : numbers[1]) - 1);
      break;
    case u'A':
      cursorRow_ = clampRow(cursorRow_ - n);
      break;
    case u'B':
      cursorRow_ = clampRow(cursorRow_ + n);
      break;
    case u'C':
      cursorColumn_ = clampColumn(cursorColumn_ + n);
      break;
    case u'D':
      cursorColumn_ = clampColumn(cursorColumn_ - n);
      break;
    case u'G':
      cursorColumn_ = clampColumn(n - 1);
      break;
    case u'd':
      cursorRow_ = clampRow(n - 1);
      break;
    case u'J':
      // The erase modes take the raw number instead of n, because 0 is a mode of its own and also
      // the default.
      eraseDisplay(numbers.empty() ? 0 : numbers[0]);
      break;
    case u'K':
      eraseLine(numbers.empty() ? 0 : numbers[0]);
      break;
    default:
      break;
  }
}

void TerminalScreen::blankRow(int row, int from, int to) {
  std::u16string& cells = grid_[static_cast<std::size_t>(row)];
  // The bounds are clamped here because a cursor waiting to wrap stands at columns_, which makes
  // eraseLine(1) pass columns_ + 1.
  for (int column = std::max(from, 0); column < std::min(to, columns_); ++column) {
    cells[static_cast<std::size_t>(column)] = u' ';
  }
}

void TerminalScreen::eraseLine(int mode) {
  if (cursorRow_ < 0 || cursorRow_ >= rows_) return;
  if (mode == 0) blankRow(cursorRow_, cursorColumn_, columns_);
  if (mode == 1) blankRow(cursorRow_, 0, cursorColumn_ + 1);
  if (mode == 2) blankRow(cursorRow_, 0, columns_);
}

// Modes 0 and 1 include the cursor's cell and leave the rest of the screen alone. The cursor stays
// where it is in every mode.
void TerminalScreen::eraseDisplay(int mode) {
  if (mode == 0) {
    eraseLine(0);
    for (int row = cursorRow_ + 1; row < rows_; ++row) blankRow(row, 0, columns_);
  } else if (mode == 1) {
    for (int row = 0; row < cursorRow_; ++row) blankRow(row, 0, columns_);
    eraseLine(1);
  } else if (mode == 2 || mode == 3) {
    for (int row = 0; row < rows_; ++row) blankRow(row, 0, columns_);
  }
}

std::string stripAnsi(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  while (at < text.size()) {
    const char c = text[at];
    // Carriage returns are dropped, so "\r\n" becomes "\n"; text redrawn over a line follows the
    // older text instead of replacing it.
    if (c == '\r') {
      ++at;
      continue;
    }
    if (c != '\x1b' || at + 1 >= text.size()) {
      out += c;
      ++at;
      continue;
    }
    const char kind = text[at + 1];
    if (kind == '[') {
      // Cursor forward with only digits becomes spaces; other sequences go.
      std::size_t i = at + 2;
      while (i < text.size() && isDigit(text[i])) ++i;
      if (i < text.size() && text[i] == 'C') {
        // The count is capped as it is read: any number of digits stays within the cap.
        constexpr std::size_t kMostSpaces = 10'000;
        // Without digits the count is 1, so ESC [ C gives one space, while ESC [ 3 C gives three.
        std::size_t count = i == at + 2 ? 1 : 0;
        for (std::size_t digit = at + 2; digit < i; ++digit)
          count = std::min(count * 10 + static_cast<std::size_t>(text[digit] - '0'), kMostSpaces);
        out.append(count, ' ');
        at = i + 1;
        continue;
      }
      // Scans again from the start, now in the standard order of parameter bytes, intermediate
      // bytes and one final byte. If no final byte follows, nothing is skipped here.
      i = at + 2;
      while (i < text.size() && text[i] >= 0x30 && text[i] <= 0x3F) ++i;
      while (i < text.size() && text[i] >= 0x20 && text[i] <= 0x2F) ++i;
      if (i < text.size() && text[i] >= 0x40 && text[i] <= 0x7E) {
        at = i + 1;
        continue;
      }
    } else if (kind == ']') {
      std::size_t i = at + 2;
      while (i < text.size() && text[i] != '\x07' && text[i] != '\x1b') ++i;
      if (i < text.size() && text[i] == '\x07') {
        at = i + 1;
        continue;
      }
      // The scan stopped at an escape or at the end of the text; only an escape followed by a
      // backslash closes the command here.
      if (i + 1 < text.size() && text[i + 1] == '\\') {
        at = i + 2;
        continue;
      }
    } else if ((kind == '(' || kind == ')') && at + 2 < text.size() &&
               std::string_view("AB012").find(text[at + 2]) != std::string_view::npos) {
      at += 3;
      continue;
    } else if (kind == '=' || kind == '>') {
      at += 2;
      continue;
    }
    // An escape that starts none of the forms above, or an unfinished one, is kept, and the
    // characters after it are read as ordinary text.
    out += c;
    ++at;
  }
  return out;
}

}  // namespace tovik::agents
