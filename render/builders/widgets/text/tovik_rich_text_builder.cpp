/*
 * Builds a paragraph by reading each child element's parameters as a text run instead of turning
 * the child into a view. The paragraph's style object is read first, because its text transform is
 * the fallback for the runs. The runs are collected next, and the paragraph's own style and layout
 * settings are applied last.
 */
#include "render/builders/widgets/text/tovik_rich_text_builder.h"

#include <optional>
#include <string>

#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"
#include "render/builders/widgets/text/text_param_words.h"
#include "render/builders/widgets/text/text_style_object.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/builders/widgets/text/param_rows.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"

namespace tovik::render {

quillon::ViewRef TovikRichTextBuilder::build(const TovikParamsPtr& params,
                                             const std::vector<language::TovikElementPtr>& children) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  TovikStyleObjectReader rootStyle(p, "style");
  const std::optional<std::string> fallbackTransform = rootStyle.transformWord();

  quillon::TextSpan root;
  for (const language::TovikElementPtr& child : children) {
    // Runs are read, never built, so they are bound here.
    mountTovikElement(*child);
    // `runStyle` refers to these params, so they are held in a local that lives for the whole loop
    // pass.
    TovikParamsPtr runParams = TovikParams::fromElement(*child);
    TovikStyleObjectReader runStyle(*runParams, "style");
    std::optional<std::string> transform = runStyle.transformWord();
    // Only the transform is handed down here, since it changes the characters and not the span's
    // style. A run with its own `textTransform` keeps it, and one without takes the paragraph's,
    // which may be none as well.
    if (!transform) transform = fallbackTransform;
    quillon::TextSpan run;
    // A run without positional text becomes an empty span and is still added, so the paragraph has
    // as many spans as there are children.
    run.text = TovikValueParser::applyTextTransform(runParams->get<std::string>(0, std::string()), transform);
    if (auto style = runStyle.parsedStyle()) run.style = style->style;
    root.children.push_back(std::move(run));
  }
  // Reached with no spans only when the element has no children. The zero-sized box still carries
  // the element's key.
  if (root.children.empty()) return quillon::makeView<quillon::SizedBox>(0.0, 0.0, nullptr, p.getWidgetKey());
  if (auto style = rootStyle.parsedStyle()) root.style = style->style;

  quillon::TextLayoutConfig config;
  config.textAlign = TovikValueParser::parseTextAlign(tovikTableGet<std::string>(p, table, "textAlign"));
  config.maxLines = tovikTableGet<std::optional<int>>(p, table, "maxLines");
  config.overflow = TovikValueParser::parseTextOverflow(tovikTableGet<std::string>(p, table, "overflow"));
  config.softWrap = tovikTableGet<bool>(p, table, "softWrap");
  std::optional<quillon::TextDirection> direction;
  // Unlike `textAlign` and `overflow`, this row has no default, so an absent word leaves the
  // direction unset.
  if (auto word = tovikTableGet<std::optional<std::string>>(p, table, "textDirection"))
    direction = TovikValueParser::parseTextDirection(*word);
  return quillon::makeView<quillon::RichText>(std::move(root), config, direction, p.getWidgetKey());
}

const TovikParamTable* TovikRichTextBuilder::paramTable() const {
  // Built on the first call and kept for the life of the program, so the returned pointer stays
  // valid. `build` looks its attributes up in this same table, so a renamed row must be renamed
  // there too.
  static const TovikParamTable table{
      "A paragraph of runs, one per child element, each with its own text and style.",
      {
          tovikNamedParam("style", "TextStyle?", "The paragraph's style; its `textTransform` applies to every run without its own."),
          tovikNamedParam("textAlign", "String", "Horizontal alignment of the lines.", "start", kTextAlignWords),
          tovikNamedParam("maxLines", "int?", "The most lines shown."),
          tovikNamedParam("overflow", "String", "How text that does not fit is cut.", "clip", kTextOverflowWords),
          tovikNamedParam("textDirection", "String?", "\"rtl\" lays the paragraph out right to left.", std::nullopt, kTextDirectionWords),
          tovikNamedParam("softWrap", "bool", "Whether lines break at the available width.", "true"),
      },
      {{std::nullopt, false}},
      false};
  return &table;
}

const TovikParamTable* TovikRichTextBuilder::runParamTable() {
  // Describes a run only. `build` reads runs straight from their params without this table, so
  // changing a row here does not change how a run is read.
  static const TovikParamTable table = [] {
    TovikParamSpec text;
    text.index = 0;
    text.type = "String?";
    text.summary = "The run's text.";
    return TovikParamTable{
        "One run of a `RichText` paragraph: its text in its own style; read by the paragraph, never built.",
        {text,
         tovikNamedParam("style", "TextStyle?",
                         "The run's style; without `textTransform` it takes the paragraph's."),
         tovikNamedParam("key", "String?",
                         "Accepted on every element; a run is not a view, so it keys nothing.")},
        {},
        false};
  }();
  return &table;
}

}  // namespace tovik::render
