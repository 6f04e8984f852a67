#include "quillon/views/text_views.h"

#include "quillon/views/media_query.h"

namespace quillon {

bool DefaultTextStyle::updateShouldNotify(const InheritedView& old) const {
  const auto& o = static_cast<const DefaultTextStyle&>(old);
  return !(o.style == style) || o.textAlign != textAlign || o.softWrap != softWrap || o.overflow != overflow ||
         o.maxLines != maxLines;
}

const DefaultTextStyle& DefaultTextStyle::of(BuildContext& context) {
  static const DefaultTextStyle fallback(TextStyle{}, nullptr);
  const DefaultTextStyle* d = context.dependOnInheritedViewOfExactType<DefaultTextStyle>();
  return d ? *d : fallback;
}

std::unique_ptr<RenderObject> RichText::createRenderObject(BuildContext& context) const {
  TextLayoutConfig c = config;
  c.textDirection = textDirection.value_or(Directionality::of(context));
  auto paragraph = std::make_unique<RenderParagraph>(text, c);
  paragraph->setSelectionColor(selectionColor);
  return paragraph;
}

void RichText::updateRenderObject(BuildContext& context, RenderObject& r) const {
  TextLayoutConfig c = config;
  c.textDirection = textDirection.value_or(Directionality::of(context));
  auto& p = static_cast<RenderParagraph&>(r);
  p.setText(text);
  p.setConfig(c);
  p.setSelectionColor(selectionColor);
}

ViewRef Text::build(BuildContext& context) const {
  const DefaultTextStyle& defaults = DefaultTextStyle::of(context);
  const MediaQueryData* media = MediaQuery::maybeOf(context);
  TextSpan root;
  if (span) {
    root = *span;
    root.style = defaults.style.merge(span->style);
  } else {
    root.text = data;
    root.style = inheritStyle ? defaults.style.merge(style) : style;
  }
  if (media && media->boldText) root.style.fontWeight = FontWeight::bold();
  TextLayoutConfig config;
  config.textAlign = textAlign.value_or(defaults.textAlign.value_or(TextAlign::start));
  config.softWrap = softWrap.value_or(defaults.softWrap);
  config.overflow = overflow.value_or(defaults.overflow);
  config.maxLines = maxLines ? maxLines : defaults.maxLines;
  config.textScaleFactor = media ? media->textScaleFactor : 1.0;
  config.textWidthBasis = textWidthBasis;
  auto paragraph = std::make_shared<RichText>(root, config, textDirection);
  paragraph->selectionColor = selectionColor;
  return paragraph;
}

std::unique_ptr<RenderObject> RawImage::createRenderObject(BuildContext& context) const {
  ImageConfig c = config;
  c.textDirection = Directionality::of(context);
  return std::make_unique<RenderImage>(image, c);
}

void RawImage::updateRenderObject(BuildContext& context, RenderObject& r) const {
  ImageConfig c = config;
  c.textDirection = Directionality::of(context);
  auto& img = static_cast<RenderImage&>(r);
  img.setImage(image);
  img.setConfig(c);
}

}  // namespace quillon
