#pragma once

#include <optional>

#include "quillon/painting/image.h"
#include "quillon/rendering/render_image.h"
#include "quillon/rendering/render_paragraph.h"
#include "quillon/views/inherited_view.h"
#include "quillon/views/render_object_view.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

// The style (and layout settings) of text below it that sets none of its own.
class DefaultTextStyle : public InheritedView {
 public:
  DefaultTextStyle(TextStyle style, ViewRef child, std::optional<TextAlign> textAlign = {}, bool softWrap = true,
                   TextOverflow overflow = TextOverflow::clip, std::optional<int> maxLines = {}, KeyRef key = nullptr)
      : InheritedView(std::move(child), std::move(key)),
        style(std::move(style)), textAlign(textAlign), softWrap(softWrap), overflow(overflow), maxLines(maxLines) {}
  TextStyle style;
  std::optional<TextAlign> textAlign;
  bool softWrap;
  TextOverflow overflow;
  std::optional<int> maxLines;
  bool updateShouldNotify(const InheritedView& old) const override;
  // The nearest default text style; a plain default one when none encloses the context.
  static const DefaultTextStyle& of(BuildContext& context);
};

// A paragraph of spans as given (no inherited style).
class RichText : public LeafRenderObjectView {
 public:
  RichText(TextSpan text, TextLayoutConfig config = {}, std::optional<TextDirection> textDirection = {}, KeyRef key = nullptr)
      : LeafRenderObjectView(std::move(key)), text(std::move(text)), config(config), textDirection(textDirection) {}
  TextSpan text;
  TextLayoutConfig config;
  std::optional<TextDirection> textDirection;
  // The colour of a selection made in this text by an enclosing selection area; absent: the area's.
  std::optional<Color> selectionColor;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
  void updateRenderObject(BuildContext& context, RenderObject& r) const override;
};

// Text in the enclosing default style, scaled by the media data's text scale.
class Text : public StatelessView {
 public:
  explicit Text(std::string data, TextStyle style = {}, KeyRef key = nullptr)
      : StatelessView(std::move(key)), data(std::move(data)), style(std::move(style)) {}
  Text(TextSpan span, KeyRef key = nullptr) : StatelessView(std::move(key)), span(std::move(span)) {}
  std::string data;
  TextStyle style;
  // Shared: most texts are a string with a style, and a span is large.
  SharedOptional<TextSpan> span;
  std::optional<TextAlign> textAlign;
  std::optional<int> maxLines;
  std::optional<TextOverflow> overflow;
  std::optional<bool> softWrap;
  // Absent: the enclosing directionality.
  std::optional<TextDirection> textDirection;
  TextWidthBasis textWidthBasis = TextWidthBasis::parent;
  // What screen readers read in place of the text, and the identifier they are given.
  std::optional<std::string> semanticsLabel;
  std::optional<std::string> semanticsIdentifier;
  // The colour of a selection made in this text where an enclosing selection area allows one.
  std::optional<Color> selectionColor;
  // No: the style replaces the enclosing default style instead of being merged over it.
  bool inheritStyle = true;
  ViewRef build(BuildContext& context) const override;
};

class RawImage : public LeafRenderObjectView {
 public:
  explicit RawImage(Image image, ImageConfig config = {}, KeyRef key = nullptr)
      : LeafRenderObjectView(std::move(key)), image(std::move(image)), config(config) {}
  Image image;
  ImageConfig config;
  std::unique_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
  void updateRenderObject(BuildContext& context, RenderObject& r) const override;
};

}  // namespace quillon
