#include "agent_chat/blocks/on_screen_group.h"

#include "agent_chat/blocks/estimated_height.h"

#include <optional>

#include "base/async/lifetime.h"
#include "quillon/foundation/change_notifier.h"
#include "quillon/rendering/render_box.h"
#include "quillon/scrolling/scrollable.h"
#include "quillon/text/selection_atom.h"
#include "quillon/views/binding.h"
#include "quillon/views/layout_views.h"

namespace tovik::agent_chat {
namespace {

// A part is built within a screen's height of the screen and dropped beyond two, so that a small
// scroll to and fro does not build and drop it again.
constexpr double kBuiltWithinScreens = 1.0;
constexpr double kDroppedBeyondScreens = 2.0;

struct Span {
  double top = 0;
  double bottom = 0;
};

std::optional<Span> spanOf(quillon::BuildContext& context) {
  auto* box = dynamic_cast<quillon::RenderBox*>(context.findRenderObject());
  if (!box || !box->hasSize()) return std::nullopt;
  const double top = box->localToGlobal({0, 0}).dy;
  return Span{top, top + box->size().height};
}

class OnScreenGroupState : public quillon::StateOf<OnScreenGroup> {
 public:
  void initState() override {
    built_ = startsBuilt_();
    lend_();
  }

  void didChangeDependencies() override {
    quillon::ScrollableState* scrollable = quillon::ScrollableState::of(context());
    if (scrollable == scrollable_) return;
    scrollable_ = scrollable;
    scrolled_.reset();
    if (scrollable && scrollable->position())
      scrolled_ = scrollable->position()->addListener([this] { checkAfterFrame_(); });
  }

  void didUpdateView(const quillon::View& old) override {
    if (static_cast<const OnScreenGroup&>(old).content == view().content) return;
    static_cast<const OnScreenGroup&>(old).content->check = nullptr;
    shown_ = nullptr;
    built_ = startsBuilt_();
    lend_();
  }

  void dispose() override {
    alive_.end();
    scrolled_.reset();
    view().content->check = nullptr;
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    checkAfterFrame_();
    if (shown_) return shown_;
    const OnScreenContent& content = *view().content;
    if (built_) return shown_ = content.build(context);
    quillon::ViewRef box = content.measured ? quillon::makeView<quillon::SizedBox>(std::nullopt, content.height)
                                            : std::make_shared<EstimatedHeight>(content.text, content.code);
    return shown_ = std::make_shared<quillon::SelectionAtom>(content.text ? *content.text : std::string(), box);
  }

 private:
  bool startsBuilt_() const { return !view().content->measured && !view().content->estimated; }
  void lend_() {
    view().content->check = [this] { return mounted() && check_(); };
  }

  void checkAfterFrame_() {
    auto* binding = quillon::WidgetsQuillonBinding::instance();
    if (checkAsked_ || !binding) return;
    checkAsked_ = true;
    const base::LifetimeToken alive = alive_.token();
    binding->scheduler().addPostFrameCallback([this, alive](quillon::FrameDuration) {
      if (!alive.alive()) return;
      checkAsked_ = false;
      if (mounted()) (void)check_();
    });
  }

  // Builds the part when it has come near the screen and drops it when it has gone far, keeping
  // the height it was laid out at.
  bool check_() {
    const std::optional<Span> own = spanOf(context());
    const std::optional<Span> screen = scrollable_ ? spanOf(scrollable_->context()) : std::nullopt;
    if (!own) return false;
    OnScreenContent& content = *view().content;
    if (built_) {
      content.height = own->bottom - own->top;
      content.measured = true;
      // A built part looks again after each frame, so that it is dropped once the view grows away
      // from it; one not built needs a scroll to come near.
      checkAfterFrame_();
    }
    if (!screen) return false;
    const double height = screen->bottom - screen->top;
    const auto within = [&](double screens) {
      return own->bottom >= screen->top - screens * height && own->top <= screen->bottom + screens * height;
    };
    const bool farAbove = own->bottom < screen->top - kDroppedBeyondScreens * height;
    if (built_ == within(built_ ? kDroppedBeyondScreens : kBuiltWithinScreens)) return farAbove;
    setState([this] {
      built_ = !built_;
      shown_ = nullptr;
    });
    return farAbove;
  }

  bool built_ = true;
  bool checkAsked_ = false;
  quillon::ViewRef shown_;
  quillon::ScrollableState* scrollable_ = nullptr;
  quillon::ListenerHandle scrolled_;
  base::Lifetime alive_;
};

}  // namespace

std::unique_ptr<quillon::State> OnScreenGroup::createState() const { return std::make_unique<OnScreenGroupState>(); }

}  // namespace tovik::agent_chat
