#pragma once

// The functions through which tools reach the editor. The component that binds a handler owns
// it and clears the slot when it goes; a tool reads its slot when it runs, so an empty slot
// gives that tool's "not available" answer at its next call.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "agent_tools/mcp/diagnostic_row.h"
#include "agents/knowledge/knowledge_records.h"
#include "base/async/future.h"
#include "base/json/json_fwd.h"

namespace tovik::agents {
struct AskQuestion;
}

namespace tovik::agent_tools {

// An operation and its arguments in, a map out (or nothing when no editor or project answered).
using ToolOperationHandler =
    std::function<base::Future<std::optional<base::Json>>(const std::string& op, const base::Json& args)>;
using ToolQueryHandler = std::function<base::Future<std::optional<base::Json>>()>;
// Named arguments in, a map out (or nothing when the preview did not answer).
using ToolArgumentsHandler = std::function<base::Future<std::optional<base::Json>>(const base::Json& args)>;
// The studio's findings in its order; nothing when no project is open.
using DiagnosticRowsHandler = std::function<base::Future<std::optional<std::vector<DiagnosticRow>>>()>;
// Shows the questions to the person; true when they were shown.
using AskUserHandler = std::function<bool(const std::vector<agents::AskQuestion>& questions)>;
// PNG bytes at a pixel ratio (none: the capturer's default), or nothing.
using PictureHandler =
    std::function<base::Future<std::optional<std::vector<std::uint8_t>>>(std::optional<double> pixelRatio)>;
// A documentation question and how far the answer may reason beyond the documents; nothing when
// no documentation service answers.
using KnowledgeHandler = std::function<base::Future<std::optional<agents::KnowledgeOutcome>>(
    const std::string& question, agents::KnowledgeMode mode)>;

struct ToolHandlerSlots {
  ToolOperationHandler projectControlHandler;
  ToolOperationHandler gitControlHandler;
  ToolOperationHandler brandKitControlHandler;
  ToolQueryHandler tokensHandler;
  AskUserHandler askUserHandler;

  // The live views: the studio's diagnostics, the preview panel and the code editor.
  KnowledgeHandler knowledgeHandler;
  DiagnosticRowsHandler diagnosticsHandler;
  ToolArgumentsHandler diagnosticsFixHandler;
  ToolArgumentsHandler diagnosticsIgnoreHandler;
  PictureHandler screenshotPreviewHandler;
  // {"width": whole number or none} in; {"png": bytes as a list, "width"} or {"error"} out.
  ToolArgumentsHandler screenshotPreviewFullPageHandler;
  PictureHandler screenshotEditorHandler;
  // {"count", "nodes"} or {"error"} out; the first may come already written as JSON text.
  ToolQueryHandler runtimeLensHandler;
  // {"id"} in.
  ToolArgumentsHandler highlightElementHandler;
  ToolQueryHandler clearHighlightHandler;
  std::function<void(bool enabled)> enterSelectModeHandler;
  ToolQueryHandler inspectStateHandler;
  // {"kind", "target", "value"} in.
  ToolArgumentsHandler setStateHandler;
  // {"path", "key", "value"} in.
  ToolArgumentsHandler setDataHandler;
  // {"action", "collection", "records"} in; the last two may be null.
  ToolArgumentsHandler recordsHandler;
  // {"name", "source", "width", "height"} in.
  ToolArgumentsHandler previewComponentHandler;
  ToolArgumentsHandler generateImageHandler;
  ToolOperationHandler editorNavHandler;
  ToolQueryHandler getActiveEditorHandler;
  ToolOperationHandler previewControlHandler;
  ToolQueryHandler screenFactsHandler;
  // The agents' browser session; answers nothing while no page is open.
  ToolOperationHandler browserControlHandler;
};

}  // namespace tovik::agent_tools
