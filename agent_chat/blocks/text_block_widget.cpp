#include "agent_chat/blocks/text_block_widget.h"

#include <cctype>
#include <chrono>
#include <string_view>
#include <utility>
#include <vector>

#include "agent_chat/blocks/chat_markdown.h"
#include "agent_chat/chat_views.h"
#include "base/text/whitespace.h"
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
    quillon::ViewRef text = segmentedMarkdown_(context);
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

  // The text read whole, then drawn a top-level block at a time, each block keeping its view
  // while it reads the same: a streaming answer rebuilds only its last block.
  quillon::ViewRef segmentedMarkdown_(quillon::BuildContext& context) {
    const project::TovikColors& colors = project::TovikEditorTheme::of(context).colors;
    render::MarkdownRead read = readChatMarkdownText(view().markdown);
    if (!(colors == segmentColors_) || read.formulas != segmentFormulas_) {
      segments_.clear();
      segmentColors_ = colors;
      segmentFormulas_ = read.formulas;
    }
    if (read.blocks.size() <= 1) {
      segments_.clear();
      return chatMarkdownBlocks(context, std::make_shared<const render::MarkdownRead>(std::move(read)));
    }
    std::vector<std::pair<render::MarkdownNode, quillon::ViewRef>> kept;
    quillon::ViewList views;
    for (std::size_t i = 0; i < read.blocks.size(); ++i) {
      render::MarkdownNode& block = read.blocks[i];
      quillon::ViewRef shown;
      if (i < segments_.size() && segments_[i].first == block) {
        shown = segments_[i].second;
      } else {
        auto one = std::make_shared<render::MarkdownRead>();
        one->blocks.push_back(block);
        one->formulas = read.formulas;
        // Each block keeps its own picture too, so a delta repaints the last block alone.
        shown = quillon::makeView<quillon::RepaintBoundary>(chatMarkdownBlocks(context, std::move(one)));
      }
      views.push_back(shown);
      kept.emplace_back(std::move(block), shown);
    }
    segments_ = std::move(kept);
    return views::column(std::move(views), 0, quillon::CrossAxisAlignment::start);
  }

  std::shared_ptr<quillon::AnimationController> caret_;
  std::vector<std::pair<render::MarkdownNode, quillon::ViewRef>> segments_;
  project::TovikColors segmentColors_;
  std::vector<render::MarkdownFormula> segmentFormulas_;
};

}  // namespace

quillon::ViewRef TextBlockWidget::build(quillon::BuildContext&) const {
  return std::make_shared<MarkdownWithCaret>(block->text, block->streaming);
}

std::unique_ptr<quillon::State> MarkdownWithCaret::createState() const {
  return std::make_unique<MarkdownWithCaretState>();
}

}  // namespace tovik::agent_chat
