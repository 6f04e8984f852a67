/*
 * Lays children out in runs, wrapping to a new run when the next child would pass the limit along
 * the main axis. performLayout sizes the children and groups them, takes its own size from the
 * runs, then shares out the free space twice: between runs and within each run. Positions are
 * worked out as if both axes ran forwards and are mirrored at the very end for right-to-left or
 * upward directions. The intrinsic size methods foresee the same wrapping from the children's
 * intrinsic sizes, without laying anything out.
 */
#include "quillon/rendering/render_wrap.h"

#include <algorithm>
#include <cmath>

namespace quillon {
namespace {

// Turns free space into a gap before the first item and a step between items; the step includes
// the normal spacing. With free 30, spacing 5 and 3 items, spaceBetween gives leading 0 and
// between 20, spaceAround gives 5 and 15, and spaceEvenly gives 7.5 and 12.5.
void distribute(WrapAlignment a, double free, int count, double spacing, double& leading, double& between) {
  leading = 0;
  between = spacing;
  switch (a) {
    case WrapAlignment::start: break;
    case WrapAlignment::end: leading = free; break;
    case WrapAlignment::center: leading = free / 2; break;
    // A single item has no gap to widen, and the test also avoids dividing by zero.
    case WrapAlignment::spaceBetween: between += count > 1 ? free / (count - 1) : 0; break;
    case WrapAlignment::spaceAround:
      between += count > 0 ? free / count : 0;
      leading = count > 0 ? free / count / 2 : 0;
      break;
    case WrapAlignment::spaceEvenly:
      between += free / (count + 1);
      leading = free / (count + 1);
      break;
  }
}

}  // namespace

RenderWrap::RenderWrap(WrapConfig config) : config_(config) {}

void RenderWrap::setConfig(const WrapConfig& config) {
  if (config == config_) return;
  config_ = config;
  markNeedsLayout();
}

void RenderWrap::performLayout() {
  const BoxConstraints& c = constraints();
  const bool horizontal = config_.direction == Axis::horizontal;
  const double mainLimit = horizontal ? c.maxWidth : c.maxHeight;
  // Children are limited along the main axis but free across it, so one child alone is not laid
  // out wider than a horizontal wrap's limit.
  const BoxConstraints childConstraints =
      horizontal ? BoxConstraints{0, c.maxWidth, 0, kInfinity} : BoxConstraints{0, kInfinity, 0, c.maxHeight};
  auto mainOf = [&](Size s) { return horizontal ? s.width : s.height; };
  auto crossOf = [&](Size s) { return horizontal ? s.height : s.width; };

  struct Run {
    double main = 0, cross = 0;
    std::vector<RenderBox*> children;
  };
  std::vector<Run> runs(1);
  for (const auto& child : children()) {
    child->layout(childConstraints, ParentUsesSize::yes);
    const double m = mainOf(child->size());
    Run& run = runs.back();
    // An empty run takes any child, so an oversized one still gets a place. The small tolerance
    // keeps rounding from breaking a run that fits exactly. With limit 100, spacing 10 and widths
    // 40, 40, 30, the first two make 90 and the third would make 130, so it starts a new run.
    if (!run.children.empty() && run.main + config_.spacing + m > mainLimit + 1e-9) runs.emplace_back();
    // Fetched again because emplace_back may move the runs in memory and leave the earlier
    // reference dangling.
    Run& target = runs.back();
    if (!target.children.empty()) target.main += config_.spacing;
    target.main += m;
    target.cross = std::max(target.cross, crossOf(child->size()));
    target.children.push_back(child.get());
  }
  // Only happens with no children at all; runCount_ is then 0.
  if (runs.back().children.empty()) runs.pop_back();
  runCount_ = int(runs.size());
  double mainExtent = 0, crossExtent = 0;
  for (size_t i = 0; i < runs.size(); ++i) {
    mainExtent = std::max(mainExtent, runs[i].main);
    crossExtent += runs[i].cross + (i > 0 ? config_.runSpacing : 0);
  }
  setSize(horizontal ? c.constrain({mainExtent, crossExtent}) : c.constrain({crossExtent, mainExtent}));
  const double containerMain = mainOf(size()), containerCross = crossOf(size());
  const bool flipMain = horizontal ? config_.textDirection == TextDirection::rtl
                                   : config_.verticalDirection == VerticalDirection::up;
  const bool flipCross = horizontal ? config_.verticalDirection == VerticalDirection::up
                                    : config_.textDirection == TextDirection::rtl;
  double runLeading, runBetween;
  // Free space is held at zero or more, so runs that overflow the box are packed from its leading
  // edge instead of getting negative gaps.
  distribute(config_.runAlignment, std::max(0.0, containerCross - crossExtent), int(runs.size()), config_.runSpacing,
             runLeading, runBetween);
  double crossPos = runLeading;
  for (const Run& run : runs) {
    double leading, between;
    distribute(config_.alignment, std::max(0.0, containerMain - run.main), int(run.children.size()),
               config_.spacing, leading, between);
    double mainPos = leading;
    for (RenderBox* child : run.children) {
      const Size cs = child->size();
      double inRun = 0;
      switch (config_.crossAxisAlignment) {
        case WrapCrossAlignment::start: inRun = 0; break;
        case WrapCrossAlignment::end: inRun = run.cross - crossOf(cs); break;
        case WrapCrossAlignment::center: inRun = (run.cross - crossOf(cs)) / 2; break;
      }
      // Mirrors the child within the container: in a width of 100, a child 30 wide at 10 moves to
      // 60.
      const double m = flipMain ? containerMain - mainPos - mainOf(cs) : mainPos;
      // The flipped form mirrors the run in the container and the child in its run. In a container
      // of 100, a run at 20 that is 40 deep with a child of 10 at its start gives 100 - 20 - 40 +
      // 30 = 70.
      const double x = flipCross ? containerCross - crossPos - run.cross + (run.cross - crossOf(cs) - inRun)
                                 : crossPos + inRun;
      setChildOffset(*child, horizontal ? Offset{m, x} : Offset{x, m});
      mainPos += mainOf(cs) + between;
    }
    crossPos += run.cross + runBetween;
  }
}

// Declared ahead because the width methods use it before its definition.
static double runCrossExtent(const std::vector<std::unique_ptr<RenderBox>>& children,
                             const WrapConfig& config, double limit);

double RenderWrap::computeMinIntrinsicWidth(double h) const {
  if (config_.direction == Axis::vertical) return runCrossExtent(children(), config_, h);
  double r = 0;
  // Each child may end up in a run of its own, so the widest child sets the minimum. A vertical
  // wrap instead adds up the widths of its runs for the given height.
  for (const auto& c : children()) r = std::max(r, c->getMinIntrinsicWidth(kInfinity));
  return r;
}
double RenderWrap::computeMaxIntrinsicWidth(double h) const {
  if (config_.direction == Axis::vertical) return runCrossExtent(children(), config_, h);
  double r = 0;
  for (const auto& c : children()) r += c->getMaxIntrinsicWidth(kInfinity);
  // The maximum is everything in one run: widths 40, 40 and 30 with spacing 10 need 130.
  return r + (childCount() > 1 ? config_.spacing * (childCount() - 1) : 0);
}
// Height of the runs a horizontal wrap makes at `width` (or width of a vertical one at `height`).
static double runCrossExtent(const std::vector<std::unique_ptr<RenderBox>>& children,
                             const WrapConfig& config, double limit) {
  const bool horizontal = config.direction == Axis::horizontal;
  double total = 0, runMain = 0, runCross = 0;
  bool first = true, runEmpty = true;
  for (const auto& c : children) {
    // A child wider than the limit is counted at the limit, as it would be laid out, and its cross
    // size is asked for at that width.
    const double main = horizontal ? std::min(c->getMaxIntrinsicWidth(kInfinity), limit)
                                   : std::min(c->getMaxIntrinsicHeight(kInfinity), limit);
    const double cross = horizontal ? c->getMaxIntrinsicHeight(main) : c->getMaxIntrinsicWidth(main);
    if (!runEmpty && runMain + config.spacing + main > limit + 1e-9) {
      // The run is closed before the child is added; runSpacing goes in front of every run but the
      // first.
      total += runCross + (first ? 0 : config.runSpacing);
      first = false;
      runMain = 0;
      runCross = 0;
      runEmpty = true;
    }
    runMain += (runEmpty ? 0 : config.spacing) + main;
    runCross = std::max(runCross, cross);
    runEmpty = false;
  }
  // The loop closes a run only when another child follows, so the last one is added here.
  if (!runEmpty) total += runCross + (first ? 0 : config.runSpacing);
  return total;
}

double RenderWrap::computeMinIntrinsicHeight(double w) const {
  if (config_.direction == Axis::horizontal) return runCrossExtent(children(), config_, w);
  double r = 0;
  for (const auto& c : children()) r = std::max(r, c->getMinIntrinsicHeight(kInfinity));
  return r;
}
double RenderWrap::computeMaxIntrinsicHeight(double w) const {
  if (config_.direction == Axis::horizontal) return runCrossExtent(children(), config_, w);
  double r = 0;
  for (const auto& c : children()) r += c->getMaxIntrinsicHeight(kInfinity);
  return r + (childCount() > 1 ? config_.spacing * (childCount() - 1) : 0);
}

void RenderWrap::paint(PaintingContext& context, Offset offset) {
  if (config_.clipBehavior != Clip::none) {
    // The clip only surrounds the painting; child offsets are the same with or without it.
    context.pushClipRect(paintBounds().shift(offset), [&] { defaultPaint(context, offset); });
    return;
  }
  defaultPaint(context, offset);
}

}  // namespace quillon
