/*
 * Lays out hover information as one scrolling column in a bounded box. `build` first settles the
 * documentation language, then adds the element name, the hovered parameter, variable and macro
 * details, and the content blocks. A summary of the parameters closes the column unless one
 * parameter is hovered. The private builders turn parameters and content blocks into views, and
 * the language is passed down to those that show translated text.
 */
#include "editor/widgets/code_editor/affordances/hover_tooltip.h"

#include <variant>

#include "analysis/metadata/descriptor_docs.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace {

constexpr const char* kHoverInterFamily = "packages/tovik_design_tokens/Inter";

quillon::TextStyle hoverStyle(double size, std::uint32_t color, std::optional<std::string> family = std::nullopt) {
  quillon::TextStyle style;
  style.fontSize = size;
  style.color = quillon::Color(color);
  style.fontFamily = std::move(family);
  return style;
}

quillon::ViewRef hoverText(const std::string& text, quillon::TextStyle style) {
  return quillon::makeView<quillon::Text>(text, std::move(style));
}

quillon::ViewRef hoverGap(double height) { return quillon::makeView<quillon::SizedBox>(std::nullopt, height); }

// Name and type are two spans of one text, so they flow as a single line while keeping separate
// colours: a name "width" with type "double" reads "width: double".
quillon::ViewRef hoverNameAndType(const analysis::ParamDescriptor& param, double size, std::uint32_t typeColor) {
  quillon::TextSpan line;
  line.children.push_back({param.name, hoverStyle(size, 0xFF9CDCFE, "monospace"), {}});
  line.children.push_back({": " + param.orvoType, hoverStyle(size, typeColor, "monospace"), {}});
  return quillon::makeView<quillon::Text>(line);
}

quillon::ViewRef hoverStartColumn(quillon::ViewList children) {
  quillon::FlexConfig config;
  config.mainAxisSize = quillon::MainAxisSize::min;
  config.crossAxisAlignment = quillon::CrossAxisAlignment::start;
  return quillon::makeView<quillon::Column>(std::move(children), config);
}

}  // namespace

quillon::ViewRef HoverTooltip::build(quillon::BuildContext& context) const {
  // An explicit `languageCode` wins. Otherwise the localisation scope decides between Russian and
  // English, and English remains when there is no scope.
  std::string language = languageCode.value_or("en");
  if (!languageCode) {
    if (const editor_ui::EditorLocalizations* texts = editor_ui::EditorLocalizations::maybeOf(context))
      language = texts->isRussian() ? std::string(analysis::DescriptorDocs::kRussian) : "en";
  }
  quillon::ViewList column;
  // The lambda is called on the spot to add a bold weight, which `hoverStyle` has no argument for.
  column.push_back(hoverText(info.element, [] {
    quillon::TextStyle style = hoverStyle(13, 0xFF569CD6, "monospace");
    style.fontWeight = quillon::FontWeight{700};
    return style;
  }()));
  // Each optional section brings its own gap above it, so an absent one leaves no empty space.
  if (info.hoveredParam) {
    column.push_back(hoverGap(4));
    column.push_back(buildParamInfo(*info.hoveredParam, language));
  }
  if (info.variableInfo) {
    column.push_back(hoverGap(4));
    column.push_back(hoverText(*info.variableInfo, hoverStyle(12, 0xFF4EC9B0)));
  }
  if (info.macroInfo) {
    column.push_back(hoverGap(4));
    column.push_back(hoverText(*info.macroInfo, hoverStyle(12, 0xFFC586C0)));
  }
  for (const analysis::ContentBlock& block : info.content) {
    column.push_back(hoverGap(4));
    column.push_back(buildContentBlock(block, language));
  }
  // The list is left out while a single parameter is hovered, because that parameter's details are
  // already shown above.
  if (!info.params.empty() && !info.hoveredParam) {
    column.push_back(hoverGap(6));
    column.push_back(quillon::makeView<quillon::SizedBox>(
        std::nullopt, 1.0, quillon::makeView<quillon::ColoredBox>(quillon::Color(colors.border))));
    column.push_back(hoverGap(6));
    // With 13 parameters, ten lines are followed by "...+3"; with exactly ten there is no summary
    // line. The minimum also keeps the loop inside a shorter list.
    const std::size_t listed = std::min(info.params.size(), kListedParams);
    for (std::size_t i = 0; i < listed; ++i) column.push_back(buildParamLine(info.params[i]));
    if (info.params.size() > kListedParams) {
      column.push_back(hoverText("...+" + std::to_string(info.params.size() - kListedParams),
                                 hoverStyle(11, colors.textSecondary, kHoverInterFamily)));
    }
  }
  quillon::BoxDecoration box;
  box.color = quillon::Color(colors.backgroundElevated);
  box.border = quillon::Border::all({quillon::Color(colors.border), 1});
  box.borderRadius = quillon::BorderRadius::circular(4);
  box.boxShadow = {{quillon::Color(0x40000000), {0, 2}, 8}};
  // The limits apply to the whole box, so the 8 pixel padding on each side leaves at most 484 by
  // 284 pixels for the scrolled column.
  return quillon::makeView<quillon::ConstrainedBox>(
      quillon::BoxConstraints{0, kMaxWidth, 0, kMaxHeight},
      quillon::makeView<quillon::DecoratedBox>(
          box, quillon::makeView<quillon::Padding>(
                   quillon::EdgeInsets::all(8),
                   quillon::makeView<quillon::SingleChildScrollView>(hoverStartColumn(std::move(column))))));
}

// Stacks the parameter's name and type, its allowed values if it has such a list, and its own
// content blocks. These blocks go through the same builder as the element's blocks, so both look
// alike.
quillon::ViewRef HoverTooltip::buildParamInfo(const analysis::ParamDescriptor& param,
                                              const std::string& language) const {
  quillon::ViewList block{hoverNameAndType(param, 13, colors.textSecondary)};
  if (param.allowedValues) {
    std::string joined;
    // The separator goes in front of a value once there is text before it, so "a" and "b" join as
    // "a, b" with no trailing comma.
    for (const std::string& value : *param.allowedValues) joined += (joined.empty() ? "" : ", ") + value;
    block.push_back(hoverGap(2));
    // The label is looked up from the language chosen for the documentation, not from the scope,
    // so it follows an explicit `languageCode`. Any language other than Russian gets the English
    // label.
    const auto texts = editor_ui::lookupEditorLocalizationsByName(language == analysis::DescriptorDocs::kRussian ? "ru" : "en");
    block.push_back(hoverText(texts->hoverAllowedValues() + joined, hoverStyle(11, 0xFFCE9178)));
  }
  for (const analysis::ContentBlock& content : param.content) {
    block.push_back(hoverGap(2));
    block.push_back(buildContentBlock(content, language));
  }
  return hoverStartColumn(std::move(block));
}

// Shows only the name and type, leaving allowed values and documentation to `buildParamInfo`.
quillon::ViewRef HoverTooltip::buildParamLine(const analysis::ParamDescriptor& param) const {
  // 12 px in the secondary colour: at 1024 wide the window is drawn smaller, and 11 px muted
  // types fade below 4.5:1.
  return quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(0, 0, 0, 2),
                                             hoverNameAndType(param, 12, colors.textSecondary));
}

// Handles the two kinds of block: a paragraph is translated, while an example keeps its title and
// code as written.
quillon::ViewRef HoverTooltip::buildContentBlock(const analysis::ContentBlock& block,
                                                 const std::string& language) const {
  if (const auto* doc = std::get_if<analysis::DocBlock>(&block)) {
    return hoverText(analysis::DescriptorDocs::translate(doc->text, language),
                     hoverStyle(12, colors.textSecondary));
  }
  // Whatever is not a `DocBlock` is taken to be an example. `std::get` throws on any other
  // alternative, so a new kind of block needs its own branch before this line.
  const auto& example = std::get<analysis::ExampleBlock>(block);
  quillon::ViewList parts;
  if (example.title) {
    quillon::TextStyle title = hoverStyle(11, colors.textSecondary, kHoverInterFamily);
    title.fontStyle = quillon::FontStyle::italic;
    parts.push_back(hoverText(*example.title, title));
  }
  // The code gets the page background to set it apart from the tooltip's raised one. The outer
  // padding adds a 2 pixel gap above the box, with or without a title.
  quillon::BoxDecoration codeBox;
  codeBox.color = quillon::Color(colors.backgroundPage);
  codeBox.borderRadius = quillon::BorderRadius::circular(3);
  parts.push_back(quillon::makeView<quillon::Padding>(
      quillon::EdgeInsets::fromLTRB(0, 2, 0, 0),
      quillon::makeView<quillon::DecoratedBox>(
          codeBox, quillon::makeView<quillon::Padding>(
                       quillon::EdgeInsets::all(6),
                       hoverText(example.code, hoverStyle(11, colors.textSecondary, "monospace"))))));
  return hoverStartColumn(std::move(parts));
}

}  // namespace tovik::editor
