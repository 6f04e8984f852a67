#pragma once

// The studio's answer to an agent's request for a picture: the references are fitted, the
// person decides in the image generation dialog, and what they decided goes back to the agent
// as a journal with the kept picture attached. While the dialog is open, its progress is
// published for the chat.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agent_tools/studio/image_request.h"
#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "editor/services/image_generation/image_generation_controller.h"
#include "editor/services/image_generation/image_generation_host_actions.h"
#include "quillon/foundation/change_notifier.h"

namespace quillon {
class Element;
}

namespace tovik::platform {
class ImageGenConfigStore;
}

namespace tovik::editor {

struct ImageGenerationProgress {
  bool generating = false;
  int attempts = 0;
  double creditsSpent = 0;
  bool operator==(const ImageGenerationProgress&) const = default;
};

using ImageGenerationProgressValue = quillon::ValueNotifier<std::optional<ImageGenerationProgress>>;

// The preview bytes of a candidate's or a reference's key.
using ImagePreviewReader = std::function<std::optional<std::vector<std::uint8_t>>(const std::string& key)>;

// What the dialog offers the editor, with its place: every action its controller left.
using ImageGenerationHostAction = std::function<base::Future<bool>(ImageGenerationPlace place, std::string action)>;

// Where the handler meets the product window. The window fills `present` while its shell is
// mounted: presenting shows the dialog over the controller and completes when the dialog is gone.
// The editor fills `hostAction`, which the dialogs shown are handed.
struct ImageGenerationPresenter {
  std::function<base::Future<void>(std::shared_ptr<ImageGenerationController>, ImagePreviewReader)> present;
  // Who filled it: a shell that goes clears it only while it is still its own.
  const void* owner = nullptr;
  ImageGenerationHostAction hostAction;
};

// survives-wait(this): the plug-in makes it once at start-up and keeps it for the studio's whole run.
class ImageGenerationHandler {
 public:
  // One client for one session: its request function, and whether it runs in local mode.
  struct Client {
    ImageGenerationSession::Generate generate;
    bool local = false;
  };

  struct Wiring {
    // The open project's folder, or "" when none is open.
    std::function<std::string()> projectRoot;
    std::function<Client()> client;
    std::function<std::optional<double>()> balance;
    // The journal text and the kept pictures' absolute paths.
    std::function<void(std::string journal, std::vector<std::string> images)> deliverJournal;
    ImageGenerationSession::CreditsBalance creditsReported;
    // Where quality and vendor are read from and written back to.
    std::function<platform::ImageGenConfigStore()> configStore;
    ImageNormaliser normaliser;
    // The UTC second of a new session, as "2025-03-07T14-05-09".
    std::function<std::string()> now;
  };

  static constexpr const char* kAlreadyOpen = "A generation window is already open — finish with it first.";
  static constexpr const char* kNotAvailable =
      "The editor window is not available, so nothing can be approved.";

  explicit ImageGenerationHandler(Wiring wiring);
  ~ImageGenerationHandler();

  // The generate-image tool's handler: none without a project, the refusal, or opened once the
  // dialog shows.
  agent_tools::StudioAnswer<agent_tools::StudioReply<agent_tools::ImageWindowOpened>> call(
      agent_tools::ImageRequest request);

  // The open dialog's controller, or none.
  const std::shared_ptr<ImageGenerationController>& controller() const { return controller_; }
  ImageGenerationProgressValue& progress() { return progress_; }
  const std::shared_ptr<ImageGenerationPresenter>& presenter() const { return presenter_; }

 private:
  base::Future<std::vector<platform::ImageReference>> resolveReferences_(std::vector<std::string> given,
                                                                         std::string root);
  base::Future<std::optional<project::FittedImage>> fitOne_(std::string path);
  base::Future<void> finish_(std::weak_ptr<ImageGenerationController> shown);
  std::string sessionId_(const std::string& root) const;
  void publishProgress_();
  void drop_();

  Wiring wiring_;
  std::shared_ptr<ImageGenerationPresenter> presenter_ = std::make_shared<ImageGenerationPresenter>();
  std::shared_ptr<ImageGenerationController> controller_;
  quillon::ListenerHandle listening_;
  ImageGenerationProgressValue progress_{std::nullopt};
  std::vector<std::string> referenceNotes_;
  std::vector<std::string> notAttached_;
  base::Lifetime alive_;
};

// The UTC second of `time` as a session id: "2025-03-07T14-05-09".
std::string imageSessionIdAt(std::chrono::system_clock::time_point time);

}  // namespace tovik::editor
