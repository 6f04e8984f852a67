#pragma once

// What the image generation dialog's host actions open: the chat's picture viewer and the credits
// top-up.

#include <cstdint>
#include <functional>
#include <vector>

#include "quillon/views/element.h"

namespace tovik::editor {
class TovikEditorPlugin;
}

namespace tovik::agent_chat {

// Opens the picture viewer on the bytes, saved through the desktop's save dialog.
std::function<void(quillon::BuildContext& context, std::vector<std::uint8_t> bytes)> studioImageViewer();
// Opens the credits top-up dialog over the studio's billing.
std::function<void(quillon::BuildContext& context)> studioCreditsTopUp(editor::TovikEditorPlugin& plugin);

}  // namespace tovik::agent_chat
