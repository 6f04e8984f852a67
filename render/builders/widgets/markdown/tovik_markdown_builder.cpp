/*
 * Turns the parameters of a document element into a markdown widget and describes those parameters
 * in a table. The text is read first, from the positional value or else the named one; the link
 * colour and the selectable flag are then set on the finished view. A style or colour of the wrong
 * kind is reported through the parameters and does not stop the build, which goes on as if it were
 * absent.
 */
#include "render/builders/widgets/markdown/tovik_markdown_builder.h"

#include <optional>
#include <string>

#include "render/builders/widgets/markdown/tovik_markdown_widget.h"
#include "render/builders/widgets/text/param_rows.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::render {
namespace {

// Only a colour value as such is taken: a colour written as text is reported, not parsed.
std::optional<quillon::Color> markdownLinkColor(const TovikParams& p) {
  // Read as a raw value, so that an absent one, a whole number and anything else can be told
  // apart.
  const language::TovikValue value = p.get<language::TovikValue>("linkColor");
  if (value.isNone()) return std::nullopt;
  // The cast keeps the low 32 bits of the number; higher ones are dropped without a report.
  if (value.isInt()) return quillon::Color(static_cast<std::uint32_t>(value.asInt()));
  p.reportCoercion("linkColor", value, "Color");
  return std::nullopt;
}

// No document value is a text style as such, so anything written here is reported and the
// ambient style is used.
void reportMarkdownStyle(const TovikParams& p) {
  const language::TovikValue value = p.get<language::TovikValue>("style");
  if (!value.isNone()) p.reportCoercion("style", value, "TextStyle");
}

}  // namespace

quillon::ViewRef TovikMarkdownBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef&) const {
  const TovikParams& p = *params;
  std::string text = p.get<std::string>(0, std::string());
  // An empty positional text counts as absent.
  if (text.empty()) text = p.get<std::string>("text", std::string());
  reportMarkdownStyle(p);
  auto view = std::make_shared<TovikMarkdownWidget>(std::move(text), p.getWidgetKey());
  // An unset colour leaves the choice to the widget, which asks its host and then the theme.
  view->linkColor = markdownLinkColor(p);
  view->selectable = p.get<bool>("selectable", false);
  return view;
}

const TovikParamTable* TovikMarkdownBuilder::paramTable() const {
  // Made on the first call and kept until the program ends, so the pointer handed out stays valid.
  static const TovikParamTable table{
      "A markdown text shown as headings, paragraphs, quotes, lists, code blocks, rules and tables.",
      {
          tovikPositionalParam(0, "String?", "The markdown text; absent or empty: `text`."),
          tovikNamedParam("text", "String", "The markdown text when no positional text is given.", ""),
          tovikNamedParam("style", "TextStyle?", "The base text style; absent: the ambient default text style."),
          tovikNamedParam("linkColor", "Color?", "The colour of links, checked boxes and quote borders; absent: the theme's primary colour."),
          tovikNamedParam("selectable", "bool", "Whether the text can be selected.", "false"),
          tovikKeyParam(),
      },
      {{std::nullopt, false}},
      false};
  return &table;
}

}  // namespace tovik::render
