#pragma once

#include <functional>
#include <optional>
#include <string>

#include "product_ui/brandkit/brand_kit_editing.h"

namespace tovik::platform {
class PlatformAuthCubit;
}

namespace tovik::product_ui {

class AiShellController;
class NotificationsController;

// What the shell's actions reach. Only the controller is required.
struct ShellActionTargets {
  AiShellController* controller = nullptr;
  platform::PlatformAuthCubit* auth = nullptr;
  NotificationsController* notifications = nullptr;
  std::function<void()> openPalette;
  // Switches the product window's router; the active router when none is given.
  std::function<void(const std::string& path)> navigate;
  // Opens a kit of the library for editing.
  BrandKitLoader loadBrandKit;
  // Switches the agent to the back end of an "agent-backend:" action.
  std::function<void(const std::string& id)> selectBackend;
  // Turns the model review of the open document on or off ("model-review:on" / "model-review:off").
  std::function<void(bool on)> setModelReview;
  // A prompt from the home screen starts an agent building the app; the session id, or none
  // when the host refuses.
  std::function<std::optional<std::string>(const std::string& prompt)> startHomeGeneration;
};

// The actions of the product documents that no screen took; true when handled. A "home-session:"
// action goes home and still answers false, so the handler around the shell sees it too.
bool handleShellAction(const std::string& action, const ShellActionTargets& targets);

// Switches the product window's router to the path; nothing before the window exists.
void navigateProductWindow(const std::string& path);

}  // namespace tovik::product_ui
