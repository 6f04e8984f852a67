/*
 * Builds the padding, centring and aligning views around one child. Each builder pairs a parameter
 * table with a build method that looks parameters up by the same names, so a renamed parameter has
 * to change in both. Centre and align end in the same Align view; they differ in that centring
 * fixes the alignment, while aligning reads it and may have to wait for the text direction.
 */
#include "render/builders/widgets/boxes/tovik_alignment_builders.h"

#include "quillon/views/layout_views.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/pipeline/params/tovik_table_params.h"

namespace tovik::render {

const TovikParamTable* TovikPaddingBuilder::paramTable() const {
  static const TovikParamTable table{"Insets its child by the given padding.",
                                     {tovikParamSpec("padding", "EdgeInsets?", std::nullopt,
                                                     "Pixel insets; sides in other units count as 0.")},
                                     {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikPaddingBuilder::build(const TovikParamsPtr& params,
                                            const quillon::ViewRef& child) const {
  // The reporter is a named local because its address is passed on below. It refers to the
  // parameters, so both must outlive the parsing, which ends within this method.
  const TovikValueReportFunction report = tovikReporter(*params);
  // Stays at its default when the parameter is absent or cannot be read as an object, and the view
  // is still built around the child.
  quillon::EdgeInsets padding;
  if (auto object = tovikObjectParam(*params, "padding", "EdgeInsets", &report))
    padding = TovikValueParser::parseEdgeInsets(*object);
  return quillon::makeView<quillon::Padding>(padding, child, params->getWidgetKey());
}

const TovikParamTable* TovikCenterBuilder::paramTable() const {
  static const TovikParamTable table{"Centres its child.",
                                     {tovikParamSpec("widthFactor", "double?", std::nullopt,
                                                     "Own width as a multiple of the child's width."),
                                      tovikParamSpec("heightFactor", "double?", std::nullopt,
                                                     "Own height as a multiple of the child's height.")},
                                     {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikCenterBuilder::build(const TovikParamsPtr& params,
                                           const quillon::ViewRef& child) const {
  // The reads go through the table, so the names used here have to match its entries.
  const TovikParamTable& table = *paramTable();
  return quillon::makeView<quillon::Align>(
      quillon::Alignment::center(), child,
      tovikTableGet<std::optional<double>>(*params, table, "widthFactor"),
      tovikTableGet<std::optional<double>>(*params, table, "heightFactor"), params->getWidgetKey());
}

const TovikParamTable* TovikAlignBuilder::paramTable() const {
  static const TovikParamTable table{
      "Places its child at an alignment within itself.",
      {tovikParamSpec("alignment", "Alignment", "center", "Where the child sits."),
       tovikParamSpec("widthFactor", "double?", std::nullopt,
                      "Own width as a multiple of the child's width."),
       tovikParamSpec("heightFactor", "double?", std::nullopt,
                      "Own height as a multiple of the child's height.")},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikAlignBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  const TovikParamTable& table = *paramTable();
  // The factors and the key are read before the lambda, since for a direction-aware alignment it
  // runs later, when the view is built with a context.
  const auto widthFactor = tovikTableGet<std::optional<double>>(*params, table, "widthFactor");
  const auto heightFactor = tovikTableGet<std::optional<double>>(*params, table, "heightFactor");
  const quillon::KeyRef key = params->getWidgetKey();
  // Capturing by value copies the child reference, the factors and the key into the lambda, so
  // nothing in it points back to the arguments of this call. Capturing by reference would leave
  // them dangling in the deferred case.
  return tovikWithAlignment(tovikAlignmentParam(*params, "alignment", {}), [=](quillon::Alignment alignment) {
    return quillon::makeView<quillon::Align>(alignment, child, widthFactor, heightFactor, key);
  });
}

}  // namespace tovik::render
