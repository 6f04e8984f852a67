#pragma once

// The code editor on screen as the rest of the studio reaches it: its active document with the
// caret and the selection, its open tabs, and navigation by path, line and selection. Lines are
// counted from 1, columns from 0.

#include <optional>
#include <string>
#include <vector>

#include "agent_tools/studio/session_hub.h"
#include "base/async/future.h"

namespace tovik::agent_tools {

struct CodeCaret {
  int line = 1;
  int column = 0;
};

struct CodeSelectionSpan {
  int startLine = 1;
  int startColumn = 0;
  int endLine = 1;
  int endColumn = 0;
  std::string text;
};

struct ActiveCodeDocument {
  std::string path;
  std::string content;
  CodeCaret cursor;
  std::optional<CodeSelectionSpan> selection;
  // The analysis's findings on this document, one line each.
  std::vector<std::string> diagnostics;
};

// The active document's path and selection without its text: what is read after every edit.
struct ActiveCodeSpot {
  std::string path;
  std::optional<CodeSelectionSpan> selection;
};

struct CodeEditorReport {
  // None while no document with a path is active.
  std::optional<ActiveCodeDocument> activeFile;
  // The open tabs' paths, in tab order.
  std::vector<std::string> openFiles;
};

// What a navigation reached, or why it did not (`refusal` then holds the reason).
template <typename Reached>
struct CodeNavigation {
  std::optional<Reached> reached;
  std::string refusal;

  static CodeNavigation refused(std::string reason) { return {std::nullopt, std::move(reason)}; }
  static CodeNavigation to(Reached value) { return {std::move(value), {}}; }
};

struct OpenedTab {
  std::string path;
  int activeLine = 1;
};
struct ReachedPath {
  std::string path;
};
struct ReachedLine {
  int line = 1;
};
struct SelectedCode {
  std::string selectedText;
};

// A tab by its path (relative to the project or absolute) or else by its index.
struct TabChoice {
  std::optional<std::string> path;
  std::optional<int> index;
};

// Lines from 1; the columns default to the whole lines. A path other than the active document's
// opens that file first.
struct CodeSelectionRequest {
  std::optional<std::string> path;
  std::optional<int> startLine;
  std::optional<int> endLine;
  std::optional<int> startColumn;
  std::optional<int> endColumn;
};

class CodeEditorSession {
 public:
  virtual ~CodeEditorSession() = default;

  [[nodiscard]] virtual CodeEditorReport report() const = 0;
  // None while no document with a path is active.
  [[nodiscard]] virtual std::optional<ActiveCodeSpot> activeSpot() const = 0;
  // An empty path is refused.
  virtual base::Future<CodeNavigation<OpenedTab>> openTab(std::string path, std::optional<int> line) = 0;
  virtual base::Future<CodeNavigation<ReachedPath>> focusTab(TabChoice tab) = 0;
  // None: the active tab.
  virtual CodeNavigation<ReachedPath> closeTab(std::optional<std::string> path) = 0;
  virtual CodeNavigation<ReachedLine> moveToLine(int line) = 0;
  virtual base::Future<CodeNavigation<SelectedCode>> selectCode(CodeSelectionRequest request) = 0;
};

using CodeEditorSessionHub = SessionHub<CodeEditorSession>;
using CodeEditorSessionRegistration = SessionRegistration<CodeEditorSession>;

}  // namespace tovik::agent_tools
