#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::agents {

// The coding agent's screen as text: a grid of UTF-16 code units with a cursor, fed decoded text.
// It understands cursor movement, erasing, wrapping and scrolling, and ignores colours and modes;
// it is what the screen readers look at, not a terminal to show.
class TerminalScreen {
 public:
  TerminalScreen() : TerminalScreen(50, 400) {}
  TerminalScreen(int rows, int columns);

  void write(std::string_view text);
  // Every row, trailing spaces removed.
  std::vector<std::string> lines() const;
  void reset();
  // A new size starts from a blank grid; the same size keeps everything.
  void resize(int rows, int columns);

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }

 private:
  void putUnit(char16_t unit);
  void newline();
  struct EscapeScan {
    // False when the text ends inside the sequence.
    bool complete;
    // Where drawing goes on; for an incomplete sequence, how far it was scanned.
    std::size_t next;
  };
  // `scanned`: units of the escape at `at` already known not to end it.
  EscapeScan handleEscape(const std::u16string& text, std::size_t at, std::size_t scanned);
  EscapeScan skipCommand(const std::u16string& text, std::size_t at, std::size_t scanned);
  void applyCsi(char16_t finalByte, const std::u16string& parameters);
  void eraseLine(int mode);
  void eraseDisplay(int mode);
  void blankRow(int row, int from, int to);

  int rows_;
  int columns_;
  std::vector<std::u16string> grid_;
  int cursorRow_ = 0;
  int cursorColumn_ = 0;
  // An escape cut off at the end of the last write, bounded by the longest sequence kept.
  std::u16string pending_;
  std::size_t pendingScanned_ = 0;
};

// `text` without escape sequences and carriage returns; a cursor-forward becomes spaces.
std::string stripAnsi(std::string_view text);

}  // namespace tovik::agents
