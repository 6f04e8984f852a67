#include "agent_chat/blocks/text_block_widget.h"

#include <chrono>

#include "agent_chat/blocks/chat_markdown.h"
#include "agent_chat/chat_views.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/animation/animation_controller.h"
#include "quillon/transitions/animation.h"
#include "quillon/transitions/fade_transition.h"
#include "quillon/views/binding.h"
#include "quillon/views/paint_views.h"

namespace tovik::agent_chat {
namespace {

class MarkdownWithCaretState : public quillon::StateOf<MarkdownWithCaret> {
 public:
  void dispose() override {
    if (caret_) caret_->stop();
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    quillon::ViewRef text = chatMarkdown(context, view().markdown);
    if (!view().caret) return text;
    const project::TovikColors& colors = project::TovikEditorTheme::of(context).colors;
    quillon::ViewRef caret = views::style::label(kStreamingCaret, 12, colors.textSecondary);
    if (std::shared_ptr<quillon::AnimationController> fading = ensureCaret_())
      caret = std::make_shared<quillon::FadeTransition>(std::make_shared<quillon::ControllerAnimation>(fading),
                                                        caret);
    // Its own layer, so the blink repaints the caret alone.
    caret = quillon::makeView<quillon::RepaintBoundary>(caret, views::key("chat.caret"));
    return views::column({text, quillon::makeView<quillon::Align>(quillon::Alignment::centerLeft(), caret)}, 0,
                         quillon::CrossAxisAlignment::start);
  }

 private:
  // Made the first time the caret shows: from invisible to visible in 900 ms and back.
  std::shared_ptr<quillon::AnimationController> ensureCaret_() {
    if (caret_) return caret_;
    auto* binding = quillon::WidgetsQuillonBinding::instance();
    if (!binding) return nullptr;
    caret_ = std::make_shared<quillon::AnimationController>(
        binding->scheduler(),
        std::chrono::duration_cast<quillon::FrameDuration>(std::chrono::milliseconds(kCaretFadeMs)));
    caret_->repeat(true);
    return caret_;
  }

  std::shared_ptr<quillon::AnimationController> caret_;
};

}  // namespace

quillon::ViewRef TextBlockWidget::build(quillon::BuildContext&) const {
  return std::make_shared<MarkdownWithCaret>(block->text, block->streaming);
}

std::unique_ptr<quillon::State> MarkdownWithCaret::createState() const {
  return std::make_unique<MarkdownWithCaretState>();
}

}  // namespace tovik::agent_chat
