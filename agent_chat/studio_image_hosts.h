#pragma once

// What the image generation dialog's host actions open that the chat owns: the credits top-up.

#include <functional>

#include "quillon/views/element.h"

namespace tovik::agent_chat {

// Opens the credits top-up dialog over the studio's billing.
std::function<void(quillon::BuildContext& context)> studioCreditsTopUp();

}  // namespace tovik::agent_chat
