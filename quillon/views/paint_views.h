/*
 * Declares views that draw, clip, fade, transform or arrange their children. They are plain
 * holders of settings: the element made by the base class calls createRenderObject on mounting,
 * and updateRenderObject when a new view takes the old one's place or the element rebuilds. The
 * fields are public and can be set after construction, but a change reaches the render object only
 * when one of those two methods runs. All but Wrap take a single child; Wrap takes a list.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "quillon/foundation/matrix4.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/painting/vector_path.h"
#include "quillon/rendering/render_decorated_box.h"
#include "quillon/rendering/render_stack.h"
#include "quillon/rendering/render_wrap.h"
#include "quillon/views/render_object_view.h"

namespace quillon {

// A declaration is enough here, as shared_ptr can hold and release a type that is incomplete at
// this point.
class CustomPainter;

class DecoratedBox : public SingleChildRenderObjectView {
 public:
  DecoratedBox(BoxDecoration decoration, ViewRef child = nullptr,
               DecorationPosition position = DecorationPosition::background, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)), decoration(std::move(decoration)), position(position) {}
  BoxDecoration decoration;
  DecorationPosition position;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

// Has a render object of its own, RenderColoredBox, so a plain colour needs no BoxDecoration.
class ColoredBox : public SingleChildRenderObjectView {
 public:
  ColoredBox(Color color, ViewRef child = nullptr, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)), color(color) {}
  Color color;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

// Defaults to a hard edge, where the rounded, oval and path clips below default to antialiasing.
class ClipRect : public SingleChildRenderObjectView {
 public:
  explicit ClipRect(ViewRef child, Clip clip = Clip::hardEdge, std::function<Rect(Size)> clipper = {}, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)), clip(clip), clipper(std::move(clipper)) {}
  Clip clip;
  // Maps a size to the clip rectangle. It is empty unless given, and is passed on empty, so
  // RenderClipRect has to cope with having no clipper.
  std::function<Rect(Size)> clipper;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

class ClipRRect : public SingleChildRenderObjectView {
 public:
  ClipRRect(BorderRadius radius, ViewRef child, Clip clip = Clip::antiAlias, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)), radius(radius), clip(clip) {}
  BorderRadius radius;
  Clip clip;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

class ClipOval : public SingleChildRenderObjectView {
 public:
  explicit ClipOval(ViewRef child, Clip clip = Clip::antiAlias, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)), clip(clip) {}
  Clip clip;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

class ClipPath : public SingleChildRenderObjectView {
 public:
  ClipPath(std::function<Path(Size)> clipper, ViewRef child, Clip clip = Clip::antiAlias, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)), clipper(std::move(clipper)), clip(clip) {}
  // Unlike ClipRect's, the constructor requires this argument. Two std::function values cannot be
  // compared with ==, so a new view's clipper cannot be recognised that way as the one already
  // set.
  std::function<Path(Size)> clipper;
  Clip clip;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

class Opacity : public SingleChildRenderObjectView {
 public:
  Opacity(double opacity, ViewRef child = nullptr, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)), opacity(opacity) {}
  // Passed to RenderOpacity as given; nothing in this view limits it to a range.
  double opacity;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

class Transform : public SingleChildRenderObjectView {
 public:
  Transform(Matrix4 transform, ViewRef child, std::optional<Alignment> alignment = Alignment::center(),
            std::optional<Offset> origin = {}, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)), transform(transform), alignment(alignment), origin(origin) {}
  Matrix4 transform;
  // Leaving the constructor argument out gives the centre; passing std::nullopt is what leaves the
  // alignment unset.
  std::optional<Alignment> alignment;
  std::optional<Offset> origin;
  std::optional<FilterQuality> filterQuality;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

class CustomPaint : public SingleChildRenderObjectView {
 public:
  CustomPaint(std::shared_ptr<CustomPainter> painter, ViewRef child = nullptr, Size size = {},
              std::shared_ptr<CustomPainter> foregroundPainter = nullptr, KeyRef key = nullptr)
      : SingleChildRenderObjectView(std::move(child), std::move(key)),
        painter(std::move(painter)), foregroundPainter(std::move(foregroundPainter)), size(size) {}
  // Shared ownership lets one painter serve successive views and outlive the view that first
  // carried it. Either painter may be null, which is the default for the foreground one.
  std::shared_ptr<CustomPainter> painter;
  std::shared_ptr<CustomPainter> foregroundPainter;
  // Reaches the render object as its preferred size.
  Size size;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  void updateRenderObject(BuildContext&, RenderObject& r) const override;
};

// Does not override updateRenderObject, since it has no setting that could change.
class RepaintBoundary : public SingleChildRenderObjectView {
 public:
  explicit RepaintBoundary(ViewRef child, KeyRef key = nullptr) : SingleChildRenderObjectView(std::move(child), std::move(key)) {}
  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
};

class Wrap : public MultiChildRenderObjectView {
 public:
  explicit Wrap(ViewList children, WrapConfig config = {}, KeyRef key = nullptr)
      : MultiChildRenderObjectView(std::move(children), std::move(key)), config(config) {}
  // The textDirection inside it is replaced whenever the RenderWrap is configured. To choose a
  // direction, set the view's own field below, which the constructor does not take.
  WrapConfig config;
  // Without one, the enclosing Directionality's.
  std::optional<TextDirection> textDirection;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
  void updateRenderObject(BuildContext& context, RenderObject& r) const override;
};

}  // namespace quillon
