/*
 * Turns Row, Column, Flex and Wrap elements into layout views. Each builder describes its
 * attributes in a static table, and build() reads the words through that table, so an absent
 * attribute takes the default written there, and parses them into a config. Spacing alone has to
 * wait: its lengths go to tovikWithLengths(), whose callback receives the scope that resolves them
 * and makes the view from a completed copy of the config. Row, Column and Flex share one build()
 * and differ only in their name, their table and direction().
 */
#include "render/builders/widgets/flex/tovik_flex_builders.h"

#include "quillon/views/flex_views.h"
#include "quillon/views/paint_views.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/builders/widgets/flex/tovik_spacing.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/runtime/repeat/tovik_repeat.h"
#include "render/values/lengths/tovik_with_lengths.h"

namespace tovik::render {

namespace {

// The direction row is added for Flex alone, since Row and Column answer direction() with a
// constant and never read the attribute. The aliases have no default of their own: wordWithAlias()
// ends at the default of the main attribute, so changing a default means changing the main row
// only.
std::vector<TovikParamSpec> flexParams(bool withDirection) {
  std::vector<TovikParamSpec> params;
  if (withDirection)
    params.push_back(
        tovikParamSpec("direction", "String", "vertical", "The main axis.", {"horizontal", "vertical"}));
  const std::vector<std::string> main = {"start",        "end",         "center",
                                         "spaceBetween", "spaceAround", "spaceEvenly"};
  const std::vector<std::string> cross = {"start", "end", "center", "stretch", "baseline"};
  params.push_back(
      tovikParamSpec("mainAxisAlignment", "String", "start", "How children share the main axis.", main));
  params.push_back(tovikParamSpec("alignment", "String?", std::nullopt, "Alias of mainAxisAlignment.", main));
  params.push_back(tovikParamSpec("mainAxisSize", "String", "max", "Whether the layout fills its main axis.",
                                  {"min", "max"}));
  params.push_back(tovikParamSpec("size", "String?", std::nullopt, "Alias of mainAxisSize.", {"min", "max"}));
  params.push_back(
      tovikParamSpec("crossAxisAlignment", "String", "center", "How children sit across.", cross));
  params.push_back(
      tovikParamSpec("crossAlignment", "String?", std::nullopt, "Alias of crossAxisAlignment.", cross));
  params.push_back(tovikParamSpec("textDirection", "String?", std::nullopt, "Reading direction of a row.",
                                  {"ltr", "rtl"}));
  params.push_back(tovikParamSpec("textBaseline", "String?", std::nullopt,
                                  "Baseline for baseline alignment; alphabetic then.",
                                  {"alphabetic", "ideographic"}));
  params.push_back(tovikParamSpec("spacing", "TovikLength", "0.0",
                                  "Space between children; a percentage is of the parent's height."));
  return params;
}

// The main attribute, else its alias, else the table's default.
std::string wordWithAlias(const TovikParams& params, const TovikParamTable& table, const std::string& key,
                          const std::string& alias) {
  // The main attribute wins even when its alias is set too. With mainAxisSize absent and size
  // "min" the result is "min"; with both absent it is the table's "max"; with mainAxisSize "max"
  // and size "min" it is "max".
  if (!params[key].isNone()) return tovikTableGet<std::string>(params, table, key);
  // Read as an optional straight from the params, so that a missing alias stays distinct from a
  // given one and falls through to the default below.
  if (auto word = params.get<std::optional<std::string>>(alias)) return *word;
  return tovikTableGet<std::string>(params, table, key);
}

}  // namespace

const TovikParamTable* TovikRowBuilder::paramTable() const {
  // A function-local static is built on the first call and lives until the program ends, so
  // callers may keep the returned pointer and references into the table.
  static const TovikParamTable table{
      "Lays its children out in a row.", flexParams(false), {{std::nullopt, false}}};
  return &table;
}

const TovikParamTable* TovikColumnBuilder::paramTable() const {
  static const TovikParamTable table{
      "Lays its children out in a column.", flexParams(false), {{std::nullopt, false}}};
  return &table;
}

const TovikParamTable* TovikFlexBuilder::paramTable() const {
  static const TovikParamTable table{
      "Lays its children out along a chosen axis.", flexParams(true), {{std::nullopt, false}}};
  return &table;
}

quillon::Axis TovikFlexBuilder::direction(const TovikParams& params) const {
  // Only this builder's table has a direction row, so the lookup belongs here and not in the
  // shared base. Without the attribute the axis comes from the default "vertical", which lays a
  // bare Flex out like a Column.
  return TovikValueParser::parseAxis(tovikTableGet<std::string>(params, *paramTable(), "direction"));
}

TovikFlexAttributes TovikFlexBuilderBase::readAttributes(const TovikParams& p) const {
  // paramTable() and direction() are virtual, so this one method reads a Row, a Column or a Flex,
  // each with its own table and axis.
  const TovikParamTable& table = *paramTable();
  TovikFlexAttributes read;
  quillon::FlexConfig& config = read.config;
  config.direction = direction(p);
  config.mainAxisAlignment =
      TovikValueParser::parseMainAxisAlignment(wordWithAlias(p, table, "mainAxisAlignment", "alignment"));
  config.mainAxisSize = TovikValueParser::parseMainAxisSize(wordWithAlias(p, table, "mainAxisSize", "size"));
  config.crossAxisAlignment = TovikValueParser::parseCrossAxisAlignment(
      wordWithAlias(p, table, "crossAxisAlignment", "crossAlignment"));
  // The reading direction travels beside the config, because the Flex view takes it as a separate
  // argument. It stays empty when the attribute is absent.
  if (auto word = tovikTableGet<std::optional<std::string>>(p, table, "textDirection"))
    read.textDirection = TovikValueParser::parseTextDirection(*word);
  // A baseline given by the element is kept whatever the cross alignment is. Without one,
  // "baseline" alignment gets the alphabetic baseline, while an alignment such as "center" leaves
  // the config's field as it was constructed.
  if (auto word = tovikTableGet<std::optional<std::string>>(p, table, "textBaseline"))
    config.textBaseline = TovikValueParser::parseTextBaseline(*word);
  else if (config.crossAxisAlignment == quillon::CrossAxisAlignment::baseline)
    config.textBaseline = quillon::TextBaseline::alphabetic;
  return read;
}

quillon::ViewRef TovikFlexBuilderBase::build(const TovikParamsPtr& params,
                                             const std::vector<language::TovikElementPtr>& children) const {
  const TovikParams& p = *params;
  const TovikFlexAttributes read = readAttributes(p);
  const quillon::FlexConfig config = read.config;
  const std::optional<quillon::TextDirection> textDirection = read.textDirection;

  // The children are built once, outside the callback below, so each run of the callback reuses
  // the same views.
  const quillon::ViewList views = tovikBuildChildren(children);
  const std::optional<TovikLength> spacing = tovikLengthParam(p, "spacing");
  const quillon::KeyRef key = p.getWidgetKey();
  // Capturing by value copies the params pointer, the config, the views and the key, so the
  // callback depends on nothing in this call's stack frame. Using p inside it would instead copy
  // the whole params object.
  return tovikWithLengths({spacing}, [=](const TovikLengthScope& scope) {
    // The captured config is const inside the lambda, and each run must start from the version
    // without spacing, so the resolved number goes into a local copy.
    quillon::FlexConfig resolved = config;
    resolved.spacing = tovikSpacing(*params, "spacing", spacing, scope);
    return quillon::makeView<quillon::Flex>(resolved, views, textDirection, key);
  });
}

const TovikParamTable* TovikWrapBuilder::paramTable() const {
  const std::vector<std::string> alignments = {"start",        "end",         "center",
                                               "spaceBetween", "spaceAround", "spaceEvenly"};
  // Runs are aligned separately from the children within them, hence two alignment rows over the
  // same six words. The cross alignment accepts only three words and goes through a parser of its
  // own, not the one Row and Column use.
  static const TovikParamTable table{
      "Lays its children out in runs, starting a new run when one is full.",
      {tovikParamSpec("direction", "String", "horizontal", "The main axis of the runs.",
                      {"horizontal", "vertical"}),
       tovikParamSpec("alignment", "String", "start", "How children share a run.", alignments),
       tovikParamSpec("spacing", "TovikLength", "0.0", "Space between children of a run."),
       tovikParamSpec("runAlignment", "String", "start", "How runs share the cross axis.", alignments),
       tovikParamSpec("runSpacing", "TovikLength", "0.0", "Space between runs."),
       tovikParamSpec("crossAxisAlignment", "String", "start", "How children sit within a run.",
                      {"start", "end", "center"}),
       tovikParamSpec("textDirection", "String?", std::nullopt, "Reading direction.", {"ltr", "rtl"}),
       tovikParamSpec("verticalDirection", "String", "down", "Which way vertical runs go.", {"up", "down"}),
       tovikParamSpec("clipBehavior", "String", "none", "How overflowing children are clipped.",
                      {"none", "hardEdge", "antiAlias", "antiAliasWithSaveLayer"})},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikWrapBuilder::build(const TovikParamsPtr& params,
                                         const std::vector<language::TovikElementPtr>& children) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  // Filled with everything that needs no layout scope; spacing and runSpacing are added later in
  // the callback. The words come through the table, so an element without attributes gives
  // horizontal runs aligned at "start", going "down" and with clip "none".
  quillon::WrapConfig config;
  config.direction = TovikValueParser::parseAxis(tovikTableGet<std::string>(p, table, "direction"));
  config.alignment = TovikValueParser::parseWrapAlignment(tovikTableGet<std::string>(p, table, "alignment"));
  config.runAlignment =
      TovikValueParser::parseWrapAlignment(tovikTableGet<std::string>(p, table, "runAlignment"));
  config.crossAxisAlignment =
      TovikValueParser::parseWrapCrossAlignment(tovikTableGet<std::string>(p, table, "crossAxisAlignment"));
  config.verticalDirection =
      TovikValueParser::parseVerticalDirection(tovikTableGet<std::string>(p, table, "verticalDirection"));
  config.clipBehavior = TovikValueParser::parseClip(tovikTableGet<std::string>(p, table, "clipBehavior"));
  // Held apart from the config because the Wrap view takes it as a member set after construction.
  std::optional<quillon::TextDirection> textDirection;
  if (auto word = tovikTableGet<std::optional<std::string>>(p, table, "textDirection"))
    textDirection = TovikValueParser::parseTextDirection(*word);

  const quillon::ViewList views = tovikBuildChildren(children);
  const std::optional<TovikLength> spacing = tovikLengthParam(p, "spacing");
  const std::optional<TovikLength> runSpacing = tovikLengthParam(p, "runSpacing");
  const quillon::KeyRef key = p.getWidgetKey();
  // Both lengths are passed together so that one scope resolves the two of them. tovikSpacing()
  // measures each against the height, so even the gap between children of a horizontal run does
  // not follow the width.
  return tovikWithLengths({spacing, runSpacing}, [=](const TovikLengthScope& scope) {
    quillon::WrapConfig resolved = config;
    resolved.spacing = tovikSpacing(*params, "spacing", spacing, scope);
    resolved.runSpacing = tovikSpacing(*params, "runSpacing", runSpacing, scope);
    // The view is made with its concrete type so that textDirection can still be set, and becomes
    // a general ViewRef only on return.
    auto view = std::make_shared<quillon::Wrap>(views, resolved, key);
    view->textDirection = textDirection;
    return quillon::ViewRef(view);
  });
}

}  // namespace tovik::render
