#include "agent_chat/blocks/text_block_widget.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "agent_chat/blocks/chat_markdown.h"
#include "agent_chat/blocks/estimated_height.h"
#include "agent_chat/blocks/on_screen_group.h"
#include "agent_chat/chat_views.h"
#include "agent_chat/markdown/streamed_markdown.h"
#include "base/async/lifetime.h"
#include "quillon/text/shown_utf8_text.h"
#include "base/text/whitespace.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/animation/animation_controller.h"
#include "quillon/rendering/render_box.h"
#include "quillon/scrolling/scrollable.h"
#include "quillon/transitions/animation.h"
#include "quillon/transitions/fade_transition.h"
#include "quillon/views/binding.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace tovik::agent_chat {
namespace {

// The text a frame takes into the view beyond what it showed. A frame lays out only what lies
// near the end, the rest standing as estimates, so it may take far more than a stream brings in
// one; a long reply shown at once is still read over a few frames.
constexpr std::size_t kShownBytesPerFrame = 64 * 1024;
// A frame that shows a letter just typed takes no more than a delta of the reply, so that the
// letter waits on little layout; the frames after it take the rest.
constexpr std::size_t kShownBytesInALettersFrame = 4 * 1024;
constexpr std::size_t kSegmentsPerGroup = 16;
// A part made further than this many screens above where the screen last stood, or more than
// one below it, stands as an estimate of its height until it comes near the screen. The chat
// follows the end, but a reply's growth is shown over a short animation: text that comes fast
// lies far below the screen until it is shown, and needs no layout in the frame it comes.
constexpr double kBuiltScreensAbove = 2;
constexpr double kBuiltScreensBelow = 1;

// The width the text was last laid out at and the height of the list it scrolls in, or a guess
// before the first layout.
struct Room {
  double width = 600;
  double screen = 1000;
};

Room roomOf(quillon::BuildContext& context) {
  Room room;
  if (auto* box = dynamic_cast<quillon::RenderBox*>(context.findRenderObject()); box && box->hasSize())
    room.width = box->size().width;
  if (quillon::ScrollableState* scrollable = quillon::ScrollableState::of(context))
    if (auto* box = dynamic_cast<quillon::RenderBox*>(scrollable->context().findRenderObject()); box && box->hasSize())
      room.screen = box->size().height;
  return room;
}

std::shared_ptr<const MarkdownSegment> readSegment(const std::shared_ptr<const MarkdownSegment>& segment) {
  return StreamedMarkdown::readDeferred(readChatMarkdownWithinBounds, segment);
}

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

std::shared_ptr<OnScreenContent> pieceContent(std::shared_ptr<const std::string> piece, bool code, bool estimated) {
  auto content = std::make_shared<OnScreenContent>();
  content->text = std::make_shared<const std::string>(quillon::shownUtf8Text(*piece));
  content->code = code;
  content->estimated = estimated;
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
    const Room room = roomOf(context);
    keepTail_(context, closed, shown, room);
    quillon::ViewRef open;
    if (const std::shared_ptr<const MarkdownSegment>& segment = streamed_.open())
      open = openSegmentView_(context, segment, shown, room);
    quillon::ViewList views;
    views.reserve(groups_.size() + tail_.size() + 1);
    for (const auto& [group, view] : groups_) views.push_back(view);
    for (const auto& [segment, view] : tail_) views.push_back(view);
    if (open) views.push_back(open);
    checkPartsAfterFrame_();
    if (views.size() == 1) return views.front();
    return views::column(std::move(views), 0, quillon::CrossAxisAlignment::start);
  }

  // The closed segments past the groups keep their views; every `kSegmentsPerGroup` of them become
  // a group, built only while it is near the screen, so a long reply mounts what is seen. Segments
  // are put in groups before they are built, and a group made far above the end of the text
  // starts as an estimate: a frame that takes much of a reply lays out only its end.
  void keepTail_(quillon::BuildContext& context, const std::vector<std::shared_ptr<const MarkdownSegment>>& closed,
                 std::string_view shown, const Room& room) {
    const std::size_t grouped = groups_.size() * kSegmentsPerGroup;
    if (tail_.size() > closed.size() - grouped ||
        (!tail_.empty() && tail_.back().first != closed[grouped + tail_.size() - 1]))
      tail_.clear();
    const std::size_t newGroups = (closed.size() - grouped) / kSegmentsPerGroup;
    if (newGroups) {
      // From the last new group back: how far each lies above the end, until one lies far enough
      // above the screen that all before it do too.
      std::vector<bool> far(newGroups, true);
      double below = 0;
      std::size_t end = shown.size();
      for (std::size_t g = newGroups; g-- > 0;) {
        const std::size_t from = closed[grouped + g * kSegmentsPerGroup]->from;
        const std::size_t to = closed[grouped + (g + 1) * kSegmentsPerGroup - 1]->to;
        below += estimatedTextHeight(shown.substr(to, end - to), room.width, false);
        end = to;
        if (farAboveTheScreen_(below, room)) break;
        far[g] = !nearTheScreen_(below, estimatedTextHeight(shown.substr(from, to - from), room.width, false), room);
      }
      for (std::size_t g = 0; g < newGroups; ++g) {
        const auto first = closed.begin() + std::ptrdiff_t(grouped + g * kSegmentsPerGroup);
        std::vector<std::shared_ptr<const MarkdownSegment>> segments(first, first + std::ptrdiff_t(kSegmentsPerGroup));
        lastGrouped_ = segments.back();
        std::shared_ptr<OnScreenContent> group = groupOf_(std::move(segments), far[g]);
        groups_.emplace_back(group, std::make_shared<OnScreenGroup>(group));
      }
      tail_.erase(tail_.begin(),
                  tail_.begin() + std::ptrdiff_t(std::min(tail_.size(), newGroups * kSegmentsPerGroup)));
    }
    for (std::size_t i = groups_.size() * kSegmentsPerGroup + tail_.size(); i < closed.size(); ++i) {
      const std::shared_ptr<const MarkdownSegment> segment = readSegment(closed[i]);
      tail_.emplace_back(closed[i], segment->read ? closedSegmentView(context, *segment)
                                                  : piecesView_(context, *segment, shown, room));
    }
  }

  std::shared_ptr<OnScreenContent> groupOf_(std::vector<std::shared_ptr<const MarkdownSegment>> segments, bool far) {
    auto group = std::make_shared<OnScreenContent>();
    const std::size_t from = segments.front()->from;
    group->text = std::make_shared<const std::string>(view().markdown.view().substr(from, segments.back()->to - from));
    group->estimated = far;
    group->build = [segments = std::move(segments)](quillon::BuildContext& context) {
      quillon::ViewList views;
      views.reserve(segments.size());
      for (const std::shared_ptr<const MarkdownSegment>& segment : segments)
        views.push_back(closedSegmentView(context, *readSegment(segment)));
      return quillon::makeView<quillon::RepaintBoundary>(
          views::column(std::move(views), 0, quillon::CrossAxisAlignment::start));
    };
    return group;
  }

  // The open segment: read, or as its pieces. A build that did not change it keeps its view, for
  // a large one is costly to build again (a table measures all its cells).
  quillon::ViewRef openSegmentView_(quillon::BuildContext& context, const std::shared_ptr<const MarkdownSegment>& segment,
                                    std::string_view shown, const Room& room) {
    if (segment == openSegment_ && openView_) return openView_;
    openSegment_ = segment;
    if (!segment->read) return openView_ = piecesView_(context, *segment, shown, room);
    openPieces_.clear();
    return openView_ = closedSegmentView(context, *segment);
  }

  // A plain segment as its pieces, each built only while near the screen (a laid-out piece holds
  // many times its bytes), and each keeping its part and view while the segment grows and when it
  // closes. A new piece far above the end of the text starts as an estimate.
  quillon::ViewRef piecesView_(quillon::BuildContext&, const MarkdownSegment& segment, std::string_view shown,
                               const Room& room) {
    std::size_t keptPieces = 0;
    while (keptPieces < segment.plain.size() && keptPieces < openPieces_.size() &&
           openPieces_[keptPieces].piece == segment.plain[keptPieces])
      ++keptPieces;
    openPieces_.resize(keptPieces);
    double below = estimatedTextHeight(shown.substr(std::min(shown.size(), segment.to)), room.width, false);
    std::vector<bool> far(segment.plain.size(), true);
    for (std::size_t i = segment.plain.size(); i-- > keptPieces;) {
      if (farAboveTheScreen_(below, room)) break;
      const double own = estimatedTextHeight(*segment.plain[i], room.width, segment.code);
      far[i] = !nearTheScreen_(below, own, room);
      below += own;
    }
    quillon::ViewList pieces;
    pieces.reserve(segment.plain.size());
    for (std::size_t i = 0; i < segment.plain.size(); ++i) {
      if (i >= keptPieces) {
        std::shared_ptr<OnScreenContent> part = pieceContent(segment.plain[i], segment.code, far[i]);
        openPieces_.push_back({segment.plain[i], part, std::make_shared<OnScreenGroup>(part)});
      }
      pieces.push_back(openPieces_[i].view);
    }
    return views::column(std::move(pieces), 0, quillon::CrossAxisAlignment::start);
  }

  // The text up to where this frame shows it; when that is short of its end, the next frame
  // shows more. A frame takes its share once, however often it builds the text.
  std::string_view shownPart_() {
    const std::string_view text = view().markdown.view();
    if (text.size() < shown_) shown_ = 0;
    auto* binding = quillon::WidgetsQuillonBinding::instance();
    const int frame = binding ? binding->scheduler().frameCount() : 0;
    if (!binding || frame != intakeFrame_) {
      intakeFrame_ = frame;
      intakeFrom_ = shown_;
    }
    intakeFrom_ = std::min(intakeFrom_, shown_);
    const bool letter = binding && binding->keyAwaitsFrame();
    std::size_t end =
        std::max(shown_, std::min(text.size(), intakeFrom_ + (letter ? kShownBytesInALettersFrame : kShownBytesPerFrame)));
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

  // Whether a new part whose bottom lies `below` above the text's end is far above where the
  // screen last stood, and so are all before it.
  bool farAboveTheScreen_(double below, const Room& room) const {
    return below > lag_ + kBuiltScreensAbove * room.screen;
  }
  // Whether a new part `own` tall whose bottom lies `below` above the text's end is near where the
  // screen last stood (the end, while the chat shows it), and so is built at once.
  bool nearTheScreen_(double below, double own, const Room& room) const {
    return !farAboveTheScreen_(below, room) && below + own >= lag_ - kBuiltScreensBelow * room.screen;
  }

  // After each frame (a scroll draws one), the parts look whether they are near the screen: text
  // laid out below them, taller or shorter than estimated, moves them without a scroll. The screen
  // is found once, and only the parts near it and those built are asked where they lie.
  void checkPartsAfterFrame_() {
    auto* binding = quillon::WidgetsQuillonBinding::instance();
    if (partsCheckAsked_ || !binding) return;
    partsCheckAsked_ = true;
    const base::LifetimeToken alive = alive_.token();
    binding->scheduler().addPostFrameCallback([this, alive](quillon::FrameDuration) {
      if (!alive.alive()) return;
      partsCheckAsked_ = false;
      if (!mounted()) return;
      checkPartsAfterFrame_();
      placeParts_();
    });
  }

  void placeParts_() {
    auto* own = dynamic_cast<quillon::RenderBox*>(context().findRenderObject());
    quillon::ScrollableState* scrollable = quillon::ScrollableState::of(context());
    auto* screenBox = scrollable ? dynamic_cast<quillon::RenderBox*>(scrollable->context().findRenderObject()) : nullptr;
    if (!own || !own->hasSize() || !own->attached() || !screenBox || !screenBox->hasSize()) return;
    const double top = screenBox->localToGlobal({0, 0}).dy - own->localToGlobal({0, 0}).dy;
    const OnScreenSpan screen{top, top + screenBox->size().height};
    lag_ = own->size().height - screen.bottom;
    // A screen that moved along the text by more than its height since the last frame (a fast
    // reply's growth being shown, a jump) will have moved on by the time parts built for it show:
    // they are built once it comes to rest, a frame later.
    const bool resting = screenTop_ && std::abs(*screenTop_ - top) <= screen.bottom - screen.top;
    screenTop_ = top;
    std::vector<OnScreenContent*> parts;
    parts.reserve(groups_.size() + openPieces_.size());
    for (const auto& [group, view] : groups_) parts.push_back(group.get());
    for (const Piece& piece : openPieces_) parts.push_back(piece.part.get());
    placeParts(parts, *own, screen, resting);
    if (auto* binding = quillon::WidgetsQuillonBinding::instance(); binding && !resting)
      binding->scheduler().scheduleFrame();
  }

  bool partsCheckAsked_ = false;
  // How far the text's end lay below the screen's bottom after the last frame: nothing while the
  // chat shows the end, far more while a fast reply's growth is still being shown.
  double lag_ = 0;
  // Where the screen's top lay in the text after the last frame.
  std::optional<double> screenTop_;
  std::shared_ptr<quillon::AnimationController> caret_;
  // How much of the text the view shows, and whether a frame to show more is asked for.
  std::size_t shown_ = 0;
  bool moreAsked_ = false;
  // The frame that last took text in, and how much was shown before it.
  int intakeFrame_ = -1;
  std::size_t intakeFrom_ = 0;
  base::Lifetime alive_;
  // Closed segments are read when first built: those of a group far above the end wait until it
  // comes near the screen.
  StreamedMarkdown streamed_{readChatMarkdownWithinBounds, true};
  // The first closed segments, `kSegmentsPerGroup` to a group, with their views, and the last of them.
  std::vector<std::pair<std::shared_ptr<OnScreenContent>, quillon::ViewRef>> groups_;
  std::shared_ptr<const MarkdownSegment> lastGrouped_;
  // The closed segments after the groups, with their views.
  std::vector<std::pair<std::shared_ptr<const MarkdownSegment>, quillon::ViewRef>> tail_;
  // The open segment last built, and its view.
  std::shared_ptr<const MarkdownSegment> openSegment_;
  quillon::ViewRef openView_;
  // The parts of the open plain segment's pieces, by piece, with their views.
  struct Piece {
    std::shared_ptr<const std::string> piece;
    std::shared_ptr<OnScreenContent> part;
    quillon::ViewRef view;
  };
  std::vector<Piece> openPieces_;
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
