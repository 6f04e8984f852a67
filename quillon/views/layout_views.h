/*
 * Declares single-child views that each describe one layout rule as plain values. A view holds its
 * settings in public fields and does no layout itself: createRenderObject reads them for a new
 * render object, and updateRenderObject reads them again for an existing one. Center and SizedBox
 * are only constructors over Align and ConstrainedBox, and share their render objects.
 */
#pragma once

#include <optional>

#include "quillon/foundation/alignment.h"
#include "quillon/foundation/edge_insets.h"
#include "quillon/painting/box_fit.h"
#include "quillon/rendering/box_constraints.h"
#include "quillon/rendering/render_stack.h"
#include "quillon/views/render_object_view.h"

namespace quillon {

class Padding : public SingleChildRenderObjectView {
 public:
  Padding(EdgeInsets padding, ViewRef child = nullptr, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)), padding(padding) {}
  EdgeInsets padding;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

// Places its child by `alignment`; the optional factors are handed to the render object as they
// are, so an empty one stays distinct from any number.
class Align : public SingleChildRenderObjectView {
 public:
  Align(Alignment alignment, ViewRef child = nullptr, std::optional<double> widthFactor = {},
        std::optional<double> heightFactor = {}, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)),
        alignment(alignment), widthFactor(widthFactor), heightFactor(heightFactor) {}
  Alignment alignment;
  std::optional<double> widthFactor;
  std::optional<double> heightFactor;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

// An Align with a fixed alignment and both factors left empty.
class Center : public Align {
 public:
  explicit Center(ViewRef child = nullptr, KeyRef key = nullptr)
      : Align(Alignment::center(), std::move(child), std::nullopt, std::nullopt, std::move(key)) {}
};

class ConstrainedBox : public SingleChildRenderObjectView {
 public:
  ConstrainedBox(BoxConstraints constraints, ViewRef child = nullptr, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)), constraints(constraints) {}
  BoxConstraints constraints;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

// Has no width or height fields: the sizes exist only as the constraints made from them, and the
// base class does the rest.
class SizedBox : public ConstrainedBox {
 public:
  // An empty width or height means that none was given for that axis, which is not the same as
  // 0.0: SizedBox(10.0, std::nullopt) asks for a width of 10 and says nothing of the height.
  SizedBox(std::optional<double> width, std::optional<double> height, ViewRef child = nullptr, KeyRef key = nullptr)
      : ConstrainedBox(BoxConstraints::tightFor(width, height), std::move(child), std::move(key)) {}
  // Asks for infinite size on both axes. The result carries no key, as none is passed on.
  static ViewRef expand(ViewRef child = nullptr) { return std::make_shared<SizedBox>(kInfinity, kInfinity, std::move(child)); }
  // Both zeros are values that are set, so each axis is held to 0 rather than left open. This one
  // has no key either.
  static ViewRef shrink(ViewRef child = nullptr) { return std::make_shared<SizedBox>(0.0, 0.0, std::move(child)); }
};

// Sizes by factors rather than lengths, each axis with its own; either may be left empty.
class FractionallySizedBox : public SingleChildRenderObjectView {
 public:
  FractionallySizedBox(std::optional<double> widthFactor, std::optional<double> heightFactor, ViewRef child = nullptr,
                       Alignment alignment = Alignment::center(), KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)),
        widthFactor(widthFactor), heightFactor(heightFactor), alignment(alignment) {}
  // Declared before `alignment`, matching the order of the constructor's initializers, since
  // members are initialized in the order of declaration.
  std::optional<double> widthFactor, heightFactor;
  Alignment alignment;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

// Holds the ratio as a single number and passes it on unchecked, so a sensible value is up to the
// caller.
class AspectRatio : public SingleChildRenderObjectView {
 public:
  AspectRatio(double aspectRatio, ViewRef child = nullptr, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)), aspectRatio(aspectRatio) {}
  double aspectRatio;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

// Takes a fit and an alignment for its child; by default the child is centered and nothing is
// clipped.
class FittedBox : public SingleChildRenderObjectView {
 public:
  FittedBox(BoxFit fit, ViewRef child = nullptr, Alignment alignment = Alignment::center(), Clip clip = Clip::none,
            KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)), fit(fit), alignment(alignment), clip(clip) {}
  BoxFit fit;
  Alignment alignment;
  Clip clip;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

// Keeps its child in the tree while `offstage` is set, so the flag can be switched without giving
// up the child.
class Offstage : public SingleChildRenderObjectView {
 public:
  explicit Offstage(bool offstage, ViewRef child = nullptr, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)), offstage(offstage) {}
  bool offstage;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

}  // namespace quillon
