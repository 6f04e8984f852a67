#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "quillon/views/stateful_view.h"

namespace tovik::agent_chat {

// Hears files dropped from the desktop onto the area of its child.
class ChatDropTarget : public quillon::StatefulView {
 public:
  using OnFiles = std::function<void(const std::vector<std::string>& paths)>;
  ChatDropTarget(quillon::ViewRef child, OnFiles onFiles)
      : child(std::move(child)), onFiles(std::move(onFiles)) {}
  quillon::ViewRef child;
  OnFiles onFiles;
  std::unique_ptr<quillon::State> createState() const override;
};

}  // namespace tovik::agent_chat
