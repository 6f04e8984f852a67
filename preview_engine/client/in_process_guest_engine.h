#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/async/lifetime.h"
#include "preview_engine/native_host/in_process_guest_engine_host.h"
#include "quillon/services/encodable_value.h"

namespace base {
class EventLoop;
}
namespace quillon {
class AppLifecycleRecord;
class BinaryMessenger;
class HeadlessHost;
class Image;
}  // namespace quillon
namespace tovik::render {
class ScaledWidgetsQuillonBinding;
struct TovikRegisterContext;
}  // namespace tovik::render

namespace tovik::preview_engine {

class InProcessGuestZone;
class PreviewGuestSession;

// The guest program as a second engine inside the studio process. It owns a toolkit binding
// and a renderer context of its own, and puts them in place of the studio's only while it runs:
// its commands, input, resizes and frames. So the studio's renderer slots, hooks, register,
// ambient names and lifecycle never see the guest's, and the guest's never see the studio's.
class InProcessGuestEngine final : public InProcessGuestEngineHost {
 public:
  struct Options {
    base::EventLoop* loop = nullptr;
    // Each frame the guest draws, premultiplied ARGB as the toolkit paints it.
    std::function<void(const quillon::Image& frame)> present;
    // Where the studio wants the guest's window, in pixels of its top-level window.
    std::function<void(int32_t x, int32_t y, int32_t width, int32_t height, bool shown)> place;
  };

  // Starts the guest at `widthPx` × `heightPx` at ratio 1; the last argument that does not
  // begin with "-" is the document it opens.
  InProcessGuestEngine(uint32_t widthPx, uint32_t heightPx, const std::vector<std::string>& arguments,
                       Options options);
  ~InProcessGuestEngine() override;
  InProcessGuestEngine(const InProcessGuestEngine&) = delete;
  InProcessGuestEngine& operator=(const InProcessGuestEngine&) = delete;

  std::shared_ptr<quillon::BinaryMessenger> pluginMessenger() const override { return pluginEnd_; }
  void place(int32_t x, int32_t y, int32_t width, int32_t height, bool shown) override;
  void afterNextFrame(std::function<void()> task) override;

  // Pointer or key input the guest's own window received, as the private input channel
  // carries it.
  void deliverInput(const quillon::EncodableValue& event);
  // Runs `work` as the guest. Re-entrant.
  void enter(const std::function<void()>& work);
  int64_t framesDrawn() const { return framesDrawn_; }

 private:
  void onFrame(const quillon::Image& frame);
  // Hands `work` to the loop to run as the studio.
  void postAsStudio(std::function<void()> work);

  Options options_;
  std::unique_ptr<render::TovikRegisterContext> context_;
  std::unique_ptr<quillon::AppLifecycleRecord> lifecycle_;
  // What the guest leaves with the loop comes back inside the guest; dropped with the engine.
  std::shared_ptr<InProcessGuestZone> zone_;
  std::unique_ptr<render::ScaledWidgetsQuillonBinding> binding_;
  std::unique_ptr<quillon::HeadlessHost> host_;
  std::shared_ptr<quillon::BinaryMessenger> toolkitEnd_;
  std::shared_ptr<quillon::BinaryMessenger> pluginEnd_;
  std::unique_ptr<PreviewGuestSession> session_;
  std::vector<std::function<void()>> frameTasks_;
  int64_t framesDrawn_ = 0;
  int depth_ = 0;
  base::Lifetime alive_;
};

// The factory the plug-in host serves "createEngine" with: each engine gets the options
// `optionsForEngine` makes for it.
InProcessGuestEngineFactory inProcessGuestEngineFactory(std::function<InProcessGuestEngine::Options()> optionsForEngine);

}  // namespace tovik::preview_engine
