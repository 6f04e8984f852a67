/*
 * Splits the closed segments of a growing reply into groups of kSegmentsPerGroup, each shown as
 * one OnScreenGroup. take() adds newly closed segments, show() gives the groups their content and
 * views() hands them out, in that order: a group has no content until show() has run.
 */
#include "agent_chat/blocks/segment_groups.h"

#include <algorithm>
#include <string>
#include <utility>

#include "agent_chat/chat_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"

namespace tovik::agent_chat {
namespace {

// Cuts the text only when called. `from` must not exceed `to`, as the difference is unsigned and
// would wrap.
std::function<std::string()> textOf(const agents::ReplyText& text, std::size_t from, std::size_t to) {
  return [text, from, to] { return std::string(text.view().substr(from, to - from)); };
}

quillon::ViewRef groupColumn(quillon::ViewList views) {
  return quillon::makeView<quillon::RepaintBoundary>(
      views::column(std::move(views), 0, quillon::CrossAxisAlignment::start));
}

}  // namespace

// Counts on every group but the last being full, which holds because a new one is opened only when
// there is none or the last is full. With groups of 4, sizes 4, 4 and 1 give 2 * 4 + 1 = 9.
std::size_t SegmentGroups::segments() const {
  return groups_.empty() ? 0 : (groups_.size() - 1) * kSegmentsPerGroup + groups_.back().segments.size();
}

void SegmentGroups::take(const std::vector<std::shared_ptr<const MarkdownSegment>>& closed,
                         const ClosedView& closedView) {
  const std::size_t held = segments();
  // Only the last held segment is compared, by pointer. Holding 5 and given 7, it adds two if
  // closed[4] is the same object; otherwise, or if given just 3, it starts over.
  if (held > closed.size() || (held && lastSegment_() != closed[held - 1])) clear();
  shownFrom_ = groups_.empty() ? 0 : groups_.size() - 1;
  for (std::size_t i = segments(); i < closed.size(); ++i) add_(closed[i], closedView);
}

void SegmentGroups::show(quillon::ViewRef open, const agents::ReplyText& text, std::size_t openFrom, std::size_t end) {
  if (groups_.empty() || (open && groups_.back().segments.size() == kSegmentsPerGroup)) groups_.emplace_back();
  // The groups that filled since the last show, and the last one, which shows what came since.
  for (std::size_t i = shownFrom_; i + 1 < groups_.size(); ++i) seal_(groups_[i], text);
  Group& last = groups_.back();
  if (last.segments.size() == kSegmentsPerGroup && !open) {
    seal_(last, text);
    return;
  }
  show_(last, std::move(open), text, openFrom, end);
}

const std::shared_ptr<const MarkdownSegment>& SegmentGroups::lastSegment_() const {
  // The last group is empty when show() opened it for the open segment alone; the newest closed
  // segment is then in the group before. At least one segment must be held.
  const Group& last = groups_.back().segments.empty() ? groups_[groups_.size() - 2] : groups_.back();
  return last.segments.back();
}

void SegmentGroups::add_(const std::shared_ptr<const MarkdownSegment>& segment, const ClosedView& closedView) {
  if (groups_.empty() || groups_.back().segments.size() == kSegmentsPerGroup) groups_.emplace_back();
  Group& group = groups_.back();
  group.segments.push_back(segment);
  group.views.push_back(closedView(*segment));
}

// A full group shows the views it filled with once more, then, built again after it was dropped,
// views made anew from its segments.
void SegmentGroups::seal_(Group& group, const agents::ReplyText& text) {
  if (!group.content) group.content = std::make_shared<OnScreenContent>();
  // Already sealed, with no views waiting: sealing again would replace the build function and
  // raise the revision for nothing.
  if (!group.content->growing && group.views.empty()) return;
  auto kept = std::make_shared<quillon::ViewList>(std::move(group.views));
  group.views.clear();
  group.content->growing = false;
  group.content->text = textOf(text, group.segments.front()->from, group.segments.back()->to);
  // The function has its own copy of the segments and shares `kept` with its copies, so the first
  // views are handed out once, whichever copy runs.
  group.content->build = [kept, segments = group.segments, rebuilt = rebuilt_](quillon::BuildContext& context) {
    if (!kept->empty()) return groupColumn(std::exchange(*kept, {}));
    quillon::ViewList views;
    views.reserve(segments.size());
    for (const std::shared_ptr<const MarkdownSegment>& segment : segments) views.push_back(rebuilt(context, *segment));
    return groupColumn(std::move(views));
  };
  ++group.revision;
}

void SegmentGroups::show_(Group& group, quillon::ViewRef open, const agents::ReplyText& text, std::size_t openFrom,
                          std::size_t end) {
  if (!group.content) group.content = std::make_shared<OnScreenContent>();
  OnScreenContent& content = *group.content;
  content.growing = true;
  // Copied, not moved: the group is still filling and needs its views for the next show.
  quillon::ViewList views = group.views;
  if (open) views.push_back(std::move(open));
  content.build = [views = std::move(views)](quillon::BuildContext&) { return groupColumn(views); };
  const std::size_t from = group.segments.empty() ? openFrom : group.segments.front()->from;
  const std::size_t to = open || group.segments.empty() ? end : group.segments.back()->to;
  content.text = textOf(text, from, std::max(from, to));
  // The content object stays the same while its build function changes, so the revision is what
  // marks the change.
  ++group.revision;
}

quillon::ViewList SegmentGroups::views() const {
  quillon::ViewList views;
  views.reserve(groups_.size());
  // Groups are only added at the end, so an index keeps naming the same group until the groups are
  // cleared.
  for (std::size_t i = 0; i < groups_.size(); ++i)
    views.push_back(std::make_shared<OnScreenGroup>(groups_[i].content, groups_[i].revision,
                                                    views::key("segments." + std::to_string(i))));
  return views;
}

}  // namespace tovik::agent_chat
