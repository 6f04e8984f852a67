/*
 * Turns an icon by wrapping it in a rotation driven by one repeating controller, which the state
 * starts when it is set up and stops when it is disposed. A build makes the glyph again from the
 * current view but reuses the controller, so a new colour or size does not restart the turn.
 */
#include "agent_chat/blocks/spinning_glyph.h"

#include <chrono>

#include "agent_chat/blocks/chat_icons.h"
#include "quillon/animation/animation_controller.h"
#include "quillon/transitions/animation.h"
#include "quillon/transitions/rotation_transition.h"
#include "quillon/views/binding.h"

namespace tovik::agent_chat {
namespace {

class SpinningGlyphState : public quillon::StateOf<SpinningGlyph> {
 public:
  void initState() override {
    auto* binding = quillon::WidgetsQuillonBinding::instance();
    // Without a binding there is no scheduler for the controller: `spin_` stays null and `build`
    // returns the glyph unturned.
    if (!binding) return;
    spin_ = std::make_shared<quillon::AnimationController>(
        binding->scheduler(),
        std::chrono::duration_cast<quillon::FrameDuration>(std::chrono::milliseconds(1100)));
    spin_->repeat();
  }
  void dispose() override {
    if (spin_) spin_->stop();
  }

  quillon::ViewRef build(quillon::BuildContext&) override {
    const SpinningGlyph& shown = view();
    quillon::ViewRef face = icons::glyph(shown.codePoint, shown.size, shown.argb);
    if (!spin_) return face;
    return std::make_shared<quillon::RotationTransition>(
        std::make_shared<quillon::ControllerAnimation>(spin_), face);
  }

 private:
  std::shared_ptr<quillon::AnimationController> spin_;
};

}  // namespace

std::unique_ptr<quillon::State> SpinningGlyph::createState() const {
  return std::make_unique<SpinningGlyphState>();
}

}  // namespace tovik::agent_chat
