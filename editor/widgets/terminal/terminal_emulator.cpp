/*
 * Wraps libvterm as a screen that takes program output in and sends key presses out as bytes.
 * Output goes through write, which updates the library's screen and then notifies listeners; keys
 * go through the library's keyboard encoder and come back by a callback to onOutput. Cursor,
 * scrollback and replies also arrive by callbacks that get the emulator as their user pointer.
 * Cells are read from the library on demand and converted to the emulator's own types.
 */
#include "editor/widgets/terminal/terminal_emulator.h"

#include <vterm.h>

#include <algorithm>

namespace tovik::editor {
namespace {

// The size of the code picks one to four bytes, with six bits in each byte after the first. U+20AC
// takes three: E2, 82, AC.
void terminalAppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

TerminalColor terminalColorOf(const VTermColor& color) {
  // Tested first, because a default colour also carries a concrete value and would otherwise be
  // reported as the program's own choice.
  if (VTERM_COLOR_IS_DEFAULT_FG(&color) || VTERM_COLOR_IS_DEFAULT_BG(&color)) return {};
  if (VTERM_COLOR_IS_INDEXED(&color)) return {TerminalColor::Kind::indexed, color.indexed.idx, 0};
  const std::uint32_t argb = 0xFF000000u | (std::uint32_t(color.rgb.red) << 16) | (std::uint32_t(color.rgb.green) << 8) |
                             std::uint32_t(color.rgb.blue);
  return {TerminalColor::Kind::rgb, 0, argb};
}

// Decodes UTF-8 one code point at a time; a broken sequence gives U+FFFD for its first byte.
std::uint32_t terminalNextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  // The high bits of the first byte give the length; 0 marks a byte that cannot start a sequence,
  // such as a stray continuation byte.
  int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
    ++at;
    return 0xFFFD;
  }
  // The mask strips the length bits: 0x1F for two bytes, 0x0F for three, 0x07 for four. C3 A9
  // gives 3, then 3 << 6 | 0x29, which is 0xE9.
  std::uint32_t code = length == 1 ? byte : byte & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) {
      // Steps over one byte only, so the byte that broke the sequence is read again as a possible
      // start.
      ++at;
      return 0xFFFD;
    }
    code = (code << 6) | (next & 0x3F);
  }
  at += static_cast<std::size_t>(length);
  return code;
}

}  // namespace

struct TerminalEmulator::Native {
  VTerm* vt = nullptr;
  VTermScreen* screen = nullptr;
  // The library keeps a pointer to this table and does not copy it, so it must live as long as the
  // screen.
  VTermScreenCallbacks callbacks{};
  std::deque<std::string> scrollback;
  std::size_t scrollbackLimit = 0;
  ~Native() {
    // Frees the screen as well. It runs before the members are destroyed, so the callback table
    // still exists at that point.
    if (vt) vterm_free(vt);
  }
};

struct TerminalEmulatorCallbacks {
  static void output(const char* bytes, size_t length, void* user) {
    static_cast<TerminalEmulator*>(user)->sendToProgram(std::string(bytes, length));
  }
  static int moveCursor(VTermPos position, VTermPos, int visible, void* user) {
    auto* self = static_cast<TerminalEmulator*>(user);
    self->cursor_ = {position.row, position.col, visible != 0};
    return 1;
  }
  static int pushLine(int columns, const VTermScreenCell* cells, void* user) {
    auto* self = static_cast<TerminalEmulator*>(user);
    TerminalEmulator::Native& native = *self->native_;
    // With a limit of zero no history is kept, and returning 0 tells the library the line was not
    // taken.
    if (native.scrollbackLimit == 0) return 0;
    std::string line;
    for (int column = 0; column < columns; ++column)
      for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cells[column].chars[i]; ++i)
        terminalAppendUtf8(line, cells[column].chars[i]);
    // For a line of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line
    // is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    native.scrollback.push_back(std::move(line));
    // One line comes in per call, so dropping one is enough: at a limit of 3, the fourth line
    // pushes out the first.
    if (native.scrollback.size() > native.scrollbackLimit) native.scrollback.pop_front();
    return 1;
  }
  static int setProperty(VTermProp property, VTermValue* value, void* user) {
    // Programs can hide or show the cursor without moving it, so visibility is also updated here.
    if (property == VTERM_PROP_CURSORVISIBLE) static_cast<TerminalEmulator*>(user)->cursor_.visible = value->boolean != 0;
    return 1;
  }
};

TerminalEmulator::TerminalEmulator(int rows, int columns, int scrollbackLines)
    : native_(std::make_unique<Native>()), rows_(std::max(rows, 1)), columns_(std::max(columns, 1)) {
  native_->scrollbackLimit = static_cast<std::size_t>(std::max(scrollbackLines, 0));
  native_->vt = vterm_new(rows_, columns_);
  vterm_set_utf8(native_->vt, 1);
  vterm_output_set_callback(native_->vt, &TerminalEmulatorCallbacks::output, this);
  native_->screen = vterm_obtain_screen(native_->vt);
  native_->callbacks.movecursor = &TerminalEmulatorCallbacks::moveCursor;
  native_->callbacks.settermprop = &TerminalEmulatorCallbacks::setProperty;
  native_->callbacks.sb_pushline = &TerminalEmulatorCallbacks::pushLine;
  vterm_screen_set_callbacks(native_->screen, &native_->callbacks, this);
  vterm_screen_enable_altscreen(native_->screen, 1);
  // The screen must be reset before use. This comes after the callbacks are set, so what the reset
  // reports reaches them.
  vterm_screen_reset(native_->screen, 1);
}

// Defined here because unique_ptr needs the complete Native type to delete it.
TerminalEmulator::~TerminalEmulator() = default;

void TerminalEmulator::write(std::string_view programOutput) {
  if (programOutput.empty()) return;
  // Queries in the output are answered during this call, so onOutput can run before write returns
  // and before listeners are told.
  vterm_input_write(native_->vt, programOutput.data(), programOutput.size());
  vterm_screen_flush_damage(native_->screen);
  notifyListeners();
}

void TerminalEmulator::sendToProgram(const std::string& bytes) const {
  if (onOutput && !bytes.empty()) onOutput(bytes);
}

// Only sends keys; the screen changes when the program echoes them through write. Line breaks
// become the Enter key, so the library picks the bytes for it.
void TerminalEmulator::typeText(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::uint32_t code = terminalNextCodePoint(text, at);
    if (code == '\n' || code == '\r') {
      vterm_keyboard_key(native_->vt, VTERM_KEY_ENTER, VTERM_MOD_NONE);
    } else {
      vterm_keyboard_unichar(native_->vt, code, VTERM_MOD_NONE);
    }
  }
}

void TerminalEmulator::pressKey(TerminalKey key) {
  // Indexed by the enum's value, so the order must follow TerminalKey: up is 4 and picks
  // VTERM_KEY_UP. A new key needs an entry at the same position.
  static constexpr VTermKey keys[] = {VTERM_KEY_ENTER, VTERM_KEY_TAB, VTERM_KEY_BACKSPACE, VTERM_KEY_ESCAPE,
                                      VTERM_KEY_UP,    VTERM_KEY_DOWN, VTERM_KEY_LEFT,     VTERM_KEY_RIGHT};
  vterm_keyboard_key(native_->vt, keys[static_cast<int>(key)], VTERM_MOD_NONE);
}

void TerminalEmulator::resize(int rows, int columns) {
  // Clamped before the comparison, so asking for 0 rows on a one-row screen counts as no change.
  rows = std::max(rows, 1);
  columns = std::max(columns, 1);
  if (rows == rows_ && columns == columns_) return;
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(native_->vt, rows_, columns_);
  vterm_screen_flush_damage(native_->screen);
  notifyListeners();
}

int TerminalEmulator::scrollbackLineCount() const { return static_cast<int>(native_->scrollback.size()); }

std::string TerminalEmulator::scrollbackLine(int index) const {
  if (index < 0 || index >= scrollbackLineCount()) return {};
  return native_->scrollback[static_cast<std::size_t>(index)];
}

TerminalCell TerminalEmulator::cellAt(int row, int column) const {
  TerminalCell cell;
  // Outside the screen the result is a blank cell with default colours, not an error.
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return cell;
  VTermScreenCell native{};
  if (!vterm_screen_get_cell(native_->screen, VTermPos{row, column}, &native)) return cell;
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && native.chars[i] != 0; ++i) terminalAppendUtf8(cell.text, native.chars[i]);
  cell.width = native.width;
  cell.foreground = terminalColorOf(native.fg);
  cell.background = terminalColorOf(native.bg);
  cell.bold = native.attrs.bold != 0;
  cell.italic = native.attrs.italic != 0;
  cell.underline = native.attrs.underline != 0;
  cell.reverse = native.attrs.reverse != 0;
  return cell;
}

std::string TerminalEmulator::lineText(int row) const {
  std::string line;
  for (int column = 0; column < columns_; ++column) {
    const TerminalCell cell = cellAt(row, column);
    if (cell.width == 0) continue;
    // A blank cell becomes a space so that later text keeps its column; spaces at the end are then
    // cut off. A row outside the screen gives an empty string.
    line += cell.text.empty() ? " " : cell.text;
  }
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

}  // namespace tovik::editor
