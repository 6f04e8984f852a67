#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "product_ui/brandkit/brand_kit_editing.h"
#include "product_ui/palette/command_palette.h"
#include "product_ui/screens/shown_context.h"

namespace quillon {
class Element;
class Listenable;
}  // namespace quillon
namespace tovik::editor {
struct ImageGenerationPresenter;
}  // namespace tovik::editor
namespace tovik::platform {
class BillingController;
class PlatformAuthCubit;
class WorkspaceController;
}  // namespace tovik::platform

namespace tovik::product_ui {

class AiShellController;
class HomeConversationController;
class NotificationsController;
struct ShownImageGeneration;

// What the product window's shell and its sidebar and top bar work with; made once by the
// registration and shared by every shell.
struct ProductShellServices {
  std::shared_ptr<AiShellController> controller;
  std::shared_ptr<NotificationsController> notifications;
  std::shared_ptr<HomeConversationController> homeConversation;
  platform::PlatformAuthCubit* auth = nullptr;
  platform::WorkspaceController* workspaces = nullptr;
  MarkupLoader markupLoader;
  // The library's kit of a uid, opened for editing by "open-kit:".
  BrandKitLoader loadBrandKit;
  std::function<void(const std::string& path)> openProject;
  // Asks for a folder (over the view at the context when no desktop chooser answers) and opens it.
  std::function<void(ShownContext asker)> openFromDisk;
  // Starts an app generation from a home prompt.
  std::function<std::optional<std::string>(const std::string& prompt)> startHomeGeneration;
  // Tells of a change of the system's light or dark appearance; none when it is not followed.
  quillon::Listenable* systemAppearance = nullptr;
  // Tells of each new account state; none without an account.
  quillon::Listenable* authStates = nullptr;
  platform::BillingController* billing = nullptr;
  // The interface project's logo file.
  std::function<base::Future<std::optional<std::vector<std::uint8_t>>>()> logoBytes;
  // Switches the agent's back end ("agent-backend:").
  std::function<void(const std::string& id)> selectBackend;
  // Turns the model review of the open document on or off ("model-review:").
  std::function<void(bool on)> setModelReview;
  // Where agents' picture requests reach the shell shown last; none without the editor's handler.
  std::shared_ptr<editor::ImageGenerationPresenter> imagePresenter;
  // The picture dialog the presenter shows, read by the dialog's data and picture elements.
  std::shared_ptr<ShownImageGeneration> shownImage;
};

}  // namespace tovik::product_ui
