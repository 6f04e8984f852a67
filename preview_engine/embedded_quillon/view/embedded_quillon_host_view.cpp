/*
 * Owns one guest engine and its bridge for as long as the view lives. Creation is asynchronous:
 * until it ends the view shows a status text, then either the engine's view or the text of the
 * failure. The bridge's "ready" event triggers the rendering of the entry path.
 */
#include "preview_engine/embedded_quillon/view/embedded_quillon_host_view.h"

#include <cstdio>
#include <memory>

#include "base/async/exception_text.h"
#include "base/async/lifetime.h"
#include "preview_engine/embedded_quillon/bridge/embedded_quillon_bridge.h"
#include "preview_engine/embedded_quillon/engine/embedded_quillon_engine.h"
#include "preview_engine/embedded_quillon/view/embedded_quillon_view.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"

namespace tovik::preview_engine {
namespace {

class EmbeddedQuillonHostViewState : public quillon::StateOf<EmbeddedQuillonHostView> {
 public:
  void initState() override { (void)start(); }

  // Ending the lifetime first turns a pending start() or a late event into a no-op. The
  // subscription then goes before the bridge it listens to, and the bridge before the engine it
  // was built on.
  void dispose() override {
    alive_.end();
    subscription_.reset();
    if (bridge_) bridge_->dispose();
    if (engine_) (void)engine_->dispose();
  }

  quillon::ViewRef build(quillon::BuildContext&) override {
    if (engine_) return quillon::makeView<EmbeddedQuillonView>(engine_, [] {});
    return quillon::makeView<quillon::Center>(quillon::makeView<quillon::Text>(status_));
  }

 private:
  base::Future<void> start() {
    // Taken before the wait, because this state may be gone when the coroutine resumes.
    const base::LifetimeToken alive = alive_.token();
    std::shared_ptr<EmbeddedQuillonEngine> engine;
    try {
      engine = co_await EmbeddedQuillonEngine::create(EngineConfig{});
    } catch (...) {
      const std::string failure = base::exceptionText(std::current_exception());
      std::fprintf(stderr, "tovik_studio: the preview engine did not start: %s\n", failure.c_str());
      // The failure is logged in either case, but shown only if the view still exists.
      if (alive.alive()) setState([&] { status_ = failure; });
      co_return;
    }
    // The view went while the engine was being created. dispose() found no engine to end, so the
    // new one has to be ended here.
    if (alive.ended()) {
      (void)engine->dispose();
      co_return;
    }
    engine_ = engine;
    bridge_ = std::make_unique<EmbeddedQuillonBridge>(engine_);
    // The guest handles commands once its view has started, which "ready" says.
    subscription_ = std::make_unique<base::StreamSubscription>(
        bridge_->events().listen([this, alive](const BridgeEvent& event) {
          if (alive.alive() && event.type == BridgeEventType::ready)
            (void)bridge_->renderPreview(view().entryPath, {});
        }));
    setState();
  }

  std::shared_ptr<EmbeddedQuillonEngine> engine_;
  std::unique_ptr<EmbeddedQuillonBridge> bridge_;
  std::unique_ptr<base::StreamSubscription> subscription_;
  std::string status_ = "…";
  base::Lifetime alive_;
};

}  // namespace

std::unique_ptr<quillon::State> EmbeddedQuillonHostView::createState() const {
  return std::make_unique<EmbeddedQuillonHostViewState>();
}

}  // namespace tovik::preview_engine
