#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "quillon/foundation/change_notifier.h"

namespace tovik::editor {

// A colour as the program chose it: the terminal's default, a palette index or a true colour.
struct TerminalColor {
  enum class Kind { terminalDefault, indexed, rgb };
  Kind kind = Kind::terminalDefault;
  int index = 0;
  std::uint32_t argb = 0;
  bool operator==(const TerminalColor&) const = default;
};

// One character cell of the screen.
struct TerminalCell {
  std::string text;  // UTF-8; empty for a blank or the second half of a wide character
  int width = 1;
  TerminalColor foreground;
  TerminalColor background;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool reverse = false;
  bool operator==(const TerminalCell&) const = default;
};

struct TerminalCursor {
  int row = 0;
  int column = 0;
  bool visible = true;
};

enum class TerminalKey { enter, tab, backspace, escape, up, down, left, right };

// The terminal object of a session: an xterm-compatible screen fed with what the program writes,
// and an output callback that carries typed keys, mouse reports and the terminal's own answers to
// the program. Listeners hear every change of the screen.
class TerminalEmulator : public quillon::ChangeNotifier {
 public:
  // `scrollbackLines`: how many lines that scroll off the top are kept, oldest dropped first.
  explicit TerminalEmulator(int rows = 24, int columns = 80, int scrollbackLines = 0);
  ~TerminalEmulator() override;
  TerminalEmulator(const TerminalEmulator&) = delete;
  TerminalEmulator& operator=(const TerminalEmulator&) = delete;

  // Writes to the program (a pseudo-terminal's input, say).
  std::function<void(const std::string&)> onOutput;

  // What the program wrote, onto the screen.
  void write(std::string_view programOutput);
  // Sends bytes to the program through `onOutput`.
  void sendToProgram(const std::string& bytes) const;
  void typeText(std::string_view text);
  void pressKey(TerminalKey key);
  void resize(int rows, int columns);

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  [[nodiscard]] TerminalCell cellAt(int row, int column) const;
  // The row's characters without trailing blanks.
  [[nodiscard]] std::string lineText(int row) const;
  [[nodiscard]] TerminalCursor cursor() const { return cursor_; }
  // The lines that scrolled off the top, oldest first, without trailing blanks.
  [[nodiscard]] int scrollbackLineCount() const;
  [[nodiscard]] std::string scrollbackLine(int index) const;

 private:
  struct Native;
  std::unique_ptr<Native> native_;
  int rows_;
  int columns_;
  TerminalCursor cursor_;
  friend struct TerminalEmulatorCallbacks;
};

}  // namespace tovik::editor
