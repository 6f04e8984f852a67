#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <typeinfo>
#include <unordered_map>

#include "quillon/foundation/color.h"

namespace quillon {

class RenderObject;

// What a render object is, for readers that must recognise it without knowing its class.
enum class RenderObjectKind : std::uint8_t {
  other,
  flex,
  stack,
  indexedStack,
  // The viewport of scrolling lists and grids; shrink-wrapping when it is as long as its content.
  viewport,
  shrinkWrappingViewport,
  listWheelViewport,
  singleChildViewport,
  clipRect,
  clipRRect,
  clipPath,
  clipOval,
  clipSuperellipse,
  opacity,
  animatedOpacity,
  offstage,
  decoratedBox,
  physicalModel,
  physicalShape,
  coloredBox,
  image,
  backdropFilter,
  shaderMask,
  paragraph,
  // A render box that lays out and paints a tree of canvas components.
  componentBox,
  inspectorTag,
};

// Render objects outside the toolkit's own classes (the canvas component boxes, the inspector
// tags, kinds the toolkit adds later) report their kind through this. The kind is one per class:
// readers ask the first object of a class and keep the answer for the others.
class RenderObjectKindSource {
 public:
  virtual ~RenderObjectKindSource() = default;
  virtual RenderObjectKind renderObjectKind() const = 0;
};

// A physical model or shape reports its fill colour through this.
class RenderSurfaceColor {
 public:
  virtual ~RenderSurfaceColor() = default;
  virtual std::optional<Color> surfaceColor() const = 0;
};

// An animated opacity box reports the current value of its animation through this.
class RenderAnimatedOpacityValue {
 public:
  virtual ~RenderAnimatedOpacityValue() = default;
  virtual double currentOpacity() const = 0;
};

// Tells the kind of render objects. It remembers what it found per class for as long as it
// lives, so a walk over a whole tree pays one lookup per object rather than a cast per kind.
class RenderObjectKindReader {
 public:
  RenderObjectKind kindOf(const RenderObject& object);

 private:
  // What a class is; a viewport's kind depends on the instance.
  enum class ClassKind : std::uint8_t { fixed, viewport };
  struct Entry {
    ClassKind classKind = ClassKind::fixed;
    RenderObjectKind kind = RenderObjectKind::other;
  };
  static Entry classify(const RenderObject& object);

  // Keyed by the class's type information object: hashing its name would cost more than the walk.
  std::unordered_map<const std::type_info*, Entry> byClass_;
  // Walks meet runs of a few classes (a list's rows, each a tag over a box over a text), so the
  // last few answers are tried before the map.
  struct Recent {
    const std::type_info* type = nullptr;
    Entry entry;
  };
  std::array<Recent, 4> recent_;
  std::size_t nextRecent_ = 0;
  const Entry& entryOf(const RenderObject& object);
};

}  // namespace quillon
