#pragma once

#include <cstdint>

#include "quillon/layout/decoration.h"

namespace tovik::product_ui {

// A two-colour gradient from the box's top left to its bottom right, whatever size the box takes,
// under the given corner radius.
class CornerGradient : public quillon::Decoration {
 public:
  CornerGradient(std::uint32_t from, std::uint32_t to, quillon::BorderRadius radius)
      : from_(from), to_(to), radius_(radius) {}
  static quillon::DecorationRef of(std::uint32_t from, std::uint32_t to, quillon::BorderRadius radius) {
    return std::make_shared<CornerGradient>(from, to, radius);
  }
  quillon::EdgeInsets padding(quillon::TextDirection) const override { return {}; }
  void paint(quillon::Canvas& canvas, const quillon::Rect& rect, quillon::TextDirection direction) const override;
  quillon::Path clipPath(const quillon::Rect& rect, quillon::TextDirection direction) const override;
  bool hitTest(quillon::Size size, quillon::Offset position, quillon::TextDirection direction) const override;
  bool equals(const quillon::Decoration& other) const override;

 private:
  quillon::BoxDecoration sized(const quillon::Rect& rect) const;
  std::uint32_t from_, to_;
  quillon::BorderRadius radius_;
};

}  // namespace tovik::product_ui
