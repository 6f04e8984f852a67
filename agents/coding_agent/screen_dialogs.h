#pragma once

#include <optional>
#include <string>
#include <vector>

#include "agents/coding_agent/startup_dialogs.h"

namespace tovik::agents {

// A boxed dialog of the agent: rows starting with "│" between a "╭" top and a "╰" bottom
// edge, with numbered options. The agent asks for rights this way (trusting a folder, using
// a project's MCP server, running without permission checks) at any time of a session.
struct BoxedDialog {
  // The first text row of the box, and the text rows between it and the options.
  std::string title;
  std::vector<std::string> details;
  std::vector<std::string> options;
  // The option the selection mark stands on; -1 when no row shows the mark.
  int cursor = -1;

  bool operator==(const BoxedDialog&) const = default;
  // What tells one dialog from the next: its title and options.
  std::string key() const;
  std::optional<ClaudeStartupDialog> kind() const;
  // The name of the MCP server a dialog about one names ("…: tovik-editor"); empty otherwise.
  std::string mcpServerName() const;
  // The card's question: what the dialog asks, in its own words, naming the MCP server.
  std::string cardQuestion() const;
};

// The agent's own dialog: the lowest box on screen, drawn in place of the input box (no input
// box below it); nullopt otherwise.
std::optional<BoxedDialog> extractBoxedDialog(const std::vector<std::string>& lines);

// A dialog the agent shows: its boxed one, never a phrase alone.
bool dialogOnScreen(const std::vector<std::string>& lines);

// The input box is on screen with no menu or dialog over it: the one place keys may be typed.
bool inputBoxReady(const std::vector<std::string>& lines);

// The keys that move the dialog's mark to the option with this label and press Enter, worked
// out from the dialog as read; nullopt when it offers no such row or shows no mark.
std::optional<KeyBytes> dialogKeysFor(const BoxedDialog& dialog, const std::string& label);

}  // namespace tovik::agents
