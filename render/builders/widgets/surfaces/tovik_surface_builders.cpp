/*
 * Seven element builders turn an element's attributes into a quillon view. Control takes the same
 * path through them: build fetches its own paramTable, creates the view with the element's widget
 * key, then fills the view's fields. Numbers, flags and plain words go through tovikTableGet
 * together with the table, while colours, insets, shapes, clips and images have their own readers
 * and are looked up by key. Optional values that are absent are passed on as absent, which leaves
 * the choice to the view. The builders add no fields of their own; what lasts between calls is the
 * constant tables.
 */
#include "render/builders/widgets/surfaces/tovik_surface_builders.h"

#include <algorithm>

#include "project/assets/tovik_asset_ref.h"
#include "quillon/material/animated_material.h"
#include "quillon/material/app_bar.h"
#include "quillon/material/badge.h"
#include "quillon/material/card.h"
#include "quillon/material/circle_avatar.h"
#include "quillon/material/circular_progress_indicator.h"
#include "quillon/material/divider.h"
#include "quillon/material/linear_progress_indicator.h"
#include "quillon/theme/material.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/builders/widgets/buttons/tovik_button_attributes.h"
#include "render/builders/widgets/images/tovik_image_source.h"
#include "render/builders/widgets/page/tovik_page_reads.h"
#include "render/builders/widgets/text/param_rows.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"

namespace tovik::render {
namespace {

// Matches the word exactly, so "card" gives card while "Card" falls through to canvas. Canvas is
// also the default declared in the Material table, and the two need to stay in step.
quillon::MaterialType materialType(const std::optional<std::string>& word) {
  using T = quillon::MaterialType;
  // The comparisons below dereference the optional, so the absent case has to leave first.
  if (!word) return T::canvas;
  if (*word == "card") return T::card;
  if (*word == "circle") return T::circle;
  if (*word == "button") return T::button;
  if (*word == "transparency") return T::transparency;
  return T::canvas;
}

// An image object, or a source text, as the toolkit's provider; none when absent.
quillon::ImageProviderRef imageParam(const TovikParams& p, const std::string& key) {
  // The value is resolved before its kind is tested, so the none and text checks look at the
  // result and not at a reference to it.
  const language::TovikValue value = TovikParams::resolve(p[key]);
  if (value.isNone()) return nullptr;
  // A text is parsed as an asset reference, and the provider is then chosen together with the
  // scope key of these params. The object branch below needs no scope key.
  if (value.isText())
    return tovikImageSource(
        TovikValueParser::imageProviderFor(project::TovikAssetRef::parse(value.asText()), p.scopeKey()));
  // Reached for a value that is neither none nor text. The reader fetches the attribute again by
  // key and passes the object to the parser.
  auto source = tovikReadObjectAttribute(p, key, "ImageProvider", [](const TovikValueObject& o) {
    return TovikValueParser::parseImageProvider(o);
  });
  // A value that yields no provider ends as nullptr, the same result as an absent attribute, so
  // callers have one case for "no image".
  return source ? tovikImageSource(*source) : nullptr;
}

}  // namespace

// The table is a function-local static: it is built on the first call and lives until the program
// ends, so the returned pointer stays valid and build can ask for it on each run without
// rebuilding it. The keys here and the keys read in build are matched by text, so rename them
// together.
const TovikParamTable* TovikMaterialBuilder::paramTable() const {
  static const TovikParamTable table{
      "A material-style surface with elevation, colour and shape.",
      {tovikParamSpec("type", "String", "canvas", "Kind of surface.",
           {"canvas", "card", "circle", "button", "transparency"}),
       tovikParamSpec("elevation", "double", "0.0", "How raised it is."),
       tovikParamSpec("color", "Color?", std::nullopt, "Colour of the surface."),
       tovikParamSpec("shadowColor", "Color?", std::nullopt, "Colour of its shadow."),
       tovikParamSpec("surfaceTintColor", "Color?", std::nullopt, "Tint laid over it as it is raised."),
       tovikParamSpec("borderRadius", "BorderRadius?", std::nullopt, "Rounded corners."),
       tovikParamSpec("shape", "OutlinedBorder?", std::nullopt, "Outline of the surface."),
       tovikParamSpec("clipBehavior", "String", "none", "How it clips its child.", tovikClipWords())},
      {{std::nullopt, false}}};
  return &table;
}

// Builds a plain Material first and hands it to an AnimatedMaterial at the end. The attributes are
// set on the inner surface, so a new one must be assigned before the wrapping return.
quillon::ViewRef TovikMaterialBuilder::build(const TovikParamsPtr& params,
                                             const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  auto surface = std::make_shared<quillon::Material>(
      child, materialType(tovikTableGet<std::optional<std::string>>(p, table, "type")), p.getWidgetKey());
  // The outer max keeps the elevation from going below zero, whatever the inner call gives back.
  // With the attribute absent, the table's default of 0.0 gives a flat surface.
  surface->elevation =
      std::max(0.0, quillon::AppBar::usable(tovikTableGet<double>(p, table, "elevation"), 0.0));
  surface->color = p.getColor("color");
  surface->shadowColor = p.getColor("shadowColor");
  surface->surfaceTintColor = p.getColor("surfaceTintColor");
  surface->borderRadius = tovikBorderRadiusParam(p, "borderRadius");
  // The shape is applied after borderRadius on purpose of order: when both are given, the radius
  // taken from the shape replaces the one set just above. The side comes from the shape alone, so
  // without a shape the surface keeps its own initial side.
  if (auto shape = tovikShapeParam(p, "shape")) {
    surface->borderRadius = tovikShapeRadius(*shape);
    surface->side = shape->side;
  }
  // The explicit fallback matches the "none" declared in the table, so a clip that cannot be read
  // leaves the child unclipped.
  surface->clipBehavior = tovikClipParam(p, "clipBehavior").value_or(quillon::Clip::none);
  // The surface shown is made from this one each frame, so the key reaches it.
  return std::make_shared<quillon::AnimatedMaterial>(surface);
}

const TovikParamTable* TovikCardBuilder::paramTable() const {
  static const TovikParamTable table{
      "A material-style card: a slightly raised sheet with rounded corners.",
      {tovikParamSpec("color", "Color?", std::nullopt, "Colour of the card."),
       tovikParamSpec("shadowColor", "Color?", std::nullopt, "Colour of its shadow."),
       tovikParamSpec("surfaceTintColor", "Color?", std::nullopt, "Tint laid over it as it is raised."),
       tovikParamSpec("elevation", "double?", std::nullopt, "How raised it is."),
       tovikParamSpec("shape", "OutlinedBorder?", std::nullopt, "Outline of the card."),
       tovikParamSpec("margin", "EdgeInsets?", std::nullopt, "Space around the card."),
       tovikParamSpec("clipBehavior", "String", "none", "How it clips its child.", tovikClipWords())},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikCardBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  auto card = std::make_shared<quillon::Card>(child, p.getWidgetKey());
  card->color = p.getColor("color");
  card->shadowColor = p.getColor("shadowColor");
  card->surfaceTintColor = p.getColor("surfaceTintColor");
  // Read as an optional, unlike Material's elevation, so absent and 0.0 stay apart: absent leaves
  // the decision to the card, while 0.0 is handed over as a real value.
  card->elevation = tovikTableGet<std::optional<double>>(p, table, "elevation");
  // Radius, circle flag and side are set together from one shape. Without a shape all three keep
  // the values the Card was created with.
  if (auto shape = tovikShapeParam(p, "shape")) {
    card->shapeRadius = tovikShapeRadius(*shape);
    card->circle = shape->isCircle();
    card->side = shape->side;
  }
  card->margin = tovikInsetsParam(p, "margin");
  // Absent means no clipping, whatever the card theme asks.
  card->clipBehavior = tovikClipParam(p, "clipBehavior").value_or(quillon::Clip::none);
  return card;
}

const TovikParamTable* TovikBadgeBuilder::paramTable() const {
  static const TovikParamTable table{
      "A count or a dot over the child.",
      {tovikParamSpec("count", "int?", std::nullopt, "The number shown; absent: a small dot."),
       tovikParamSpec("backgroundColor", "Color?", std::nullopt, "Colour of the badge."),
       tovikParamSpec("textColor", "Color?", std::nullopt, "Colour of the count."),
       tovikParamSpec("textStyle", "TextStyle?", std::nullopt, "Text style of the count."),
       tovikParamSpec("padding", "EdgeInsets?", std::nullopt, "Space around the count."),
       tovikParamSpec("alignment", "Alignment?", std::nullopt, "Where the badge sits on the child."),
       tovikParamSpec("offset", "Offset?", std::nullopt, "How far the badge moves from there."),
       tovikParamSpec("isLabelVisible", "bool", "true", "Whether the badge shows."),
       tovikParamSpec("largeSize", "double?", std::nullopt, "Height of a badge with a count."),
       tovikParamSpec("smallSize", "double?", std::nullopt, "Size of the dot.")},
      {{std::nullopt, false}}};
  return &table;
}

// Fills one Badge and returns it directly, or, when an alignment is given, returns a view that
// makes an aligned copy of it. Every other attribute must be set before that last step, because
// the copy takes over the fields as they stand.
quillon::ViewRef TovikBadgeBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  auto badge = std::make_shared<quillon::Badge>(child, p.getWidgetKey());
  // The test is for presence and not for a number above zero: a count of 0 shows the label "0",
  // while an absent count leaves the label unset and gives the dot. The number is written out in
  // full, so 1000 becomes "1000".
  if (auto count = tovikTableGet<std::optional<std::int64_t>>(p, table, "count"))
    badge->label = quillon::makeView<quillon::Text>(std::to_string(*count));
  badge->backgroundColor = p.getColor("backgroundColor");
  badge->textColor = p.getColor("textColor");
  badge->textStyle = tovikTextStyleParam(p, "textStyle");
  badge->padding = tovikInsetsParam(p, "padding");
  // The offset is assigned just when one is given, so that an absent attribute leaves the badge's
  // own initial offset in place and the parser is never handed a none.
  const language::TovikValue offset = tovikParserValue(p, "offset");
  if (!offset.isNone()) badge->offset = TovikValueParser::parseOffset(offset);
  badge->isLabelVisible = tovikTableGet<bool>(p, table, "isLabelVisible");
  badge->largeSize = tovikTableGet<std::optional<double>>(p, table, "largeSize");
  badge->smallSize = tovikTableGet<std::optional<double>>(p, table, "smallSize");
  // Without an alignment the badge goes out as it is and keeps its own initial placement. This
  // check also keeps the fallback geometry below from overriding that placement.
  if (tovikParserValue(p, "alignment").isNone()) return badge;
  const TovikAlignmentGeometry alignment = tovikAlignmentParam(p, "alignment", TovikAlignmentGeometry{});
  // The final Alignment is known when the callback runs, not here. The callback writes it into a
  // fresh copy, so the captured badge stays unchanged however often it is called; the shared
  // pointer keeps that badge alive after build has returned.
  return tovikWithAlignment(alignment, [badge](quillon::Alignment at) -> quillon::ViewRef {
    auto placed = std::make_shared<quillon::Badge>(*badge);
    placed->alignment = at;
    return placed;
  });
}

const TovikParamTable* TovikCircleAvatarBuilder::paramTable() const {
  static const TovikParamTable table{
      "A circle showing a picture, initials or an icon.",
      {tovikParamSpec("radius", "double?", std::nullopt, "Radius of the circle."),
       tovikParamSpec("minRadius", "double?", std::nullopt, "Smallest radius."),
       tovikParamSpec("maxRadius", "double?", std::nullopt, "Largest radius."),
       tovikParamSpec("backgroundColor", "Color?", std::nullopt, "Colour of the circle."),
       tovikParamSpec("foregroundColor", "Color?", std::nullopt, "Colour of the initials or icon."),
       tovikParamSpec("backgroundImage", "ImageProvider?", std::nullopt, "Picture filling the circle."),
       tovikParamSpec("foregroundImage", "ImageProvider?", std::nullopt,
           "Picture drawn over the background and the child.")},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikCircleAvatarBuilder::build(const TovikParamsPtr& params,
                                                 const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  auto avatar = std::make_shared<quillon::CircleAvatar>(child, p.getWidgetKey());
  // The three radii are passed on independently, and no choice between them is made here. An
  // absent one stays an empty optional, which differs from a radius of 0.
  avatar->radius = tovikTableGet<std::optional<double>>(p, table, "radius");
  avatar->minRadius = tovikTableGet<std::optional<double>>(p, table, "minRadius");
  avatar->maxRadius = tovikTableGet<std::optional<double>>(p, table, "maxRadius");
  avatar->backgroundColor = p.getColor("backgroundColor");
  avatar->foregroundColor = p.getColor("foregroundColor");
  // Both pictures accept a source text or an image object, as imageParam does the sorting, and
  // come back null when there is none to show.
  avatar->backgroundImage = imageParam(p, "backgroundImage");
  avatar->foregroundImage = imageParam(p, "foregroundImage");
  return avatar;
}

// The closing list is empty here and in both progress indicators, the three builders whose build
// ignores its child; the others in this file declare one unnamed entry.
const TovikParamTable* TovikDividerBuilder::paramTable() const {
  static const TovikParamTable table{
      "A thin horizontal rule, or a vertical one with `axis` \"vertical\".",
      {tovikParamSpec("axis", "String?", std::nullopt, "\"vertical\" gives the vertical rule.",
           {"horizontal", "vertical"}),
       tovikParamSpec("height", "double?", std::nullopt, "Height of a horizontal rule's box."),
       tovikParamSpec("width", "double?", std::nullopt, "Width of a vertical rule's box."),
       tovikParamSpec("thickness", "double?", std::nullopt, "Thickness of the line."),
       tovikParamSpec("indent", "double?", std::nullopt, "Empty space at the start."),
       tovikParamSpec("endIndent", "double?", std::nullopt, "Empty space at the end."),
       tovikParamSpec("color", "Color?", std::nullopt, "Colour of the line.")},
      {}};
  return &table;
}

// Chooses between two view classes by axis. They share thickness, indents and colour, but the
// space across the line is height for a horizontal rule and width for a vertical one.
quillon::ViewRef TovikDividerBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef&) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  // Comparing optionals covers the absent case without a separate test: an empty axis is unequal
  // to "vertical" and falls through to the horizontal rule, as does "horizontal" itself.
  if (tovikTableGet<std::optional<std::string>>(p, table, "axis") == std::optional<std::string>("vertical")) {
    auto rule = std::make_shared<quillon::VerticalDivider>(p.getWidgetKey());
    // A height given along with axis "vertical" has no effect, since this branch does not read it.
    // In the same way the horizontal branch does not read width.
    rule->width = tovikTableGet<std::optional<double>>(p, table, "width");
    rule->thickness = tovikTableGet<std::optional<double>>(p, table, "thickness");
    rule->indent = tovikTableGet<std::optional<double>>(p, table, "indent");
    rule->endIndent = tovikTableGet<std::optional<double>>(p, table, "endIndent");
    rule->color = p.getColor("color");
    return rule;
  }
  auto rule = std::make_shared<quillon::Divider>(p.getWidgetKey());
  rule->height = tovikTableGet<std::optional<double>>(p, table, "height");
  rule->thickness = tovikTableGet<std::optional<double>>(p, table, "thickness");
  rule->indent = tovikTableGet<std::optional<double>>(p, table, "indent");
  rule->endIndent = tovikTableGet<std::optional<double>>(p, table, "endIndent");
  rule->color = p.getColor("color");
  return rule;
}

const TovikParamTable* TovikCircularProgressIndicatorBuilder::paramTable() const {
  static const TovikParamTable table{
      "A round indicator of work under way.",
      {tovikParamSpec("value", "double?", std::nullopt, "The completed fraction, 0 to 1; absent: it spins without end."),
       tovikParamSpec("color", "Color?", std::nullopt, "Colour of the arc."),
       tovikParamSpec("strokeWidth", "double", "4.0", "Thickness of the arc."),
       tovikParamSpec("size", "double?", std::nullopt, "Width and height of a box around it.")},
      {}};
  return &table;
}

// Colour and stroke width go in through the constructor, and the value is set afterwards. The
// result is either the indicator itself or the indicator inside a square box.
quillon::ViewRef TovikCircularProgressIndicatorBuilder::build(const TovikParamsPtr& params,
                                                              const quillon::ViewRef&) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  auto indicator = std::make_shared<quillon::CircularProgressIndicator>(
      p.getColor("color"), tovikTableGet<double>(p, table, "strokeWidth"), p.getWidgetKey());
  // An empty optional selects the endless spin, so a value of 0.0 must not be treated as absent:
  // it means work that has not progressed yet.
  indicator->value = tovikTableGet<std::optional<double>>(p, table, "value");
  const auto size = tovikTableGet<std::optional<double>>(p, table, "size");
  // With no size there is no box at all, and the indicator is laid out directly by its parent.
  if (!size) return indicator;
  // One number serves as both width and height, so a size of 24 gives a box of 24 by 24. The
  // widget key stays on the indicator inside and is not put on the box.
  const double side = quillon::AppBar::usable(*size, 0.0);
  return quillon::makeView<quillon::SizedBox>(side, side, indicator);
}

const TovikParamTable* TovikLinearProgressIndicatorBuilder::paramTable() const {
  static const TovikParamTable table{
      "A bar indicating work under way.",
      {tovikParamSpec("value", "double?", std::nullopt, "The completed fraction, 0 to 1; absent: it runs without end."),
       tovikParamSpec("color", "Color?", std::nullopt, "Colour of the bar."),
       tovikParamSpec("backgroundColor", "Color?", std::nullopt, "Colour of the track."),
       tovikParamSpec("minHeight", "double?", std::nullopt, "Height of the bar."),
       tovikParamSpec("borderRadius", "BorderRadius?", std::nullopt, "Rounded ends.")},
      {}};
  return &table;
}

// Starts from an indicator that has just the key and sets the rest field by field. As with the
// circular one, an absent value must stay empty, because that is what makes the bar run without
// end.
quillon::ViewRef TovikLinearProgressIndicatorBuilder::build(const TovikParamsPtr& params,
                                                            const quillon::ViewRef&) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  auto indicator = std::make_shared<quillon::LinearProgressIndicator>(p.getWidgetKey());
  indicator->value = tovikTableGet<std::optional<double>>(p, table, "value");
  indicator->color = p.getColor("color");
  indicator->backgroundColor = p.getColor("backgroundColor");
  indicator->minHeight = tovikTableGet<std::optional<double>>(p, table, "minHeight");
  indicator->borderRadius = tovikBorderRadiusParam(p, "borderRadius");
  return indicator;
}

}  // namespace tovik::render
