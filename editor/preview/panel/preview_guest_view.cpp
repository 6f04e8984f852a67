/*
 * Shows a guest engine as a texture, or as the area its own native window is laid over, and relays
 * input to it. Each layout passes the logical size and pixel ratio to the engine through
 * followSize. For a native child, a callback after the frame runs syncWindow, which turns the laid
 * out box into a window rectangle and a visibility. syncWindow uses the ratio followSize stored,
 * so the size step has to come first. Both remember what they last sent and stay quiet when
 * nothing changed.
 */
#include "editor/preview/panel/preview_guest_view.h"

#include <optional>

#include "base/async/lifetime.h"
#include "preview_engine/embedded_quillon/engine/embedded_quillon_engine.h"
#include "preview_engine/embedded_quillon/view/embedded_quillon_view.h"
#include "preview_engine/embedded_quillon/view/guest_input_relay.h"
#include "preview_engine/embedded_quillon/view/guest_window_rect.h"
#include "quillon/focus/focus_node.h"
#include "quillon/rendering/render_box.h"
#include "quillon/views/binding.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/media_query.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/texture_view.h"
#include "quillon/widgets/focus/focus.h"

namespace tovik::editor {
namespace {

class PreviewGuestViewState : public quillon::StateOf<PreviewGuestView> {
 public:
  void initState() override { focusNode_ = std::make_unique<quillon::FocusNode>("preview-guest"); }
  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const PreviewGuestView&>(oldView);
    if (old.engine != view().engine) {
      // Hides the old window only if this state last asked for it to be visible.
      if (old.engine && lastVisible_ == true) (void)old.engine->setVisible(false);
      // The new engine has been told nothing yet; with the old values kept, syncWindow could skip
      // its first calls.
      lastRect_.reset();
      lastVisible_.reset();
    }
    // Uses the box of the last layout, so hiding does not wait for the next frame.
    if (old.hidden != view().hidden) syncWindow();
  }
  void dispose() override {
    // Ended first, so a frame callback or visibility result that arrives later no longer touches
    // this state.
    alive_.end();
    if (nativeChild() && lastVisible_ == true) (void)view().engine->setVisible(false);
    focusNode_.reset();
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const double ratio = quillon::MediaQuery::of(context).devicePixelRatio;
    return quillon::makeView<quillon::LayoutBuilder>(
        [this, ratio](quillon::BuildContext&,
                      const quillon::BoxConstraints& constraints) -> quillon::ViewRef {
          const quillon::Size size = constraints.biggest();
          followSize(size, ratio);
          if (nativeChild()) placeWindowAfterLayout();
          quillon::ViewRef shown;
          // Black fills the area while the view is hidden or there is no texture to draw.
          if (view().hidden || !view().engine || !view().engine->textureId || !view().textures) {
            shown = quillon::makeView<quillon::ColoredBox>(quillon::Color(0xFF000000));
          } else {
            shown = quillon::makeView<quillon::Texture>(*view().textures, *view().engine->textureId);
          }
          if (!view().onTap) return relayingInput(std::move(shown));
          auto gesture = std::make_shared<quillon::GestureDetector>(shown);
          // Opaque, so a tap counts anywhere in the area, whatever the child would report.
          gesture->behavior = quillon::HitTestBehavior::opaque;
          gesture->onTapUp = [tap = view().onTap](const quillon::TapDetails& details) {
            tap(details.localPosition);
          };
          return gesture;
        });
  }

 private:
  bool nativeChild() const { return view().engine && view().engine->nativeChild; }

  // The window follows where the view was laid out, so it is placed after the frame.
  void placeWindowAfterLayout() {
    auto* binding = quillon::WidgetsQuillonBinding::instance();
    if (!binding) return;
    binding->scheduler().addPostFrameCallback([this, alive = alive_.token()](quillon::FrameDuration) {
      // The token is tested before mounted(), because the state itself may be gone by then.
      if (alive.alive() && mounted()) syncWindow();
    });
  }

  // Places a guest's own window over the view and shows or hides it; tells `onShown` once it is
  // shown again.
  void syncWindow() {
    if (!mounted() || !nativeChild()) return;
    auto* box = dynamic_cast<quillon::RenderBox*>(context().findRenderObject());
    if (!box || !box->hasSize() || !box->attached()) return;
    // The ratio stays 0 until followSize has sent a usable size; 1.0 stands in until then.
    const double ratio = sentRatio_ > 0 ? sentRatio_ : 1.0;
    const preview_engine::GuestWindowRect rect =
        preview_engine::guestWindowRect(box->size(), box->localToGlobal({0, 0}), ratio);
    // An empty optional differs from every rectangle, so the first pass always sends one.
    if (rect != lastRect_) {
      lastRect_ = rect;
      (void)view().engine->resize(box->size(), ratio, rect);
    }
    const bool visible = preview_engine::guestShouldBeVisible(view().hidden, rect);
    if (lastVisible_ == visible) return;
    // Stored before the call completes, so another pass in the meantime does not repeat the
    // request.
    lastVisible_ = visible;
    base::Future<void> shown = view().engine->setVisible(visible);
    if (!visible) return;
    base::detach(shown.then([this, alive = alive_.token()] {
      // The window may have been hidden again while the call ran; onShown is then not told.
      if (alive.alive() && mounted() && lastVisible_ == true && view().onShown) view().onShown();
    }));
  }

  quillon::ViewRef relayingInput(quillon::ViewRef shown) {
    if (!view().engine) return shown;
    // The handlers hold the engine by shared pointer, so it outlives a view update that replaces
    // it while they are still in use.
    std::shared_ptr<preview_engine::EmbeddedQuillonEngine> engine = view().engine;
    quillon::FocusNode* node = focusNode_.get();
    const std::function<void()> onInput = view().onInput;
    auto relay = preview_engine::relayGuestPointer(
        engine, std::move(shown), [this] { return sentRatio_ > 0 ? sentRatio_ : 1.0; },
        [node, onInput] {
          // Focus moves to the guest's node on the press, so that the keys typed next arrive at
          // onKeyEvent below.
          node->requestFocus();
          if (onInput) onInput();
        });
    auto focus = std::make_shared<quillon::Focus>(relay);
    focus->focusNode = node;
    // One key relay serves the whole life of the state, so what it keeps between events survives
    // rebuilds.
    std::shared_ptr<preview_engine::GuestKeyRelay> keys = keys_;
    focus->onKeyEvent = [engine, onInput, keys](quillon::FocusNode&, const quillon::KeyEvent& event) {
      const quillon::KeyEventResult result = keys->key(*engine, event);
      // Only a press: the release of the keys of a shortcut that moved the panes keeps the cover.
      if (result == quillon::KeyEventResult::handled && event.kind == quillon::KeyEventKind::down && onInput)
        onInput();
      return result;
    };
    focus->onTextInput = [engine, onInput, keys](quillon::FocusNode&, const quillon::TextInputEvent& event) {
      const bool taken = keys->text(*engine, event);
      if (taken && onInput) onInput();
      return taken;
    };
    return focus;
  }

  // The guest renders at the size it is shown at.
  void followSize(quillon::Size size, double ratio) {
    // Unbounded constraints give an infinite size and a collapsed pane an empty one; the guest
    // then keeps its last size.
    if (!view().engine || !size.isFinite() || size.isEmpty()) return;
    // Laying out 400 by 300 at ratio 2 twice sends one resize; the same size at ratio 1 sends
    // another.
    if (sentFor_ == view().engine.get() && sentSize_ == size && sentRatio_ == ratio) return;
    sentFor_ = view().engine.get();
    sentSize_ = size;
    sentRatio_ = ratio;
    (void)view().engine->resize(size, ratio);
  }

  // Only compared, never dereferenced, and does not keep the engine alive.
  const preview_engine::EmbeddedQuillonEngine* sentFor_ = nullptr;
  quillon::Size sentSize_;
  double sentRatio_ = 0;
  std::unique_ptr<quillon::FocusNode> focusNode_;
  std::optional<preview_engine::GuestWindowRect> lastRect_;
  // The visibility last requested, not confirmed; unset until the current engine was asked.
  std::optional<bool> lastVisible_;
  base::Lifetime alive_;
  std::shared_ptr<preview_engine::GuestKeyRelay> keys_ = std::make_shared<preview_engine::GuestKeyRelay>();
};

}  // namespace

std::unique_ptr<quillon::State> PreviewGuestView::createState() const {
  return std::make_unique<PreviewGuestViewState>();
}

}  // namespace tovik::editor
