/*
 * Builds a text view, or two stacked copies of it when the style asks for an outline. `build`
 * gathers the attributes into one settings object, and `makeText` turns those settings plus a
 * style and a key into a view. Because both copies come from the same settings, they differ only
 * in style and key. The text as written is kept beside the transformed text, so that the screen
 * reader label can be chosen by comparing them.
 */
#include "render/builders/widgets/text/tovik_text_builder.h"

#include <optional>
#include <string>

#include "quillon/text/exclude_semantics.h"
#include "quillon/views/global_key.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/text_views.h"
#include "render/builders/widgets/text/text_param_words.h"
#include "render/builders/widgets/text/text_style_object.h"
#include "render/builders/widgets/text/param_rows.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"

namespace tovik::render {

namespace {

// The attributes every copy of the text view gets.
struct TextSettings {
  // The text after the style's transform, not necessarily as the document has it.
  std::string shown;
  std::optional<quillon::TextAlign> textAlign;
  std::optional<quillon::TextDirection> direction;
  std::optional<quillon::TextOverflow> overflow;
  std::optional<bool> softWrap;
  std::optional<int> maxLines;
  std::optional<std::string> semanticsLabel;
  std::optional<std::string> semanticsIdentifier;
  // Not optional like its neighbours: an absent attribute means the parent's width.
  quillon::TextWidthBasis widthBasis = quillon::TextWidthBasis::parent;
  std::optional<quillon::Color> selectionColor;
};

// Called once for a plain text and twice for an outlined one. Without a style the view gets a
// default one and its `inheritStyle` is left as constructed.
quillon::ViewRef makeText(const TextSettings& settings, const std::optional<TovikTextStyle>& style,
                          quillon::KeyRef key) {
  auto text = std::make_shared<quillon::Text>(settings.shown, style ? style->style : quillon::TextStyle{},
                                              std::move(key));
  if (style) text->inheritStyle = style->inherit;
  text->textAlign = settings.textAlign;
  text->textDirection = settings.direction;
  // The style's own overflow stands in for an absent attribute, as the toolkit's text does.
  text->overflow = settings.overflow ? settings.overflow : (style ? style->overflow : std::nullopt);
  text->softWrap = settings.softWrap;
  text->maxLines = settings.maxLines;
  text->semanticsLabel = settings.semanticsLabel;
  text->semanticsIdentifier = settings.semanticsIdentifier;
  text->textWidthBasis = settings.widthBasis;
  text->selectionColor = settings.selectionColor;
  return text;
}

}  // namespace

quillon::ViewRef TovikTextBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef&) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  // Kept apart from the transformed text for the label below. If a transform shows "Hi" as "HI",
  // the label becomes "Hi"; if nothing changed, no label is added. A label given in the document
  // wins in both cases.
  const std::string written = tovikTableGet<std::string>(p, table, 0);
  TovikStyleObjectReader styleObject(p, "style");
  const std::optional<TovikTextStyle> style = styleObject.parsedStyle();

  TextSettings settings;
  settings.shown = TovikValueParser::applyTextTransform(written, styleObject.transformWord());
  // These words are parsed only when present. An absent one leaves its setting empty, which
  // `makeText` passes on to the view, except that a missing overflow is first looked for in the
  // style.
  if (auto word = tovikTableGet<std::optional<std::string>>(p, table, "textAlign"))
    settings.textAlign = TovikValueParser::parseTextAlign(*word);
  if (auto word = tovikTableGet<std::optional<std::string>>(p, table, "direction"))
    settings.direction = TovikValueParser::parseTextDirection(*word);
  if (auto word = tovikTableGet<std::optional<std::string>>(p, table, "overflow"))
    settings.overflow = TovikValueParser::parseTextOverflow(*word);
  settings.softWrap = tovikTableGet<std::optional<bool>>(p, table, "softWrap");
  settings.maxLines = tovikTableGet<std::optional<int>>(p, table, "maxLines");
  settings.semanticsLabel = tovikTableGet<std::optional<std::string>>(p, table, "semanticsLabel");
  // Screen readers read the text as written when the transform changed what is shown.
  if (!settings.semanticsLabel && settings.shown != written) settings.semanticsLabel = written;
  settings.semanticsIdentifier = tovikTableGet<std::optional<std::string>>(p, table, "semanticsIdentifier");
  if (auto word = tovikTableGet<std::optional<std::string>>(p, table, "textWidthBasis")) {
    // The parser's own enum is mapped to the toolkit's here; a result other than `longestLine`
    // becomes `parent`.
    settings.widthBasis = TovikValueParser::parseTextWidthBasis(*word) == TovikTextWidthBasis::longestLine
                              ? quillon::TextWidthBasis::longestLine
                              : quillon::TextWidthBasis::parent;
  }
  settings.selectionColor = p.getColor("selectionColor");

  quillon::KeyRef key = p.getWidgetKey();
  std::optional<TovikTextStyle> outline;
  // A parsed style implies an object, because `parsedStyle` returns none without one. That is why
  // `object()` can be dereferenced inside this condition and not outside it.
  if (style) outline = TovikValueParser::textOutlineStyle(*styleObject.object(), *style);
  // Without an outline a single view is enough, and it takes the key whatever kind it is.
  if (!outline) return makeText(settings, style, std::move(key));

  // Filled letters below, their outline above; screen readers meet the text once. A global key
  // can stand on one view only, so the outline copy takes the key only when it is a plain one.
  const bool globalKey = dynamic_cast<const quillon::GlobalKey*>(key.get()) != nullptr;
  // The key is copied here, not moved, because the outline copy below may need it again. The
  // filled copy carries the key in both cases, so a lookup by global key finds the filled letters.
  quillon::ViewRef filled = makeText(settings, style, key);
  // Takes the same settings as the filled copy. A different alignment, line limit or wrapping
  // would shift the outline away from the letters it surrounds.
  quillon::ViewRef stroked = makeText(settings, outline, globalKey ? nullptr : key);
  return quillon::makeView<quillon::Stack>(
      quillon::ViewList{std::move(filled), quillon::makeView<quillon::ExcludeSemantics>(std::move(stroked))});
}

// Created once, so the reference `build` takes to it stays valid. The positional text has a
// default, which lets `build` read it as a plain string; most other rows have none and are read as
// optionals.
const TovikParamTable* TovikTextBuilder::paramTable() const {
  static const TovikParamTable table{
      "One text in one style, with an optional outline drawn over the filled letters.",
      {
          tovikPositionalParam(0, "String", "The text shown.", ""),
          tovikNamedParam("style", "TextStyle?", "The text style; its `textTransform` changes the text and a `strokeWidth` adds an outline."),
          tovikNamedParam("textAlign", "String?", "Horizontal alignment of the lines.", std::nullopt, kTextAlignWords),
          tovikNamedParam("direction", "String?", "\"rtl\" lays the text out right to left.", std::nullopt, kTextDirectionWords),
          tovikNamedParam("overflow", "String?", "How text that does not fit is cut.", std::nullopt, kTextOverflowWords),
          tovikNamedParam("softWrap", "bool?", "Whether lines break at the available width."),
          tovikNamedParam("maxLines", "int?", "The most lines shown."),
          tovikNamedParam("semanticsLabel", "String?", "What screen readers read; the text as written when a transform changed it."),
          tovikNamedParam("semanticsIdentifier", "String?", "The identifier given to screen readers."),
          tovikNamedParam("textWidthBasis", "String?", "Whether the width follows the parent or the longest line.", std::nullopt, kTextWidthBasisWords),
          tovikNamedParam("selectionColor", "Color?", "The colour of a selection in the text."),
      },
      {},
      false};
  return &table;
}

}  // namespace tovik::render
