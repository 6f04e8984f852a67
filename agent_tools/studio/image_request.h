#pragma once

// An agent's request for a picture, as the studio's generation window takes it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "agent_tools/studio/studio_reply.h"

namespace tovik::agent_tools {

struct ImageRequest {
  std::string prompt;
  std::string purpose;
  bool photo = false;
  // Project-relative or absolute paths of pictures the model edits, blank ones left out.
  std::vector<std::string> references;
  // Both or neither.
  std::optional<int> width;
  std::optional<int> height;
};

// The generation window is on screen.
struct ImageWindowOpened {};

// None: no project is open.
using ImageGenerationStart =
    std::function<StudioAnswer<StudioReply<ImageWindowOpened>>(ImageRequest request)>;

}  // namespace tovik::agent_tools
