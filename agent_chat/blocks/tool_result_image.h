#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editor/core/fs/screenshot_saver.h"
#include "quillon/views/stateful_view.h"

namespace tovik::agent_chat {

// A picture a tool returned, from its Base64 text: a square thumbnail of `size` (covered,
// anchored at its top centre), or fitted into a height of `size`; its parent aligns it. A tap
// opens the picture viewer, where it can be saved; text that is not a readable picture shows
// "[unrenderable image]".
class ToolResultImage : public quillon::StatefulView {
 public:
  ToolResultImage(std::string base64, double size, bool thumbnail, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), base64(std::move(base64)), size(size), thumbnail(thumbnail) {}
  std::string base64;
  double size;
  bool thumbnail;
  // Takes the tap instead of the viewer, with the picture's bytes as they came.
  std::function<void(quillon::BuildContext&, const std::vector<std::uint8_t>&)> onOpen;
  // Where the viewer asks for the file to save to; none: the desktop's save dialog.
  editor::SaveDialog save;
  std::unique_ptr<quillon::State> createState() const override;
};

// The viewer of a tool's picture, with its save button; nothing without bytes.
void openToolPicture(quillon::BuildContext& context, std::vector<std::uint8_t> bytes, editor::SaveDialog save);

}  // namespace tovik::agent_chat
