/*
 * Lays out and paints one text, keeping the paragraph between layouts. layout must run before
 * paint, since paint draws the kept paragraph and does nothing without one. A rebuilt component
 * can take the paragraph over together with the text and colour it was made from.
 */
#include "render/builders/components/tovik_text.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "quillon/painting/canvas.h"
#include "quillon/painting/paragraph.h"
#include "quillon/rendering/box_constraints.h"
#include "quillon/rendering/render_object.h"

namespace tovik::render {

TovikText::TovikText(TovikParamsPtr params) : params_(std::move(params)) {}
// Defined here because the header only forward-declares Paragraph, and unique_ptr needs the
// complete type to delete it.
TovikText::~TovikText() = default;

TovikLayoutResult TovikText::layout(const quillon::BoxConstraints& constraints) {
  // A text element without its text cannot be laid out: the render box contains the failure.
  const language::TovikParamKey first(std::size_t{0});
  if (TovikParams::resolve((*params_)[first]).isNone()) throw std::runtime_error("*Text has no text to lay out");
  const std::string text = params_->get<std::string>(first, "");
  const quillon::Color color = params_->getColor("color").value_or(quillon::colors::black);
  // Only a new text or colour needs a new paragraph; changed constraints just lay the kept one out
  // again.
  if (!paragraph_ || laidOutText_ != text || laidOutColor_ != color) {
    quillon::TextSpan span;
    span.text = text;
    span.style.color = color;
    quillon::ParagraphStyle style;
    style.textDirection = quillon::TextDirection::ltr;
    paragraph_ = std::make_unique<quillon::Paragraph>(span, style);
    laidOutText_ = text;
    laidOutColor_ = color;
  }
  const double minWidth = std::max(0.0, constraints.minWidth);
  // Keeps the maximum from falling below the minimum, which std::clamp requires.
  const double maxWidth = std::max(minWidth, constraints.maxWidth);
  paragraph_->layout(maxWidth);
  const double natural = std::ceil(paragraph_->maxIntrinsicWidth());
  const double width = std::clamp(natural, minWidth, maxWidth);
  // With widths 50 to 200 and a natural width of 80.2, the first pass runs at 200 and this one at
  // 81.
  if (width != paragraph_->width()) paragraph_->layout(width);
  size_ = {width, std::ceil(paragraph_->height())};
  return {std::nullopt, size_};
}

void TovikText::paint(quillon::PaintingContext& context, const TovikEdgeInsets& area, quillon::Size) {
  if (!paragraph_) return;
  context.canvas().drawParagraph(*paragraph_, {area.left, area.top});
}

void TovikText::disposeState() { paragraph_.reset(); }

void TovikText::takeStateFrom(TovikStateMixin& previous) {
  auto* old = dynamic_cast<TovikText*>(&previous);
  if (!old || old == this) return;
  // The text and colour move along with the paragraph, so the next layout can tell whether it
  // still fits.
  paragraph_ = std::move(old->paragraph_);
  laidOutText_ = std::move(old->laidOutText_);
  laidOutColor_ = old->laidOutColor_;
}

}  // namespace tovik::render
