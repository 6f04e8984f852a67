/*
 * Builds the fake agent's screens as strings of text and escape sequences, and writes them to
 * standard output. The builders keep no state: a full screen clears the terminal and starts at the
 * top left, so each call replaces what was shown. Lines end in "\r\n" because the terminal is in
 * raw mode, where "\n" alone would not return to the first column.
 */
#include "tools/fake_coding_agent/fake_screen.h"

#include <unistd.h>

#include <cerrno>

namespace fake_agent {
namespace {

// Goes on after partial writes and signals; any other error drops the rest silently.
void writeAll(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(STDOUT_FILENO, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

}  // namespace

void writeOut(const std::string& bytes, int pieces) {
  if (pieces <= 1 || bytes.size() < 2) {
    writeAll(bytes.data(), bytes.size());
    return;
  }
  // Rounds down, so a remainder adds pieces: 10 bytes in 4 pieces give a step of 2 and 5 writes.
  // At least 1, or the loop would not advance.
  const std::size_t step = std::max<std::size_t>(1, bytes.size() / static_cast<std::size_t>(pieces));
  for (std::size_t at = 0; at < bytes.size(); at += step) {
    writeAll(bytes.data() + at, std::min(step, bytes.size() - at));
    // A pause between pieces so that they reach the reader as separate chunks.
    ::usleep(3000);
  }
}

std::string footerFor(const std::string& mode) {
  if (mode == "plan") return "  ⏸ plan mode on (shift+tab to cycle)";
  if (mode == "acceptEdits") return "  ⏵⏵ accept edits on (shift+tab to cycle)";
  if (mode == "manual") return "  ⏵⏵ manual mode on (shift+tab to cycle)";
  if (mode == "bypassPermissions") return "  ⏵⏵ bypass permissions on (shift+tab to cycle)";
  // Any mode not named above, "auto" included, gets this footer.
  return "  ⏵⏵ auto mode on (shift+tab to cycle) · ? for shortcuts";
}

std::string idleScreen(const std::vector<std::string>& answers, const std::string& input, const std::string& mode) {
  std::string screen = "\x1b[2J\x1b[H";
  for (const std::string& answer : answers) screen += "⏺ " + answer + "\r\n\r\n";
  screen += "────────────────────────────────────────────\r\n";
  // A pasted line break shows as a new row of the box.
  std::string shown;
  for (char c : input) shown += c == '\n' ? std::string("\r\n  ") : std::string(1, c);
  screen += "❯ " + shown + "\r\n";
  screen += "────────────────────────────────────────────\r\n";
  screen += footerFor(mode) + "\r\n";
  return screen;
}

std::string spinnerRow(int seconds) {
  // Erases the current row and returns to its start without a line break, so a later spinner row
  // overwrites this one.
  return "\x1b[2K\r✻ Thinking… (" + std::to_string(seconds) + "s · esc to interrupt)";
}

std::string menuScreen(const std::string& title, const std::vector<std::string>& lines,
                       const std::vector<std::string>& options, int cursor, const std::string& footer) {
  std::string screen = "\x1b[2J\x1b[H";
  // The footer's wording picks the layout: with "Enter to select" the menu is drawn without a box.
  if (footer.find("Enter to select") != std::string::npos) {
    // A question of a turn: a rule, the question and its numbered options, no box.
    screen += "────────────────────────────────────────────\r\n " + title + "\r\n\r\n";
    for (const std::string& line : lines) screen += " " + line + "\r\n";
    for (std::size_t i = 0; i < options.size(); ++i) {
      // `cursor` counts from 0 while the shown numbers count from 1. A cursor of -1 marks no row,
      // which the check-box menu uses.
      screen += std::string(static_cast<int>(i) == cursor ? " ❯ " : "   ") + std::to_string(i + 1) + ". " + options[i] +
                "\r\n";
    }
    return screen + "\r\n " + footer + "\r\n";
  }
  screen += "╭──────────────────────────────────────────╮\r\n";
  screen += "│ " + title + "\r\n";
  for (const std::string& line : lines) screen += "│ " + line + "\r\n";
  screen += "│\r\n";
  for (std::size_t i = 0; i < options.size(); ++i) {
    screen += std::string(static_cast<int>(i) == cursor ? "│ ❯ " : "│   ") + std::to_string(i + 1) + ". " +
              options[i] + "\r\n";
  }
  screen += "╰──────────────────────────────────────────╯\r\n";
  screen += "  " + footer + "\r\n";
  return screen;
}

std::string plainMenuScreen(const std::string& title, const std::vector<std::string>& options, int cursor,
                            const std::string& footer) {
  std::string screen = "\x1b[2J\x1b[H" + title + "\r\n\r\n";
  for (std::size_t i = 0; i < options.size(); ++i)
    screen += std::string(static_cast<int>(i) == cursor ? " ❯ " : "   ") + options[i] + "\r\n";
  return screen + "\r\n " + footer + "\r\n";
}

}  // namespace fake_agent
