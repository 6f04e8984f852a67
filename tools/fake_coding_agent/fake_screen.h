#pragma once

#include <string>
#include <vector>

namespace fake_agent {

// Bytes to the terminal, whole or in the given number of pieces (cut anywhere, also inside a
// character or an escape sequence).
void writeOut(const std::string& bytes, int pieces = 1);

std::string footerFor(const std::string& mode);
// The idle screen: answers above, the input box with its content, the footer.
std::string idleScreen(const std::vector<std::string>& answers, const std::string& input, const std::string& mode);
std::string spinnerRow(int seconds);
// A numbered menu with the mark on `cursor`.
std::string menuScreen(const std::string& title, const std::vector<std::string>& lines,
                       const std::vector<std::string>& options, int cursor, const std::string& footer);

// A menu without numbers: its title, then each option indented under it, the marked one with
// "❯", then the footer.
std::string plainMenuScreen(const std::string& title, const std::vector<std::string>& options, int cursor,
                            const std::string& footer);

}  // namespace fake_agent
