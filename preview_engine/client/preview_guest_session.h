#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "preview_engine/client/preview_input.h"
#include "quillon/services/encodable_value.h"

namespace base {
class EventLoop;
}
namespace quillon {
class BinaryMessenger;
class HeadlessHost;
class Image;
class MethodChannel;
}  // namespace quillon

namespace tovik::preview_engine {

class PreviewGuest;

// The document a guest opens first: the last argument that does not begin with "-".
std::optional<std::string> previewDocumentArgument(const std::vector<std::string>& arguments);

// The guest program on one headless host: its channels to the guest host plug-in (commands on
// "embedded_quillon_bridge", the private resize and input channels), the renderer's hooks for
// the previewed project, and frames drawn once per loop turn when something asked for one. A
// guest process and an in-process guest both run one; `enter` wraps every entry into the
// guest, so that an in-process guest runs with its own toolkit binding and renderer slots.
class PreviewGuestSession {
 public:
  using Enter = std::function<void(const std::function<void()>& work)>;
  using Present = std::function<void(const quillon::Image& frame)>;

  struct Setup {
    quillon::HeadlessHost* host = nullptr;
    // The toolkit's end of the messenger the plug-in serves.
    std::shared_ptr<quillon::BinaryMessenger> messenger;
    base::EventLoop* loop = nullptr;
    Enter enter;
    Present present;
    // Delivers one event to the studio; by default at once. An in-process guest hands it to
    // the loop, so that the studio takes it as itself.
    std::function<void(std::function<void()> deliver)> toStudio;
  };

  explicit PreviewGuestSession(Setup setup);
  ~PreviewGuestSession();
  PreviewGuestSession(const PreviewGuestSession&) = delete;
  PreviewGuestSession& operator=(const PreviewGuestSession&) = delete;

  // Inside `enter`: the renderer's storage, records, cache, HTTP, headers, data-loader,
  // inspector and error hooks now reach the previewed project.
  void installHostHooks();
  // Shows the first view and tells the studio the guest is ready.
  void start(const std::optional<std::string>& initialDocument);
  PreviewGuest& guest() { return *guest_; }
  // One input event as the private input channel carries it, in device pixels of the preview.
  void deliverInput(const quillon::EncodableValue& event);
  // Frames stop; a frame already asked for is dropped.
  void stop();

 private:
  void requestFrame();
  void drawAndPresent();

  Setup setup_;
  std::unique_ptr<quillon::MethodChannel> bridge_;
  std::unique_ptr<PreviewGuest> guest_;
  std::unique_ptr<quillon::MethodChannel> resize_;
  std::unique_ptr<quillon::MethodChannel> input_;
  PreviewInputState inputState_;
  bool framePending_ = false;
  // The toolkit runs the loop inside a frame: a frame asked for then comes after this one.
  bool drawing_ = false;
  bool frameAskedWhileDrawing_ = false;
  bool stopped_ = false;
  // Dropped with the session, so that a posted frame finds it gone.
  std::shared_ptr<PreviewGuestSession*> alive_;
};

}  // namespace tovik::preview_engine
