#pragma once

// The node kinds of a canvas component tree: a run of `*` elements becomes one tree of these
// plain objects, which a single render box lays out, paints and hit-tests.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillon/foundation/geometry.h"
#include "render/pipeline/canvas/tovik_edge_insets.h"

namespace quillon {
class PaintingContext;
struct BoxConstraints;
}  // namespace quillon

namespace tovik::render {

class TovikComponent;
using TovikComponentPtr = std::shared_ptr<TovikComponent>;

class TovikComponent {
 public:
  virtual ~TovikComponent() = default;
  virtual std::string typeName() const = 0;
};

// No children.
class TovikLeafComponent : public TovikComponent {};

// Stands for the view at `index` in the render box's list of view children.
class TovikQuillonBridgeComponent : public TovikLeafComponent {
 public:
  explicit TovikQuillonBridgeComponent(std::size_t index) : index_(index) {}
  std::size_t index() const { return index_; }
  std::string typeName() const override { return "TovikQuillonBridgeComponent"; }

 private:
  std::size_t index_;
};

// Takes children through `addChild`.
class TovikChildComponent : public TovikComponent {
 public:
  virtual void addChild(TovikComponentPtr child) = 0;
};

class TovikMultiChildrenComponent : public TovikChildComponent {
 public:
  void addChild(TovikComponentPtr child) override { children_.push_back(std::move(child)); }
  const std::vector<TovikComponentPtr>& children() const { return children_; }

 private:
  std::vector<TovikComponentPtr> children_;
};

// A second child replaces the first.
class TovikSingleChildComponent : public TovikChildComponent {
 public:
  void addChild(TovikComponentPtr child) override { child_ = std::move(child); }
  const TovikComponentPtr& child() const { return child_; }

 private:
  TovikComponentPtr child_;
};

// What a layout answers: insets for what lies inside, or a size of its own.
struct TovikLayoutResult {
  std::optional<TovikEdgeInsets> insets;
  std::optional<quillon::Size> size;
};

// The layout kind.
class TovikLayoutMixin {
 public:
  virtual ~TovikLayoutMixin() = default;
  virtual TovikLayoutResult layout(const quillon::BoxConstraints& constraints) = 0;
};

// The painting kind. `area.left`/`area.top` are the absolute top-left corner of the rectangle
// to paint into, `size` its size; `right`/`bottom` carry the chain's outer insets.
class TovikPaintingMixin {
 public:
  virtual ~TovikPaintingMixin() = default;
  virtual void paint(quillon::PaintingContext& context, const TovikEdgeInsets& area, quillon::Size size) = 0;
};

// The state-holding kind: a cache the render boxes hand over to a rebuilt component or dispose.
class TovikStateMixin {
 public:
  virtual ~TovikStateMixin() = default;
  virtual void disposeState() = 0;
  // Takes over `previous`'s cache when it is of the same kind; `previous` keeps none.
  virtual void takeStateFrom(TovikStateMixin& previous) = 0;
};

// Paints nothing of its own: brackets the painting of its child with canvas state.
class TovikEffectComponent : public TovikSingleChildComponent, public TovikPaintingMixin {
 public:
  void paint(quillon::PaintingContext&, const TovikEdgeInsets&, quillon::Size) final {}
  // Calls `paintChild` at most once, between its own set-up and clean-up.
  virtual void paintBracketed(quillon::PaintingContext& context, quillon::Offset offset, quillon::Size size,
                              const std::function<void()>& paintChild) = 0;
};

}  // namespace tovik::render
