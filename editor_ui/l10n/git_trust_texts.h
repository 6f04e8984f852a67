#pragma once

// What the studio says when a project's repository asks git to run commands of its own (filters,
// hooks, fsmonitor) and the person has not trusted the project, in the studio's language.

#include <string>

namespace tovik::editor_ui {

class EditorLocalizations;

// `commands` is one "setting = command" line each.
[[nodiscard]] std::string gitUntrustedRefusal(const EditorLocalizations& texts, const std::string& commands);
// A commit the engine was ending when it stopped: `recorded` after the repository was read again.
[[nodiscard]] std::string gitCommitAfterCrash(const EditorLocalizations& texts, bool recorded,
                                              const std::string& sha);

}  // namespace tovik::editor_ui
