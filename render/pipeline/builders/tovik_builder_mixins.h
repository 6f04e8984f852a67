#pragma once

// Markers a builder carries; they hold nothing. The pipeline and other subsystems test for them
// with dynamic_cast (see `tovikBuilderHas`).

namespace tovik::render {

class TovikElementBuilder;

// A data or logic element: tagged for the inspector as non-visual, transparent to sliver detection.
class TovikNonVisualMixin {
 public:
  virtual ~TovikNonVisualMixin() = default;
};

// Its children are alternative screen states.
class TovikVariantContainerMixin {
 public:
  virtual ~TovikVariantContainerMixin() = default;
};

class TovikNavigationSourceMixin {
 public:
  virtual ~TovikNavigationSourceMixin() = default;
};

// Builds a sliver.
class TovikSliverMixin {
 public:
  virtual ~TovikSliverMixin() = default;
};

// A one-child sliver builder whose child must build a sliver as well (the sliver wrappers); the
// other one-child sliver builders adapt a box child.
class TovikSliverChildMixin {
 public:
  virtual ~TovikSliverChildMixin() = default;
};

class TovikViewportMixin {
 public:
  virtual ~TovikViewportMixin() = default;
};

// Builds parent data for its parent's layout; never tagged for the inspector.
class TovikParentDataMixin {
 public:
  virtual ~TovikParentDataMixin() = default;
};

// Reads its children as values of its own view (runs of a paragraph) and never builds them, so a
// change of what a child reads rebuilds this element.
class TovikReadsChildrenMixin {
 public:
  virtual ~TovikReadsChildrenMixin() = default;
};

template <class Mixin>
bool tovikBuilderHas(const TovikElementBuilder* builder);

}  // namespace tovik::render
