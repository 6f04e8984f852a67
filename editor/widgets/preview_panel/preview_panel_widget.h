#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "quillon/views/stateful_view.h"

namespace tovik::editor {

// The live preview of the current document, rendered in this process: every change of the file or
// its unsaved text restarts a debounce timer, and when it fires the document is parsed and shown.
// A render is skipped when neither the file nor the text changed since the last one.
class PreviewPanelWidget : public quillon::StatefulView {
 public:
  PreviewPanelWidget(std::optional<std::string> currentFile, std::optional<std::string> fileContent,
                     std::chrono::milliseconds renderDebounce = std::chrono::milliseconds(120),
                     quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)),
        currentFile(std::move(currentFile)),
        fileContent(std::move(fileContent)),
        renderDebounce(renderDebounce) {}

  // The document shown; nothing is rendered without one.
  std::optional<std::string> currentFile;
  // Its unsaved text; none reads the file from disk.
  std::optional<std::string> fileContent;
  std::chrono::milliseconds renderDebounce;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "PreviewPanelWidget"; }
};

}  // namespace tovik::editor
