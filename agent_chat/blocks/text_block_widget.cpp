#include "agent_chat/blocks/text_block_widget.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string_view>
#include <utility>
#include <vector>

#include "agent_chat/blocks/chat_markdown.h"
#include "agent_chat/chat_views.h"
#include "agent_chat/markdown/streamed_markdown.h"
#include "base/async/lifetime.h"
#include "quillon/text/shown_utf8_text.h"
#include "base/text/whitespace.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/animation/animation_controller.h"
#include "quillon/transitions/animation.h"
#include "quillon/transitions/fade_transition.h"
#include "quillon/views/binding.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace tovik::agent_chat {
namespace {

// The text a frame takes into the view beyond what it showed: a frame lays out what it takes, and
// text is shaped at about half a megabyte a second, so a reply that comes faster (or a long one
// shown at once) is shown over the frames that follow, the studio drawing and answering meanwhile.
constexpr std::size_t kShownBytesPerFrame = 8 * 1024;
constexpr std::size_t kSegmentsPerGroup = 64;

class MarkdownWithCaretState : public quillon::StateOf<MarkdownWithCaret> {
 public:
  void dispose() override {
    alive_.end();
    if (caret_) caret_->stop();
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    quillon::ViewRef text = segmentedMarkdown_(context);
    // The same column with or without the caret: when the block stops streaming its segments keep
    // their views, where a new parent would build and lay out all of them again.
    if (!view().caret) return views::column({text, quillon::makeView<quillon::SizedBox>(0.0, 0.0)}, 0,
                                            quillon::CrossAxisAlignment::start);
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

  // The text read a segment at a time as it grows: closed segments keep their views, and only
  // the open last one is read and built again.
  quillon::ViewRef segmentedMarkdown_(quillon::BuildContext& context) {
    const project::TovikColors& colors = project::TovikEditorTheme::of(context).colors;
    if (!(colors == segmentColors_)) {
      closedViews_.clear();
      groupViews_.clear();
      openPieceViews_.clear();
      segmentColors_ = colors;
    }
    const std::string_view shown = shownPart_();
    streamed_.update(shown, !view().caret && shown.size() == view().markdown.size());
    const auto& closed = streamed_.closed();
    if (closedViews_.size() > closed.size() || (!closedViews_.empty() && closedViews_.back().first != closed[closedViews_.size() - 1]))
      closedViews_.clear();
    if (closedViews_.size() < groupViews_.size() * kSegmentsPerGroup) groupViews_.clear();
    for (std::size_t i = closedViews_.size(); i < closed.size(); ++i)
      closedViews_.emplace_back(closed[i], segmentView_(context, *closed[i], true));
    // Closed segments in groups of a fixed count, each group one view kept whole, so that a frame
    // walks the groups and the last few segments rather than every segment of a long reply.
    while ((groupViews_.size() + 1) * kSegmentsPerGroup <= closedViews_.size()) {
      quillon::ViewList group;
      group.reserve(kSegmentsPerGroup);
      for (std::size_t i = groupViews_.size() * kSegmentsPerGroup; group.size() < kSegmentsPerGroup; ++i)
        group.push_back(closedViews_[i].second);
      groupViews_.push_back(quillon::makeView<quillon::RepaintBoundary>(
          views::column(std::move(group), 0, quillon::CrossAxisAlignment::start)));
    }
    quillon::ViewList views(groupViews_.begin(), groupViews_.end());
    views.reserve(views.size() + kSegmentsPerGroup + 1);
    for (std::size_t i = groupViews_.size() * kSegmentsPerGroup; i < closedViews_.size(); ++i)
      views.push_back(closedViews_[i].second);
    if (const std::shared_ptr<const MarkdownSegment>& open = streamed_.open())
      views.push_back(segmentView_(context, *open, false));
    if (views.size() == 1) return views.front();
    return views::column(std::move(views), 0, quillon::CrossAxisAlignment::start);
  }

  // A read segment as Markdown; a plain one as its pieces, each keeping its view while the
  // segment grows.
  quillon::ViewRef segmentView_(quillon::BuildContext& context, const MarkdownSegment& segment, bool closed) {
    if (segment.read) {
      // Each segment keeps its own picture too, so a delta repaints the last one alone.
      return quillon::makeView<quillon::RepaintBoundary>(chatMarkdownBlocks(context, segment.read));
    }
    std::vector<std::pair<std::shared_ptr<const std::string>, quillon::ViewRef>> kept;
    quillon::ViewList pieces;
    for (std::size_t i = 0; i < segment.plain.size(); ++i) {
      const std::shared_ptr<const std::string>& piece = segment.plain[i];
      quillon::ViewRef shown = i < openPieceViews_.size() && openPieceViews_[i].first == piece
                                   ? openPieceViews_[i].second
                                   : plainPiece_(context, *piece, segment.code);
      pieces.push_back(shown);
      kept.emplace_back(piece, shown);
    }
    openPieceViews_ = closed ? decltype(kept){} : std::move(kept);
    return views::column(std::move(pieces), 0, quillon::CrossAxisAlignment::start);
  }


  // The text up to where this frame shows it; when that is short of its end, the next frame
  // shows more.
  std::string_view shownPart_() {
    const std::string_view text = view().markdown.view();
    if (text.size() < shown_) shown_ = 0;
    std::size_t end = std::min(text.size(), shown_ + kShownBytesPerFrame);
    while (end < text.size() && end > shown_ && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    shown_ = end;
    if (shown_ < text.size()) showMoreNextFrame_();
    return text.substr(0, shown_);
  }

  void showMoreNextFrame_() {
    auto* binding = quillon::WidgetsQuillonBinding::instance();
    if (moreAsked_ || !binding) return;
    moreAsked_ = true;
    const base::LifetimeToken alive = alive_.token();
    binding->scheduler().addPostFrameCallback([this, alive](quillon::FrameDuration) {
      if (!alive.alive() || !mounted()) return;
      moreAsked_ = false;
      setState([] {});
    });
    binding->scheduler().scheduleFrame();
  }

  quillon::ViewRef plainPiece_(quillon::BuildContext& context, const std::string& text, bool code) {
    const project::TovikColors& colors = project::TovikEditorTheme::of(context).colors;
    quillon::TextStyle style;
    style.color = quillon::Color(colors.textSecondary);
    style.fontSize = code ? 12 : 14;
    style.height = code ? 1.5 : 1.45;
    style.fontFamily = code ? "monospace" : "packages/tovik_design_tokens/Inter";
    if (!code) style.fontFamilyFallback = {"Inter", quillon::kDefaultFontFamily};
    return quillon::makeView<quillon::RepaintBoundary>(std::make_shared<quillon::Text>(quillon::shownUtf8Text(text), style));
  }

  std::shared_ptr<quillon::AnimationController> caret_;
  // How much of the text the view shows, and whether a frame to show more is asked for.
  std::size_t shown_ = 0;
  bool moreAsked_ = false;
  base::Lifetime alive_;
  StreamedMarkdown streamed_{readChatMarkdownWithinBounds};
  std::vector<std::pair<std::shared_ptr<const MarkdownSegment>, quillon::ViewRef>> closedViews_;
  // The views of the first closed segments, `kSegmentsPerGroup` to each.
  std::vector<quillon::ViewRef> groupViews_;
  // The views of the open plain segment's pieces, by piece.
  std::vector<std::pair<std::shared_ptr<const std::string>, quillon::ViewRef>> openPieceViews_;
  project::TovikColors segmentColors_;
};

}  // namespace

quillon::ViewRef TextBlockWidget::build(quillon::BuildContext&) const {
  return std::make_shared<MarkdownWithCaret>(block->text, block->streaming);
}

std::unique_ptr<quillon::State> MarkdownWithCaret::createState() const {
  return std::make_unique<MarkdownWithCaretState>();
}

}  // namespace tovik::agent_chat
