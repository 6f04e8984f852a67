#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tovik::render {

enum class TovikDragStartBehavior { start, down };

enum class TovikScrollPhysics { never, bouncing, clamping, always };

// How close a scroll simulation must come to its target to count as settled.
struct TovikTolerance {
  double distance = 0.001;
  double time = 0.001;
  double velocity = 0.001;
  bool operator==(const TovikTolerance&) const = default;
};

// The standard easing curves, in table order.
enum class TovikCurve {
  linear,
  decelerate,
  fastLinearToSlowEaseIn,
  fastEaseInToSlowEaseOut,
  ease,
  easeIn,
  easeInToLinear,
  easeInSine,
  easeInQuad,
  easeInCubic,
  easeInQuart,
  easeInQuint,
  easeInExpo,
  easeInCirc,
  easeInBack,
  easeOut,
  linearToEaseOut,
  easeOutSine,
  easeOutQuad,
  easeOutCubic,
  easeOutQuart,
  easeOutQuint,
  easeOutExpo,
  easeOutCirc,
  easeOutBack,
  easeInOut,
  easeInOutSine,
  easeInOutQuad,
  easeInOutCubic,
  easeInOutCubicEmphasized,
  easeInOutQuart,
  easeInOutQuint,
  easeInOutExpo,
  easeInOutCirc,
  easeInOutBack,
  fastOutSlowIn,
  slowMiddle,
  bounceIn,
  bounceOut,
  bounceInOut,
  elasticIn,
  elasticOut,
  elasticInOut,
};
inline constexpr int kTovikCurveCount = 43;
std::string_view tovikCurveName(TovikCurve curve);

// The 36 system cursors, then the two that defer to others.
enum class TovikMouseCursor {
  none,
  basic,
  click,
  forbidden,
  wait,
  progress,
  contextMenu,
  help,
  text,
  verticalText,
  cell,
  precise,
  move,
  grab,
  grabbing,
  noDrop,
  alias,
  copy,
  disappearing,
  allScroll,
  resizeLeftRight,
  resizeUpDown,
  resizeUpLeftDownRight,
  resizeUpRightDownLeft,
  resizeUp,
  resizeDown,
  resizeLeft,
  resizeRight,
  resizeUpLeft,
  resizeUpRight,
  resizeDownLeft,
  resizeDownRight,
  resizeColumn,
  resizeRow,
  zoomIn,
  zoomOut,
  uncontrolled,
  defer,
};
inline constexpr int kTovikSystemCursorCount = 36;
std::string_view tovikMouseCursorName(TovikMouseCursor cursor);

// Spacing of controls: a named density or horizontal and vertical steps.
struct TovikVisualDensity {
  enum class Kind { custom, standard, comfortable, compact, adaptivePlatformDensity };
  Kind kind = Kind::custom;
  double horizontal = 0;
  double vertical = 0;
  bool operator==(const TovikVisualDensity&) const = default;
};

// The keys a shortcut can name.
enum class TovikLogicalKey {
  a,
  b,
  c,
  d,
  e,
  f,
  g,
  h,
  i,
  j,
  k,
  l,
  m,
  n,
  o,
  p,
  q,
  r,
  s,
  t,
  u,
  v,
  w,
  x,
  y,
  z,
  backspace,
  escape,
  tab,
  enter,
  space,
  arrowUp,
  arrowDown,
  arrowLeft,
  arrowRight,
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  f11,
  f12,
};

// A key with exactly these modifiers held.
struct TovikShortcut {
  TovikLogicalKey key = TovikLogicalKey::a;
  bool meta = false;
  bool control = false;
  bool alt = false;
  bool shift = false;
  bool operator==(const TovikShortcut&) const = default;
};

}  // namespace tovik::render
