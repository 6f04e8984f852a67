#pragma once

#include <functional>
#include <string>

#include "quillon/painting/image.h"
#include "quillon/views/stateful_view.h"

namespace tovik::agent_chat {

// A picture a tool returned, from its Base64 text: a square thumbnail of `size` (covered,
// anchored at its top centre), or fitted into a height of `size`; its parent aligns it. A tap calls `onOpen`
// with the decoded picture. Text that is not a readable picture shows "[unrenderable image]".
class ToolResultImage : public quillon::StatefulView {
 public:
  ToolResultImage(std::string base64, double size, bool thumbnail, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), base64(std::move(base64)), size(size), thumbnail(thumbnail) {}
  std::string base64;
  double size;
  bool thumbnail;
  std::function<void(const quillon::Image&)> onOpen;
  std::unique_ptr<quillon::State> createState() const override;
};

}  // namespace tovik::agent_chat
