/*
 * Reads corner radii, border sides, outlined shapes and whole box decorations from document
 * objects. A leading kind word usually selects the form, and the named entries are then read for
 * that form, with fixed values for whatever is absent. The small helpers corner and sideEntry
 * serve the larger parsers, which end in parseDecoration. That one looks for a dashed border
 * first, because the answer decides whether it returns a plain box decoration or a dashed one
 * wrapped around it.
 */
#include <cmath>
#include <numbers>

#include "render/values/tovik_value_parser.h"

namespace tovik::render {

using quillon::BorderSide;
using quillon::Radius;

namespace {

Radius circular(std::optional<double> radius) { return radius ? Radius::circular(*radius) : Radius::zero(); }

// A corner is a radius object, or a number for a circular radius; a number is not a failed read.
Radius corner(const TovikValueObject& owner, const char* key) {
  TovikValue value = owner.named(key);
  // A missing corner is zero and is not reported, which lets the callers ask for each corner
  // without checking that it was written.
  if (value.isNone()) return Radius::zero();
  if (auto object = TovikValueObject::of(value, owner.reporter()))
    return TovikValueParser::parseRadius(*object);
  if (auto real = tovikReadReal(value)) return Radius::circular(*real);
  // Reached when the value is neither an object nor a number. The failed read is reported once and
  // the corner counts as zero.
  owner.report(key, "TovikObjectElement", value);
  return Radius::zero();
}

// Leaving a side out differs from writing an empty one: no object gives no side, while an object
// without entries goes through parseBorderSide and becomes a solid black side of width 1.
BorderSide sideEntry(const TovikValueObject& owner, const char* key) {
  auto object = owner.getObject(key);
  return object ? TovikValueParser::parseBorderSide(*object) : BorderSide::none();
}

}  // namespace

Radius TovikValueParser::parseRadius(const TovikValueObject& radius) {
  std::string kind = radius.kindWord().value_or("");
  // Position 0 holds the kind word, so the number is at position 1: `circular 8` gives a radius of
  // 8, and `circular` alone gives 0.
  if (kind == "circular") return circular(radius.positionalReal(1, 0));
  if (kind == "elliptical") return Radius::elliptical(radius.getReal("x", 0), radius.getReal("y", 0));
  return Radius::zero();
}

quillon::BorderRadius TovikValueParser::parseBorderRadius(const TovikValueObject& borderRadius) {
  std::string kind = borderRadius.kindWord().value_or("");
  quillon::BorderRadius r;
  if (kind == "circular") return quillon::BorderRadius::circular(borderRadius.positionalReal(1, 0));
  // Unlike circular, which takes a bare number, this form reads a named radius, and that may be an
  // elliptical object.
  if (kind == "all") {
    Radius all = corner(borderRadius, "radius");
    return {all, all, all, all};
  }
  if (kind == "vertical") {
    Radius top = corner(borderRadius, "top");
    Radius bottom = corner(borderRadius, "bottom");
    r.topLeft = r.topRight = top;
    r.bottomLeft = r.bottomRight = bottom;
    return r;
  }
  if (kind == "horizontal") {
    Radius left = corner(borderRadius, "left");
    Radius right = corner(borderRadius, "right");
    r.topLeft = r.bottomLeft = left;
    r.topRight = r.bottomRight = right;
    return r;
  }
  // Corners that aren't written come back from corner as zero, so `only topLeft:8` rounds a single
  // corner.
  if (kind == "only") {
    r.topLeft = corner(borderRadius, "topLeft");
    r.topRight = corner(borderRadius, "topRight");
    r.bottomLeft = corner(borderRadius, "bottomLeft");
    r.bottomRight = corner(borderRadius, "bottomRight");
    return r;
  }
  return quillon::BorderRadius::zero();
}

// The fallbacks for colour, width and strokeAlign are repeated in dashedSideOf. Change both
// together, or a side will shift when its style turns to dashed.
BorderSide TovikValueParser::parseBorderSide(const TovikValueObject& side) {
  BorderSide result;
  result.color = side.getColor("color", quillon::colors::black);
  result.width = side.getReal("width", 1);
  auto style = side.getText("style");
  result.style = style ? parseBorderStyle(*style) : quillon::BorderStyle::solid;
  result.strokeAlign = side.getReal("strokeAlign", -1);
  return result;
}

// Any word but none means solid, even dashed. Dashes are recognised earlier, by dashedSideOf from
// the raw style value.
quillon::BorderStyle TovikValueParser::parseBorderStyle(std::string_view word) {
  return word == "none" ? quillon::BorderStyle::none : quillon::BorderStyle::solid;
}

TovikBoxBorder TovikValueParser::parseBoxBorder(const TovikValueObject& border) {
  std::string kind = border.kindWord().value_or("");
  TovikBoxBorder result;
  if (kind == "directional" || kind == "fromSTEB") {
    result.form = TovikBoxBorder::Form::directional;
    // start is kept in left and end in right. TovikBoxBorder::resolve swaps the two for
    // right-to-left text, so start is then drawn on the right.
    result.top = sideEntry(border, "top");
    result.left = sideEntry(border, "start");
    result.right = sideEntry(border, "end");
    result.bottom = sideEntry(border, "bottom");
    return result;
  }
  if (kind == "fromLTRB") {
    result.top = sideEntry(border, "top");
    result.right = sideEntry(border, "right");
    result.bottom = sideEntry(border, "bottom");
    result.left = sideEntry(border, "left");
    return result;
  }
  BorderSide all;
  if (kind == "fromBorderSide") {
    all = sideEntry(border, "side");
  } else if (kind == "symmetric") {
    // horizontal names the horizontal edges, top and bottom, and vertical names left and right.
    result.top = result.bottom = sideEntry(border, "horizontal");
    result.left = result.right = sideEntry(border, "vertical");
    return result;
  } else {
    // With any other kind word, or none at all, the border object is itself the description of a
    // side, so `color` and `width` are read straight from it and used on all four sides.
    all = parseBorderSide(border);
  }
  result.top = result.right = result.bottom = result.left = all;
  return result;
}

TovikOutlinedBorder TovikValueParser::parseOutlinedBorder(const TovikValueObject& shape) {
  static const std::pair<const char*, TovikOutlinedShape> kShapes[] = {
      {"rounded", TovikOutlinedShape::rounded},
      {"beveled", TovikOutlinedShape::beveled},
      {"circle", TovikOutlinedShape::circle},
      {"continuous", TovikOutlinedShape::continuous},
      {"linear", TovikOutlinedShape::linear},
      {"stadium", TovikOutlinedShape::stadium},
      {"star", TovikOutlinedShape::star},
      {"roundedSuperellipse", TovikOutlinedShape::roundedSuperellipse},
  };
  std::string kind = shape.kindWord().value_or("");
  std::optional<TovikOutlinedShape> known;
  for (const auto& [word, value] : kShapes) {
    if (kind == word) known = value;
  }
  TovikOutlinedBorder result;
  // An unknown or missing kind returns the default border, a circle with no side, and a written
  // `side` entry is not read.
  if (!known) return result;
  result.shape = *known;
  result.side = sideEntry(shape, "side");
  // Each case reads only the numbers its shape uses. The other fields keep their defaults, so an
  // entry such as borderRadius on a stadium has no effect.
  switch (result.shape) {
    case TovikOutlinedShape::rounded:
    case TovikOutlinedShape::beveled:
    case TovikOutlinedShape::continuous:
    case TovikOutlinedShape::roundedSuperellipse:
      if (auto radius = shape.getObject("borderRadius")) result.borderRadius = parseBorderRadius(*radius);
      break;
    case TovikOutlinedShape::circle:
      result.eccentricity = shape.getReal("eccentricity", 0);
      break;
    case TovikOutlinedShape::star:
      result.points = shape.getReal("points", 5);
      result.innerRadiusRatio = shape.getReal("innerRadiusRatio", 0.4);
      result.pointRounding = shape.getReal("pointRounding", 0);
      result.valleyRounding = shape.getReal("valleyRounding", 0);
      // Documents write degrees while TovikOutlinedBorder keeps radians: 90 becomes 90 * pi / 180,
      // about 1.571.
      result.rotation = shape.getReal("rotation", 0) * std::numbers::pi / 180;
      result.squash = shape.getReal("squash", 0);
      break;
    case TovikOutlinedShape::linear:
    case TovikOutlinedShape::stadium:
      break;
  }
  return result;
}

quillon::BoxShape TovikValueParser::parseBoxShape(std::string_view word) {
  return word == "circle" ? quillon::BoxShape::circle : quillon::BoxShape::rectangle;
}

TovikValueParser::DecorationPosition TovikValueParser::parseDecorationPosition(std::string_view word) {
  return word == "foreground" ? DecorationPosition::foreground : DecorationPosition::background;
}

namespace {

// Carries a dashed side and its pattern from dashedSideOf to parseDecoration, because a BorderSide
// has no place for the dash and gap lengths.
struct DashedSide {
  BorderSide side;
  double dash = 4;
  double gap = 3;
};

// Gives the side to draw as dashes, or nothing when the border should take the ordinary path
// through parseBoxBorder.
std::optional<DashedSide> dashedSideOf(const std::optional<TovikValueObject>& border) {
  if (!border) return std::nullopt;
  std::string kind = border->kindWord().value_or("all");
  // A border with nothing in position 0 has no kind word, so its own entries describe all sides.
  if (border->positional(0).isNone()) kind = "all";
  std::optional<TovikValueObject> side;
  // Dashes apply to one side description used all round: the nested side of fromBorderSide, or the
  // border object itself. Forms that give sides separately leave `side` empty, and a dashed style
  // inside them is read as solid by parseBorderSide.
  if (kind == "fromBorderSide") {
    side = border->getObject("side");
  } else if (kind == "all") {
    side = border;
  }
  if (!side) return std::nullopt;
  TovikValue style = side->named("style");
  // The raw value is tested for text before it is read, so a missing style or one of another type
  // simply means not dashed.
  if (!style.isText() || style.asText() != "dashed") return std::nullopt;
  DashedSide result;
  result.side.color = side->getColor("color", quillon::colors::black);
  result.side.width = side->getReal("width", 1);
  result.side.strokeAlign = side->getReal("strokeAlign", -1);
  result.dash = side->getReal("dashLength", 4);
  result.gap = side->getReal("dashGap", 3);
  return result;
}

}  // namespace

TovikDecoration TovikValueParser::parseDecoration(const TovikValueObject& decoration) {
  auto border = decoration.getObject("border");
  auto dashed = dashedSideOf(border);
  TovikBoxDecoration box;
  box.color = decoration.getOptionalColor("color");
  // A dashed border is kept out of the box. Otherwise the inner decoration would paint it as a
  // solid line beneath the dashes.
  if (border && !dashed) box.border = parseBoxBorder(*border);
  if (auto radius = decoration.getObject("borderRadius")) box.borderRadius = parseBorderRadius(*radius);
  if (auto shadows = decoration.getObject("boxShadow")) box.boxShadow = parseListBoxShadow(*shadows);
  if (auto gradient = decoration.getObject("gradient")) box.gradient = parseGradient(*gradient);
  if (auto image = decoration.getObject("image")) box.image = parseDecorationImage(*image);
  if (auto mode = decoration.getText("backgroundBlendMode")) box.backgroundBlendMode = parseBlendMode(*mode);
  if (auto shape = decoration.getText("shape")) box.shape = parseBoxShape(*shape);
  // TovikDecoration can hold either kind. Without dashes the box is the whole answer.
  if (!dashed) return box;
  TovikDashedDecoration result;
  result.inner = box;
  result.side = dashed->side;
  result.dashLength = dashed->dash;
  result.gapLength = dashed->gap;
  // The radius is needed twice: inner keeps it for the box itself, and this copy shapes the
  // outline that the dashes follow.
  if (box.borderRadius) result.borderRadius = box.borderRadius;
  return result;
}

}  // namespace tovik::render
