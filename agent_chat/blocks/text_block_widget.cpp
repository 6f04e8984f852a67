#include "agent_chat/blocks/text_block_widget.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string_view>
#include <utility>
#include <vector>

#include "agent_chat/blocks/chat_markdown.h"
#include "agent_chat/blocks/on_screen_group.h"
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

quillon::ViewRef plainPiece(quillon::BuildContext& context, const std::string& text, bool code) {
  const project::TovikColors& colors = project::TovikEditorTheme::of(context).colors;
  quillon::TextStyle style;
  style.color = quillon::Color(colors.textSecondary);
  style.fontSize = code ? 12 : 14;
  style.height = code ? 1.5 : 1.45;
  style.fontFamily = code ? "monospace" : "packages/tovik_design_tokens/Inter";
  if (!code) style.fontFamilyFallback = {"Inter", quillon::kDefaultFontFamily};
  return quillon::makeView<quillon::RepaintBoundary>(std::make_shared<quillon::Text>(quillon::shownUtf8Text(text), style));
}

// A closed segment as Markdown, with a picture of its own so that a delta repaints the last one
// alone; a plain one as its pieces.
quillon::ViewRef closedSegmentView(quillon::BuildContext& context, const MarkdownSegment& segment) {
  if (segment.read) return quillon::makeView<quillon::RepaintBoundary>(chatMarkdownBlocks(context, segment.read));
  quillon::ViewList pieces;
  pieces.reserve(segment.plain.size());
  for (const std::shared_ptr<const std::string>& piece : segment.plain)
    pieces.push_back(plainPiece(context, *piece, segment.code));
  return views::column(std::move(pieces), 0, quillon::CrossAxisAlignment::start);
}

std::shared_ptr<OnScreenContent> pieceContent(std::shared_ptr<const std::string> piece, bool code) {
  auto content = std::make_shared<OnScreenContent>();
  content->text = quillon::shownUtf8Text(*piece);
  content->build = [piece = std::move(piece), code](quillon::BuildContext& context) {
    return plainPiece(context, *piece, code);
  };
  return content;
}

class MarkdownWithCaretState : public quillon::StateOf<MarkdownWithCaret> {
 public:
  void dispose() override {
    alive_.end();
    if (caret_) caret_->stop();
  }

  // The caret goes when the block stops streaming, and its blink's frames with it.
  void didUpdateView(const quillon::View&) override {
    if (view().caret || !caret_) return;
    caret_->stop();
    caret_.reset();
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
      groups_.clear();
      tail_.clear();
      openPieces_.clear();
      openView_ = nullptr;
      segmentColors_ = colors;
    }
    const std::string_view shown = shownPart_();
    streamed_.update(shown, !view().caret && shown.size() == view().markdown.size());
    const auto& closed = streamed_.closed();
    const std::size_t grouped = groups_.size() * kSegmentsPerGroup;
    if (grouped > closed.size() || (grouped && lastGrouped_ != closed[grouped - 1])) {
      groups_.clear();
      tail_.clear();
    }
    keepTail_(context, closed);
    quillon::ViewList views;
    views.reserve(groups_.size() + tail_.size() + 1);
    for (const std::shared_ptr<OnScreenContent>& group : groups_) views.push_back(std::make_shared<OnScreenGroup>(group));
    for (const auto& [segment, view] : tail_) views.push_back(view);
    if (const std::shared_ptr<const MarkdownSegment>& open = streamed_.open())
      views.push_back(openSegmentView_(context, open));
    if (views.size() == 1) return views.front();
    return views::column(std::move(views), 0, quillon::CrossAxisAlignment::start);
  }

  // The closed segments past the groups keep their views; every `kSegmentsPerGroup` of them become
  // a group, built only while it is near the screen, so a long reply mounts what is seen.
  void keepTail_(quillon::BuildContext& context, const std::vector<std::shared_ptr<const MarkdownSegment>>& closed) {
    const std::size_t grouped = groups_.size() * kSegmentsPerGroup;
    if (tail_.size() > closed.size() - grouped ||
        (!tail_.empty() && tail_.back().first != closed[grouped + tail_.size() - 1]))
      tail_.clear();
    for (std::size_t i = grouped + tail_.size(); i < closed.size(); ++i)
      tail_.emplace_back(closed[i], closed[i]->read ? closedSegmentView(context, *closed[i])
                                                    : piecesView_(context, *closed[i]));
    while (tail_.size() >= kSegmentsPerGroup) {
      std::vector<std::shared_ptr<const MarkdownSegment>> segments;
      segments.reserve(kSegmentsPerGroup);
      for (std::size_t i = 0; i < kSegmentsPerGroup; ++i) segments.push_back(tail_[i].first);
      tail_.erase(tail_.begin(), tail_.begin() + std::ptrdiff_t(kSegmentsPerGroup));
      lastGrouped_ = segments.back();
      groups_.push_back(groupOf_(std::move(segments)));
    }
  }

  std::shared_ptr<OnScreenContent> groupOf_(std::vector<std::shared_ptr<const MarkdownSegment>> segments) {
    auto group = std::make_shared<OnScreenContent>();
    const std::size_t from = segments.front()->from;
    group->text = std::string(view().markdown.view().substr(from, segments.back()->to - from));
    group->build = [segments = std::move(segments)](quillon::BuildContext& context) {
      quillon::ViewList views;
      views.reserve(segments.size());
      for (const std::shared_ptr<const MarkdownSegment>& segment : segments)
        views.push_back(closedSegmentView(context, *segment));
      return quillon::makeView<quillon::RepaintBoundary>(
          views::column(std::move(views), 0, quillon::CrossAxisAlignment::start));
    };
    return group;
  }

  // The open segment: read, or as its pieces. A build that did not change it keeps its view, for
  // a large one is costly to build again (a table measures all its cells).
  quillon::ViewRef openSegmentView_(quillon::BuildContext& context, const std::shared_ptr<const MarkdownSegment>& segment) {
    if (segment == openSegment_ && openView_) return openView_;
    openSegment_ = segment;
    if (!segment->read) return openView_ = piecesView_(context, *segment);
    openPieces_.clear();
    return openView_ = closedSegmentView(context, *segment);
  }

  // A plain segment as its pieces, each built only while near the screen (a laid-out piece holds
  // many times its bytes), and each keeping its part while the segment grows and when it closes.
  quillon::ViewRef piecesView_(quillon::BuildContext&, const MarkdownSegment& segment) {
    std::vector<std::pair<std::shared_ptr<const std::string>, std::shared_ptr<OnScreenContent>>> kept;
    quillon::ViewList pieces;
    for (std::size_t i = 0; i < segment.plain.size(); ++i) {
      const std::shared_ptr<const std::string>& piece = segment.plain[i];
      std::shared_ptr<OnScreenContent> part = i < openPieces_.size() && openPieces_[i].first == piece
                                                  ? openPieces_[i].second
                                                  : pieceContent(piece, segment.code);
      // Made anew on each build, so that each part looks again whether it is near the screen.
      pieces.push_back(std::make_shared<OnScreenGroup>(part));
      kept.emplace_back(piece, std::move(part));
    }
    openPieces_ = std::move(kept);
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

  std::shared_ptr<quillon::AnimationController> caret_;
  // How much of the text the view shows, and whether a frame to show more is asked for.
  std::size_t shown_ = 0;
  bool moreAsked_ = false;
  base::Lifetime alive_;
  StreamedMarkdown streamed_{readChatMarkdownWithinBounds};
  // The first closed segments, `kSegmentsPerGroup` to a group, and the last of them.
  std::vector<std::shared_ptr<OnScreenContent>> groups_;
  std::shared_ptr<const MarkdownSegment> lastGrouped_;
  // The closed segments after the groups, with their views.
  std::vector<std::pair<std::shared_ptr<const MarkdownSegment>, quillon::ViewRef>> tail_;
  // The open segment last built, and its view.
  std::shared_ptr<const MarkdownSegment> openSegment_;
  quillon::ViewRef openView_;
  // The parts of the open plain segment's pieces, by piece.
  std::vector<std::pair<std::shared_ptr<const std::string>, std::shared_ptr<OnScreenContent>>> openPieces_;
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
