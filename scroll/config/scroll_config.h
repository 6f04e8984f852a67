#pragma once

#include <chrono>
#include <limits>
#include <optional>
#include <variant>

#include "quillon/animation/curves.h"
#include "quillon/animation/simulation.h"
#include "quillon/foundation/alignment.h"
#include "quillon/foundation/edge_insets.h"
#include "quillon/foundation/geometry.h"
#include "quillon/gestures/mouse_cursor.h"
#include "quillon/rendering/box_constraints.h"
#include "quillon/rendering/render_stack.h"

namespace tovik::scroll {

using Milliseconds = std::chrono::milliseconds;

struct CurvedAnimationConfig {
  // One of the shared named curves; never null.
  const quillon::Curve* curve = &quillon::curveFor(quillon::CurveKind::easeOutCubic);
  Milliseconds duration{300};
  bool operator==(const CurvedAnimationConfig&) const = default;
};

struct SpringAnimationConfig {
  double stiffness = 200.0;
  double damping = 25.0;
  double mass = 1.0;
  quillon::Tolerance tolerance{0.5, 0.001, 0.5};
  bool operator==(const SpringAnimationConfig&) const = default;
};

using AnimationConfig = std::variant<CurvedAnimationConfig, SpringAnimationConfig>;

struct SingleAxisDelegate {
  bool operator==(const SingleAxisDelegate&) const = default;
};
struct FixedCountDelegate {
  int crossAxisCount = 1;
  bool operator==(const FixedCountDelegate&) const = default;
};
struct MaxExtentDelegate {
  double maxCrossAxisExtent = std::numeric_limits<double>::max();
  bool operator==(const MaxExtentDelegate&) const = default;
};

using ScrollGridDelegate = std::variant<SingleAxisDelegate, FixedCountDelegate, MaxExtentDelegate>;

enum class TovikScrollBehavior { center, ensureVisible };
enum class WheelScrollMode { pixel, itemStep };

// The settings of one scroll view; an immutable value that every part of the view reads.
struct ScrollConfig {
  quillon::Axis direction = quillon::Axis::vertical;
  double spacing = 0.0;
  double crossSpacing = 0.0;
  quillon::EdgeInsets padding;
  ScrollGridDelegate gridDelegate = SingleAxisDelegate{};
  AnimationConfig animationConfig = CurvedAnimationConfig{};
  quillon::Size estimatedItemSize{100, 100};
  bool clampEdges = true;
  quillon::TextDirection textDirection = quillon::TextDirection::ltr;
  quillon::Clip clipBehavior = quillon::Clip::hardEdge;
  Milliseconds keyDebounce{0};
  Milliseconds heldKeyActivationDelay{80};
  TovikScrollBehavior defaultBehavior = TovikScrollBehavior::center;
  double scrollWheelSensitivity = 1.0;
  WheelScrollMode wheelScrollMode = WheelScrollMode::pixel;
  bool enableDragScroll = true;
  quillon::SystemMouseCursor itemMouseCursor = quillon::SystemMouseCursor::click;
  bool keepAliveEnabled = false;
  std::optional<double> cacheExtent;
  double rubberBandFactor = 0.35;
  double flingFriction = 0.135;
  AnimationConfig pageAnimationConfig = CurvedAnimationConfig{&quillon::curveFor(quillon::CurveKind::easeOutCubic),
                                                               Milliseconds{500}};
  Milliseconds pageHeldActivationDelay{300};
  double pageHeldMinVelocity = 800.0;
  double pageHeldMaxVelocity = 4000.0;
  Milliseconds pageHeldRampDuration{400};
  std::optional<bool> shrinkWrap;

  // Only these two fields are ever replaced.
  ScrollConfig copyWith(std::optional<bool> enableDragScroll, std::optional<bool> shrinkWrap) const;

  // The main-axis side of a size: height on a vertical view, width on a horizontal one.
  double mainOf(quillon::Size size) const {
    return direction == quillon::Axis::vertical ? size.height : size.width;
  }
  double crossOf(quillon::Size size) const {
    return direction == quillon::Axis::vertical ? size.width : size.height;
  }
  double mainStartPadding() const { return direction == quillon::Axis::vertical ? padding.top : padding.left; }
  double mainEndPadding() const { return direction == quillon::Axis::vertical ? padding.bottom : padding.right; }
  double crossStartPadding() const { return direction == quillon::Axis::vertical ? padding.left : padding.top; }
  double crossEndPadding() const { return direction == quillon::Axis::vertical ? padding.right : padding.bottom; }

  bool operator==(const ScrollConfig&) const = default;
};

// Items per line for a delegate and an available cross extent; a fixed count below 1 counts as 1
// so that no line arithmetic divides by zero.
int scrollCrossAxisCount(const ScrollGridDelegate& delegate, double availableCross);

// The cross extent of one item for that count.
double scrollItemCrossExtent(const ScrollGridDelegate& delegate, int count, double availableCross,
                             double crossSpacing);

}  // namespace tovik::scroll
