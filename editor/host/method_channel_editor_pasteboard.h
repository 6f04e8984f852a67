#pragma once

#include <memory>

#include "editor/host/editor_pasteboard.h"

namespace quillon {
class MethodChannel;
}

namespace tovik::editor {

// Asks the native side with "pasteboardFile"; a missing handler or a platform error gives none.
class MethodChannelEditorPasteboard : public EditorPasteboard {
 public:
  explicit MethodChannelEditorPasteboard(std::shared_ptr<quillon::MethodChannel> channel)
      : channel_(std::move(channel)) {}
  base::Future<std::optional<std::string>> fileFromClipboard() override;

 private:
  std::shared_ptr<quillon::MethodChannel> channel_;
};

}  // namespace tovik::editor
