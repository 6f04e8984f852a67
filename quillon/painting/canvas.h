#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "quillon/foundation/geometry.h"
#include "quillon/foundation/matrix4.h"
#include "quillon/painting/image.h"
#include "quillon/painting/paint.h"
#include "quillon/painting/vector_path.h"

struct _cairo;
struct _cairo_surface;

namespace quillon {

class Paragraph;

enum class ClipOp { intersect, difference };
enum class ClipAntiAlias { antiAlias, hardEdge };

// Draws into an image with Cairo. Coordinates are logical; `devicePixelRatio` scales them to pixels.
class Canvas {
 public:
  explicit Canvas(Image& target, double devicePixelRatio = 1.0);
  // Draws into a Cairo surface of this library (a kept picture of a repaint boundary); the
  // matrix starts as the identity.
  Canvas(_cairo_surface* surface, double devicePixelRatio);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int save();
  // Everything drawn until the matching restore is composed as one layer with `paint`'s
  // opacity (its colour's alpha), blend mode and colour filter.
  void saveLayer(const std::optional<Rect>& bounds, const Paint& paint);
  void restore();
  int getSaveCount() const;
  void restoreToCount(int count);

  void translate(double dx, double dy);
  void scale(double sx, double sy);
  void rotate(double radians);
  void skew(double sx, double sy);
  // Perspective parts of the matrix are dropped: Cairo draws affine transforms only.
  void transform(const Matrix4& matrix);
  Matrix4 getTransform() const;

  void clipRect(const Rect& rect, ClipOp op = ClipOp::intersect, ClipAntiAlias aa = ClipAntiAlias::antiAlias);
  void clipRRect(const RRect& rrect, ClipAntiAlias aa = ClipAntiAlias::antiAlias);
  void clipPath(const Path& path, ClipAntiAlias aa = ClipAntiAlias::antiAlias);
  Rect getLocalClipBounds() const;
  Rect getDeviceClipBounds() const;
  // Where, in device pixels, what this canvas draws shows. A picture recorded with a margin
  // around what shows draws the margin only to learn where it inks, so drawing there may be
  // approximate.
  void setShownArea(const Rect& device) { shownArea_ = device; }
  // That area in the current coordinates, within the clip; the clip's bounds when none is set.
  Rect getLocalShownBounds() const;
  // Where drawing that a clip cuts off is about to show (a box growing to its content), given in
  // the current coordinates: text there keeps its shaping for the frames that show it. Returns
  // the area set before, in device pixels, for `setDeviceComingArea`.
  std::optional<Rect> setComingArea(const Rect& local);
  void setDeviceComingArea(std::optional<Rect> device) { comingArea_ = device; }
  std::optional<Rect> deviceComingArea() const { return comingArea_; }
  // That area in the current coordinates; none when no box is growing.
  std::optional<Rect> getLocalComingBounds() const;

  void drawColor(Color color, BlendMode mode = BlendMode::srcOver);
  void drawPaint(const Paint& paint);
  void drawLine(Offset p1, Offset p2, const Paint& paint);
  void drawRect(const Rect& rect, const Paint& paint);
  void drawRRect(const RRect& rrect, const Paint& paint);
  // The area between two rounded rectangles.
  void drawDRRect(const RRect& outer, const RRect& inner, const Paint& paint);
  void drawOval(const Rect& rect, const Paint& paint);
  void drawCircle(Offset center, double radius, const Paint& paint);
  void drawArc(const Rect& oval, double startAngle, double sweepAngle, bool useCenter, const Paint& paint);
  void drawPath(const Path& path, const Paint& paint);
  void drawImage(const Image& image, Offset offset, const Paint& paint);
  void drawImageRect(const Image& image, const Rect& src, const Rect& dst, const Paint& paint);
  // Nine-patch: the corners outside `center` keep their size, the rest stretches.
  void drawImageNine(const Image& image, const Rect& center, const Rect& dst, const Paint& paint);
  void drawParagraph(const Paragraph& paragraph, Offset offset);

  double devicePixelRatio() const { return devicePixelRatio_; }
  // For painting code of this library that talks to Cairo directly.
  _cairo* nativeHandle() const { return cr_; }
  // Set once something drawn depends on the pixels already under it (a blend mode other than
  // source-over, a colour filter on a layer, a backdrop filter): such drawing cannot be kept as
  // a picture and composed later.
  bool readsBackdrop() const { return readsBackdrop_; }
  void noteReadsBackdrop() { readsBackdrop_ = true; }

  // Whether this canvas draws a view's frame (directly, or into a picture kept for it), with its
  // device pixel (0, 0) at `origin` of the frame's pixels.
  bool paintsFrame() const { return paintsFrame_; }
  Offset frameOrigin() const { return frameOrigin_; }
  void setPaintsFrame(Offset origin) {
    paintsFrame_ = true;
    frameOrigin_ = origin;
  }
  // Where `local` (in the current coordinates) lands on the frame, in its pixels and rounded out
  // to whole ones; none when this canvas does not draw a frame.
  std::optional<Rect> frameAreaOf(const Rect& local) const;

 private:
  struct SaveEntry {
    bool isLayer = false;
    Paint paint;
  };
  void fillOrStroke(const Paint& paint, const std::optional<Rect>& localBounds);
  // A blurred fill of a rounded rectangle from the blurred-shape cache; false when the paint or
  // the transform is one the cache does not keep.
  bool drawCachedBlur(const RRect& rrect, const Paint& paint);
  void restoreLayer(const Paint& paint);
  void noteBlendMode(BlendMode mode) {
    if (mode != BlendMode::srcOver) readsBackdrop_ = true;
  }

  Image target_;
  double devicePixelRatio_ = 1;
  _cairo* cr_ = nullptr;
  std::vector<SaveEntry> saves_;
  bool readsBackdrop_ = false;
  bool paintsFrame_ = false;
  Offset frameOrigin_;
  std::optional<Rect> shownArea_;
  std::optional<Rect> comingArea_;
};

}  // namespace quillon
