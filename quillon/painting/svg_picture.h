#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "quillon/foundation/color.h"
#include "quillon/foundation/geometry.h"

namespace quillon {

class Canvas;

// A parsed SVG document drawn with librsvg.
class SvgPicture {
 public:
  // nullopt when the bytes are not a readable SVG document.
  static std::optional<SvgPicture> fromBytes(std::span<const uint8_t> bytes);
  // Replaces "currentColor" by `color` before parsing.
  static std::optional<SvgPicture> fromText(const std::string& text, std::optional<Color> currentColor = {});

  // The document's own size (its viewBox when width and height are absent).
  Size intrinsicSize() const;
  // Draws the document scaled into `viewport`, keeping its aspect ratio, clipped to the viewport.
  void paint(Canvas& canvas, const Rect& viewport) const;

 private:
  struct Handle;
  std::shared_ptr<Handle> handle_;
};

}  // namespace quillon
