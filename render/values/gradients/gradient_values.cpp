/*
 * Turns written gradients, box shadows, and tile, blur and blend mode words into plain structs and
 * enums. Nothing here knows the size of a box: alignments and radii stay relative until
 * TovikGradient::resolve is given the bounds. parseGradient drives the list, tile mode and
 * transform parsers, and parseListBoxShadow hands its entries to parseBoxShadow. Absent entries
 * leave a default in place and unknown words fall to a fixed enum value, so a partly written value
 * still gives a complete result.
 */
#include "render/values/tovik_value_parser.h"

namespace tovik::render {

namespace {

// Falls back to `absent` only when the key is not written; a written value goes to
// parseAlignmentGeometry whatever its form.
TovikAlignmentGeometry alignmentEntry(const TovikValueObject& owner, const char* key,
                                      TovikAlignmentGeometry absent) {
  TovikValue value = owner.named(key);
  if (value.isNone()) return absent;
  return TovikValueParser::parseAlignmentGeometry(value);
}

// One written radius is enough to give a transform; the other then takes the circle's radius. With
// radiusX 0.3, no radiusY and radius 0.5, the factors are 0.3 and 0.5. With neither written, the
// caller keeps the transform it already has.
std::optional<TovikEllipseGradientTransform> ellipseTransform(TovikAlignmentGeometry center,
                                                              std::optional<double> radiusX,
                                                              std::optional<double> radiusY, double radius) {
  if (!radiusX && !radiusY) return std::nullopt;
  return TovikEllipseGradientTransform{radiusX.value_or(radius), radiusY.value_or(radius), radius, center};
}

}  // namespace

// Reads the entries shared by the three kinds first, then those of the kind at hand. Fields that
// belong to another kind keep their struct defaults.
TovikGradient TovikValueParser::parseGradient(const TovikValueObject& gradient) {
  TovikGradient result;
  std::string kind = gradient.kindWord().value_or("");
  // A missing or unknown kind gives the default gradient, linear from white to black, and none of
  // the other entries is read.
  if (kind != "linear" && kind != "radial" && kind != "sweep") return result;
  if (auto colors = gradient.getObject("colors")) result.colors = parseColorsList(*colors);
  if (auto stops = gradient.getObject("stops")) result.stops = parseDoubleList(*stops);
  if (auto mode = gradient.getText("tileMode")) result.tileMode = parseTileMode(*mode);
  auto transform = gradient.getObject("transform");
  if (transform) result.transform = parseGradientTransform(*transform);
  if (kind == "linear") {
    result.kind = quillon::GradientKind::linear;
    result.begin = alignmentEntry(gradient, "begin", {quillon::Alignment::centerLeft()});
    result.end = alignmentEntry(gradient, "end", {quillon::Alignment::centerRight()});
  } else if (kind == "radial") {
    result.kind = quillon::GradientKind::radial;
    // Empty braces give the default alignment of the struct, the centre.
    result.center = alignmentEntry(gradient, "center", {});
    result.radius = gradient.getReal("radius", 0.5);
    // The focal point stays unset unless written, which lets resolve leave it out of the toolkit
    // gradient.
    if (gradient.has("focal")) result.focal = parseAlignmentGeometry(gradient.named("focal"));
    result.focalRadius = gradient.getReal("focalRadius", 0);
    // An elliptical radial gradient replaces any written transform.
    if (auto ellipse = ellipseTransform(result.center, gradient.getOptionalReal("radiusX"),
                                        gradient.getOptionalReal("radiusY"), result.radius)) {
      // The transform takes the centre and radius read above, so both must be parsed before this
      // point. Scaling about a different centre would shift the gradient.
      result.transform = *ellipse;
    }
  } else {
    result.kind = quillon::GradientKind::sweep;
    result.center = alignmentEntry(gradient, "center", {});
    result.startAngle = gradient.getReal("startAngle", 0);
    // Without a written end the sweep covers a full turn, two pi in radians.
    result.endAngle = gradient.getReal("endAngle", 6.283185307179586);
  }
  return result;
}

// The angle, in radians, is positional 1 and not 0; when absent it is 0, which turns nothing.
// Ellipses do not come through here: parseGradient builds them from radiusX and radiusY.
TovikGradientRotation TovikValueParser::parseGradientTransform(const TovikValueObject& transform) {
  return {transform.positionalReal(1, 0)};
}

quillon::TileMode TovikValueParser::parseTileMode(std::string_view word) {
  if (word == "repeated") return quillon::TileMode::repeated;
  if (word == "mirror") return quillon::TileMode::mirror;
  if (word == "decal") return quillon::TileMode::decal;
  return quillon::TileMode::clamp;
}

std::vector<double> TovikValueParser::parseDoubleList(const TovikValueObject& list) {
  std::vector<double> result;
  for (std::size_t i = 0; i < list.positionalCount(); ++i) {
    // A value that is not a plain number cannot be a stop; it is reported and left out.
    TovikValue value = list.positional(i);
    if (auto real = tovikReadReal(value)) {
      result.push_back(*real);
    } else {
      // The report names the entry by its index in the written list. For 0, "x", 1 the result is
      // {0, 1} and the report names entry 1.
      list.report(std::to_string(i), "double", value);
    }
  }
  return result;
}

// Entries that are not objects are reported by index and left out; the rest keep their written
// order.
std::vector<quillon::BoxShadow> TovikValueParser::parseListBoxShadow(const TovikValueObject& list) {
  std::vector<quillon::BoxShadow> result;
  for (std::size_t i = 0; i < list.positionalCount(); ++i) {
    TovikValue value = list.positional(i);
    if (auto shadow = TovikValueObject::of(value, list.reporter())) {
      result.push_back(parseBoxShadow(*shadow));
    } else {
      list.report(std::to_string(i), "TovikObjectElement", value);
    }
  }
  return result;
}

// An empty shadow object gives black with zero blur and spread, while offset and blur style stay
// as the toolkit struct sets them.
quillon::BoxShadow TovikValueParser::parseBoxShadow(const TovikValueObject& shadow) {
  quillon::BoxShadow result;
  result.color = shadow.getColor("color", quillon::colors::black);
  TovikValue offset = shadow.named("offset");
  if (!offset.isNone()) result.offset = parseOffset(offset);
  result.blurRadius = shadow.getReal("blurRadius", 0);
  result.spreadRadius = shadow.getReal("spreadRadius", 0);
  if (auto style = shadow.getText("blurStyle")) result.blurStyle = parseBlurStyle(*style);
  return result;
}

quillon::BlurStyle TovikValueParser::parseBlurStyle(std::string_view word) {
  if (word == "solid") return quillon::BlurStyle::solid;
  if (word == "outer") return quillon::BlurStyle::outer;
  if (word == "inner") return quillon::BlurStyle::inner;
  return quillon::BlurStyle::normal;
}

// The match is exact and case-sensitive, so `srcover` does not find `srcOver` and ends at src, as
// unknown words do.
quillon::BlendMode TovikValueParser::parseBlendMode(std::string_view word) {
  using quillon::BlendMode;
  // Static, so the table is shared between calls. A mode without a row here yields src. The
  // enumerator is xor_ because `xor` is a reserved word in C++.
  static const std::pair<const char*, BlendMode> kModes[] = {
      {"clear", BlendMode::clear},
      {"src", BlendMode::src},
      {"dst", BlendMode::dst},
      {"srcOver", BlendMode::srcOver},
      {"dstOver", BlendMode::dstOver},
      {"srcIn", BlendMode::srcIn},
      {"dstIn", BlendMode::dstIn},
      {"srcOut", BlendMode::srcOut},
      {"dstOut", BlendMode::dstOut},
      {"srcATop", BlendMode::srcATop},
      {"dstATop", BlendMode::dstATop},
      {"xor", BlendMode::xor_},
      {"plus", BlendMode::plus},
      {"modulate", BlendMode::modulate},
      {"screen", BlendMode::screen},
      {"overlay", BlendMode::overlay},
      {"darken", BlendMode::darken},
      {"lighten", BlendMode::lighten},
      {"colorDodge", BlendMode::colorDodge},
      {"colorBurn", BlendMode::colorBurn},
      {"hardLight", BlendMode::hardLight},
      {"softLight", BlendMode::softLight},
      {"difference", BlendMode::difference},
      {"exclusion", BlendMode::exclusion},
      {"multiply", BlendMode::multiply},
      {"hue", BlendMode::hue},
      {"saturation", BlendMode::saturation},
      {"color", BlendMode::color},
      {"luminosity", BlendMode::luminosity},
  };
  for (const auto& [name, mode] : kModes) {
    if (word == name) return mode;
  }
  return BlendMode::src;
}

}  // namespace tovik::render
