#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "quillon/views/element.h"

namespace tovik::render {

// A short message near the bottom of the window, optionally with an icon from an icon font,
// that fades in, stays for its duration and fades out. At most one toast shows in the process:
// a new one replaces the current one at once.
class TovikToast {
 public:
  static constexpr std::chrono::milliseconds kFade{160};
  static constexpr std::chrono::milliseconds kDefaultDuration{2000};

  // Does nothing when no overlay encloses the context.
  static void show(quillon::BuildContext& context, const std::string& message,
                   std::chrono::milliseconds duration = kDefaultDuration, const std::string& icon = "",
                   const std::optional<std::string>& iconFont = std::nullopt);
  // Whether a toast is on screen now.
  static bool showing();
};

}  // namespace tovik::render
