/*
 * Shows a guest engine in one of three ways and keeps its size, visibility and input in step with
 * the view. Each run of the layout builder schedules work for after the frame, and that work sends
 * the area: with its rectangle for a native child or a texture, delayed and without one for an
 * unsupported surface. Keys are relayed for a texture only, while taps on the other surfaces are
 * reported to the owner. The last rectangle and visibility sent are remembered to avoid repeats,
 * and a change of engine clears them.
 */
#include "preview_engine/embedded_quillon/view/embedded_quillon_view.h"

#include <chrono>
#include <optional>

#include "base/async/lifetime.h"
#include "base/loop/event_loop.h"
#include "preview_engine/client/preview_guest_texts.h"
#include "preview_engine/embedded_quillon/engine/embedded_quillon_engine.h"
#include "preview_engine/embedded_quillon/surface/guest_texture_registrar.h"
#include "preview_engine/embedded_quillon/view/guest_input_relay.h"
#include "quillon/focus/focus_node.h"
#include "quillon/rendering/render_box.h"
#include "quillon/services/app_lifecycle.h"
#include "quillon/views/binding.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/media_query.h"
#include "quillon/views/text_views.h"
#include "quillon/views/texture_view.h"
#include "quillon/widgets/focus/focus.h"

namespace tovik::preview_engine {

// A native child wins: an engine that also has a texture id is still shown as a window, and one
// with neither is unsupported.
EmbeddedSurface embeddedSurfaceOf(const EmbeddedQuillonEngine& engine) {
  if (engine.nativeChild) return EmbeddedSurface::nativeChild;
  if (!engine.textureId) return EmbeddedSurface::unsupported;
  return EmbeddedSurface::texture;
}

// Both sides must be above zero: a rectangle 300 wide and 0 high is not visible.
bool guestShouldBeVisible(bool hidden, const GuestWindowRect& rect) {
  if (hidden) return false;
  return rect.widthPx > 0 && rect.heightPx > 0;
}

namespace {

// Callbacks that may run after this state is gone (after a frame, on a timer, on an answer) carry
// a lifetime token for that case.
class EmbeddedQuillonViewState : public quillon::StateOf<EmbeddedQuillonView>, quillon::AppLifecycleObserver {
 public:
  void initState() override {
    focusNode_ = std::make_unique<quillon::FocusNode>();
    quillon::AppLifecycle::addObserver(this);
  }

  // A window that loses the keyboard while keys are down never hears their releases: the guest
  // is told they are up.
  void didChangeAppLifecycleState(quillon::AppLifecycleState state) override {
    if (state != quillon::AppLifecycleState::resumed && view().engine) releaseKeys(*view().engine);
  }

  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const EmbeddedQuillonView&>(oldView);
    if (old.engine != view().engine) {
      // The old engine is the one that was told the keys are down, so the releases go to it and
      // not to its successor.
      if (old.engine) releaseKeys(*old.engine);
      // The cached surface draws the old engine's texture. With the remembered values cleared as
      // well, the next sync tells the new engine its area and visibility even if nothing moved.
      surface_ = nullptr;
      lastRect_.reset();
      lastVisible_.reset();
    }
    // Hiding or showing need not wait for the next layout callback.
    if (old.hidden != view().hidden) syncNativeChild();
  }

  void activate() override {
    // deactivate() recorded the window as not visible, so this sync shows it again, provided the
    // view has a measured, non-empty area and is not hidden.
    if (surface() == EmbeddedSurface::nativeChild) syncNativeChild();
  }

  void deactivate() override {
    if (surface() != EmbeddedSurface::nativeChild) return;
    // The guest's window is not drawn by the view tree and would stay on screen without this call.
    // Recording false lets a later sync send true again.
    lastVisible_ = false;
    (void)view().engine->setVisible(false);
  }

  void dispose() override {
    quillon::AppLifecycle::removeObserver(this);
    // No key events arrive here after this point, so the guest would keep these keys down.
    if (view().engine) releaseKeys(*view().engine);
    alive_.end();
    cancelResizeTimer();
    // The engine may outlive the view, so its window is hidden rather than left standing.
    if (view().engine && surface() == EmbeddedSurface::nativeChild) (void)view().engine->setVisible(false);
    focusNode_.reset();
  }

  quillon::ViewRef build(quillon::BuildContext&) override {
    const bool nativeChild = surface() == EmbeddedSurface::nativeChild;
    const base::LifetimeToken alive = alive_.token();
    return quillon::makeView<quillon::LayoutBuilder>(
        [this, alive, nativeChild](quillon::BuildContext&, const quillon::BoxConstraints& constraints) {
          if (auto* binding = quillon::WidgetsQuillonBinding::instance()) {
            const quillon::Size biggest = constraints.biggest();
            // Size and position on screen are settled only once the frame is done, so measuring
            // waits until then. The view may have gone in the meantime, hence the check at the
            // start.
            binding->scheduler().addPostFrameCallback(
                [this, alive, nativeChild, biggest](quillon::FrameDuration) {
                  if (alive.ended() || !mounted()) return;
                  if (nativeChild) {
                    syncNativeChild();
                  } else if (surface() == EmbeddedSurface::texture) {
                    syncTextureRect();
                  } else {
                    // An unsupported surface has no measured rectangle; the largest size the
                    // constraints allow stands in for it.
                    handleResize(biggest);
                  }
                });
          }
          return content(nativeChild);
        });
  }

 private:
  EmbeddedSurface surface() const { return embeddedSurfaceOf(*view().engine); }

  double pixelRatio() {
    const quillon::MediaQueryData* media = quillon::MediaQuery::maybeOf(context());
    // Without media data one logical pixel counts as one device pixel.
    return media ? media->devicePixelRatio : 1.0;
  }

  quillon::ViewRef content(bool nativeChild) {
    auto tap = std::make_shared<quillon::GestureDetector>(getOrCreatePlatformView());
    // The box under a native child is empty and offers nothing to hit, so the detector takes the
    // tap itself. A texture's pointer listener is already opaque.
    tap->behavior = nativeChild ? quillon::HitTestBehavior::opaque : quillon::HitTestBehavior::deferToChild;
    tap->onTapUp = [this](const quillon::TapDetails& details) {
      if (focusNode_) focusNode_->requestFocus();
      // A texture's taps reach the guest through the pointer relay, so reporting them here too
      // would handle them twice.
      if (surface() == EmbeddedSurface::texture || !view().onTapAt) return;
      // Measured from the view's own box, whatever space the recognizer reported in.
      auto* box = dynamic_cast<quillon::RenderBox*>(context().findRenderObject());
      view().onTapAt(box ? box->globalToLocal(details.globalPosition) : details.localPosition);
    };
    auto focus = std::make_shared<quillon::Focus>(tap);
    focus->focusNode = focusNode_.get();
    focus->onKeyEvent = [this](quillon::FocusNode&, const quillon::KeyEvent& event) { return relayKey(event); };
    focus->onFocusChange = [this](bool hasFocus) {
      if (!hasFocus && view().engine) releaseKeys(*view().engine);
    };
    focus->onTextInput = [this](quillon::FocusNode&, const quillon::TextInputEvent& event) {
      return surface() == EmbeddedSurface::texture && keys_.text(*view().engine, event);
    };
    return focus;
  }

  quillon::ViewRef getOrCreatePlatformView() {
    // Built once and reused by later builds until didUpdateView() drops it for a new engine.
    if (!surface_) surface_ = buildPlatformView();
    return surface_;
  }

  quillon::ViewRef buildPlatformView() {
    switch (surface()) {
      case EmbeddedSurface::nativeChild:
        // An empty box that only claims the area over which the guest's window is kept.
        return quillon::SizedBox::expand();
      case EmbeddedSurface::texture:
        // Without a registrar the texture cannot be drawn, and the view falls through to the text
        // below.
        if (quillon::TextureRegistrar* textures = guestTextureRegistrar()) return relayingTexture(*textures);
        break;
      case EmbeddedSurface::unsupported:
        break;
    }
    return quillon::makeView<quillon::Center>(
        quillon::makeView<quillon::Text>(previewGuestTexts().embeddedUnsupported));
  }

  quillon::ViewRef relayingTexture(quillon::TextureRegistrar& textures) {
    const base::LifetimeToken alive = alive_.token();
    return relayGuestPointer(
        view().engine, quillon::makeView<quillon::Texture>(textures, *view().engine->textureId),
        [this, alive] { return alive.alive() && mounted() ? pixelRatio() : 1.0; },
        [this, alive] {
          if (alive.alive() && focusNode_) focusNode_->requestFocus();
        });
  }

  // Only a texture's keys reach the guest, so a native child holds none.
  void releaseKeys(const EmbeddedQuillonEngine& engine) { keys_.releaseAll(engine); }

  quillon::KeyEventResult relayKey(const quillon::KeyEvent& event) {
    if (surface() != EmbeddedSurface::texture) return quillon::KeyEventResult::ignored;
    return keys_.key(*view().engine, event);
  }

  // The view's rectangle in device pixels, or none while it has no laid-out, attached box.
  std::optional<std::pair<quillon::Size, GuestWindowRect>> measuredRect() {
    auto* box = dynamic_cast<quillon::RenderBox*>(context().findRenderObject());
    if (!box || !box->hasSize() || !box->attached()) return std::nullopt;
    return std::make_pair(box->size(), guestWindowRect(box->size(), box->localToGlobal({0, 0}), pixelRatio()));
  }

  void syncTextureRect() {
    if (!mounted()) return;
    const auto measured = measuredRect();
    // An empty `lastRect_` equals no rectangle, so the first measurement for an engine is sent.
    if (!measured || measured->second == lastRect_) return;
    // Noted without waiting for the answer, so that syncs in the meantime do not send the same
    // area again.
    lastRect_ = measured->second;
    (void)view().engine->resize(measured->first, pixelRatio(), measured->second);
  }

  void syncNativeChild() {
    if (!mounted() || surface() != EmbeddedSurface::nativeChild) return;
    const auto measured = measuredRect();
    if (!measured) return;
    // The area goes out before the visibility, so that a window about to appear has already been
    // asked to take its place.
    if (measured->second != lastRect_) {
      lastRect_ = measured->second;
      (void)view().engine->resize(measured->first, pixelRatio(), measured->second);
    }
    const bool visible = guestShouldBeVisible(view().hidden, measured->second);
    // An empty `lastVisible_` equals neither true nor false, so the first sync sends the state
    // even when it is false.
    if (lastVisible_ == visible) return;
    lastVisible_ = visible;
    base::Future<void> shown = view().engine->setVisible(visible);
    if (!visible) return;
    const base::LifetimeToken alive = alive_.token();
    base::detach(shown.then([this, alive] {
      // The answer may come after the child was hidden again; comparing with true keeps `onShown`
      // from running for a window no longer meant to be seen.
      if (alive.alive() && mounted() && lastVisible_ == true && view().onShown) view().onShown();
    }));
  }

  // Restarts a 50 ms wait at each new size and sends only the last one: widths 400, 410 and 420
  // arriving 10 ms apart lead to a single resize to 420. A size equal to the previous one leaves
  // the running timer alone.
  void handleResize(quillon::Size size) {
    if (lastSize_ == size) return;
    lastSize_ = size;
    cancelResizeTimer();
    base::EventLoop* loop = base::EventLoop::currentOrNull();
    if (!loop) return;
    const base::LifetimeToken alive = alive_.token();
    resizeTimer_ = loop->startTimer(std::chrono::milliseconds(50), [this, alive, size] {
      // The timer has fired, so its id is forgotten and cancelResizeTimer() will not try to cancel
      // it.
      resizeTimer_.reset();
      if (alive.alive() && mounted()) (void)view().engine->resize(size, pixelRatio());
    });
  }

  void cancelResizeTimer() {
    if (!resizeTimer_) return;
    if (base::EventLoop* loop = base::EventLoop::currentOrNull()) loop->cancelTimer(*resizeTimer_);
    resizeTimer_.reset();
  }

  std::unique_ptr<quillon::FocusNode> focusNode_;
  GuestKeyRelay keys_;
  std::optional<quillon::Size> lastSize_;
  std::optional<base::TimerId> resizeTimer_;
  quillon::ViewRef surface_;
  std::optional<GuestWindowRect> lastRect_;
  std::optional<bool> lastVisible_;
  base::Lifetime alive_;
};

}  // namespace

std::unique_ptr<quillon::State> EmbeddedQuillonView::createState() const {
  return std::make_unique<EmbeddedQuillonViewState>();
}

}  // namespace tovik::preview_engine
