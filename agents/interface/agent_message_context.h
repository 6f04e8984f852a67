#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "agents/interface/attachment_ref.h"

namespace tovik::agents {

// What the user works on outside the code editor (a brand kit being edited, say).
struct WorkspaceContext {
  std::string kind;
  std::string title;
  std::vector<std::string> lines;

  // The kind does not count.
  bool isEmpty() const { return title.empty() && lines.empty(); }
};

struct PreviewSelectionContext {
  std::string name = "element";
  std::optional<std::string> file;
  std::optional<std::int64_t> line;
  std::optional<std::int64_t> column;
};

struct CodeSelectionContext {
  std::string path;
  std::int64_t startLine = 0;
  std::int64_t endLine = 0;
  std::optional<std::string> text;
};

struct PreviewSourceContext {
  std::optional<std::string> source;
  std::optional<std::string> preset;
};

// The editor context sent with one user message; every part is optional.
struct AgentMessageContext {
  std::optional<std::string> locale;
  std::optional<WorkspaceContext> workspace;
  std::optional<PreviewSelectionContext> previewSelection;
  std::optional<CodeSelectionContext> codeSelection;
  std::optional<std::string> activeFilePath;
  std::optional<PreviewSourceContext> previewSource;
  std::optional<std::vector<std::string>> previewErrors;
  std::optional<std::vector<std::string>> diagnostics;
  std::optional<std::vector<AttachmentRef>> attachments;

  // Which parts `without` drops; the chat panel drops the chips the user dismissed.
  struct Dropped {
    bool activeFile = false;
    bool codeSelection = false;
    bool previewSelection = false;
    bool previewSource = false;
    bool workspace = false;
  };

  // Nothing the agent could use; the locale does not count.
  bool isEmpty() const;
  bool isNotEmpty() const { return !isEmpty(); }
  AgentMessageContext copyWith(std::optional<std::vector<AttachmentRef>> attachments) const;
  AgentMessageContext without(Dropped dropped) const;
};

}  // namespace tovik::agents
