#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tovik::agents {

// Pure readers of the coding agent's screen lines (TerminalScreen::lines): whether it works, its
// status line, permission mode, input box and newest answer.
using ScreenLines = std::vector<std::string>;

bool screenIsWorking(const ScreenLines& lines);
// The input box's content; nullopt when no "❯" box is on screen.
std::optional<std::string> extractInputLine(const ScreenLines& lines);
std::optional<std::string> extractStatus(const ScreenLines& lines);
std::optional<std::string> extractPermissionMode(const ScreenLines& lines);
bool isSubmitPrompt(const ScreenLines& lines);
bool modeUnavailableForModel(const ScreenLines& lines);
std::optional<std::string> extractAssistantText(const ScreenLines& lines);

// Row predicates the readers share.
bool isStatusRow(const std::string& text);
bool isChromeRow(const std::string& text);
bool isToolProgressRow(const std::string& text);

}  // namespace tovik::agents
