#pragma once

#include <memory>

#include "quillon/views/stateful_view.h"

namespace tovik::editor {

class ChatPaneController;

// The studio's chat pane: the status line, the agent's messages and the composer, where Enter
// sends the text to the agent.
class ChatPane : public quillon::StatefulView {
 public:
  explicit ChatPane(std::shared_ptr<ChatPaneController> controller) : controller(std::move(controller)) {}
  std::shared_ptr<ChatPaneController> controller;
  std::unique_ptr<quillon::State> createState() const override;
};

}  // namespace tovik::editor
