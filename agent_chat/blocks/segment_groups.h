#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "agent_chat/blocks/on_screen_group.h"
#include "agent_chat/markdown/streamed_markdown.h"
#include "agents/interface/reply_text.h"
#include "quillon/views/view.h"

namespace tovik::agent_chat {

// A reply's segments in groups of `kSegmentsPerGroup`, each a part built only near the screen.
// The last group fills as segments close and holds the open segment's view after them; when it is
// full it keeps the views it was shown with, so a segment is built and laid out once, and only the
// last group changes as the reply grows.
class SegmentGroups {
 public:
  static constexpr std::size_t kSegmentsPerGroup = 64;
  // The view of a segment that has just closed.
  using ClosedView = std::function<quillon::ViewRef(const MarkdownSegment&)>;
  // The view of a closed segment of a group built again after it was dropped.
  using RebuiltView = std::function<quillon::ViewRef(quillon::BuildContext&, const MarkdownSegment&)>;

  explicit SegmentGroups(RebuiltView rebuilt) : rebuilt_(std::move(rebuilt)) {}

  // Takes the closed segments as they stand: segments other than those taken before start the
  // groups over.
  void take(const std::vector<std::shared_ptr<const MarkdownSegment>>& closed, const ClosedView& closedView);
  // Then shows them and the view of the open segment (none without one), which lies from
  // `openFrom` to `end` of `text`.
  void show(quillon::ViewRef open, const agents::ReplyText& text, std::size_t openFrom, std::size_t end);
  void clear() {
    groups_.clear();
    shownFrom_ = 0;
  }

  // One view per group, oldest first, keyed by its place.
  quillon::ViewList views() const;
  std::size_t segments() const;

 private:
  struct Group {
    std::shared_ptr<OnScreenContent> content;
    std::vector<std::shared_ptr<const MarkdownSegment>> segments;
    // The views of a filling group's segments.
    quillon::ViewList views;
    int revision = 0;
  };
  // The last segment held; only while one is.
  const std::shared_ptr<const MarkdownSegment>& lastSegment_() const;
  void add_(const std::shared_ptr<const MarkdownSegment>& segment, const ClosedView& closedView);
  void seal_(Group& group, const agents::ReplyText& text);
  void show_(Group& group, quillon::ViewRef open, const agents::ReplyText& text, std::size_t openFrom,
             std::size_t end);

  RebuiltView rebuilt_;
  std::vector<Group> groups_;
  // The first group that may have filled since the last show.
  std::size_t shownFrom_ = 0;
};

}  // namespace tovik::agent_chat
