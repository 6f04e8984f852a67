/*
 * Reads insets, alignments, sizes, offsets and box constraints from document values. Insets, sizes
 * and constraints branch on a kind word and read named or positional numbers, with a default where
 * one is missing. Relative lengths need a scope to become pixels; insets without one count them as
 * zero, and constraints use the scope in their plain form.
 */
#include <cmath>
#include <string>

#include "render/values/tovik_value_parser.h"

namespace tovik::render {

using quillon::Alignment;
using quillon::AlignmentDirectional;
using quillon::kInfinity;

namespace {

double insetSide(const TovikValue& value, const std::optional<TovikLengthScope>& scope) {
  auto length = TovikValueParser::parseLength(value);
  if (!length) return 0;
  // Pixels return before the scope is checked, so fixed insets work without one.
  if (length->unit == TovikLengthUnit::px) return length->value;
  // Every side resolves along the width, so a percent top is a share of the maximum width.
  if (!scope) return 0;
  return scope->px(length, quillon::Axis::horizontal).value_or(0);
}

struct AlignmentWord {
  const char* word;
  TovikAlignmentGeometry value;
};

// The start and end words hold an AlignmentDirectional, so their side depends on the text
// direction, while left and right are fixed. In the second number -1 is the top and 1 the bottom.
const AlignmentWord kAlignmentWords[] = {
    {"topLeft", {Alignment{-1, -1}}},
    {"topCenter", {Alignment{0, -1}}},
    {"topRight", {Alignment{1, -1}}},
    {"topStart", {AlignmentDirectional{-1, -1}}},
    {"topEnd", {AlignmentDirectional{1, -1}}},
    {"centerLeft", {Alignment{-1, 0}}},
    {"center", {Alignment{0, 0}}},
    {"centerRight", {Alignment{1, 0}}},
    {"centerStart", {AlignmentDirectional{-1, 0}}},
    {"centerEnd", {AlignmentDirectional{1, 0}}},
    {"bottomLeft", {Alignment{-1, 1}}},
    {"bottomCenter", {Alignment{0, 1}}},
    {"bottomRight", {Alignment{1, 1}}},
    {"bottomStart", {AlignmentDirectional{-1, 1}}},
    {"bottomEnd", {AlignmentDirectional{1, 1}}},
};

}  // namespace

quillon::EdgeInsets TovikValueParser::parseEdgeInsets(const TovikValueObject& insets,
                                                      const std::optional<TovikLengthScope>& scope) {
  auto side = [&](const TovikValue& value) { return insetSide(value, scope); };
  // Positional sides start at index 1, in the order left, top, right, bottom for fromLTRB. A
  // missing or unknown kind falls through to zero insets.
  std::string kind = insets.kindWord().value_or("");
  if (kind == "all") {
    double v = side(insets.positional(1));
    return quillon::EdgeInsets::all(v);
  }
  if (kind == "symmetric") {
    return quillon::EdgeInsets::symmetric(side(insets.named("horizontal")), side(insets.named("vertical")));
  }
  if (kind == "only") {
    return {side(insets.named("left")), side(insets.named("top")), side(insets.named("right")),
            side(insets.named("bottom"))};
  }
  if (kind == "fromLTRB") {
    return {side(insets.positional(1)), side(insets.positional(2)), side(insets.positional(3)),
            side(insets.positional(4))};
  }
  return quillon::EdgeInsets::zero();
}

TovikAlignmentGeometry TovikValueParser::parseAlignmentGeometry(const TovikValue& value) {
  if (auto object = TovikValueObject::of(value)) {
    // The start key alone selects the directional form: with start 1 and x -1 the x is ignored and
    // the result is 1, 0.
    if (auto start = object->getOptionalReal("start")) {
      return {AlignmentDirectional{*start, object->getReal("y", 0)}};
    }
    return {Alignment{object->getReal("x", 0), object->getReal("y", 0)}};
  }
  if (value.isText()) {
    for (const AlignmentWord& entry : kAlignmentWords) {
      if (value.asText() == entry.word) return entry.value;
    }
  }
  // Unknown words and values of other types end up centred.
  return {Alignment::center()};
}

quillon::Size TovikValueParser::parseSize(const TovikValueObject& size) {
  std::string kind = size.kindWord().value_or("");
  // Read up front for the kinds with one number, and 0 when missing: fromRadius 20 gives 40 by 40,
  // and fromWidth 100 leaves the height infinite.
  double first = size.positionalReal(1, 0);
  if (kind == "square") return {first, first};
  if (kind == "fromWidth") return {first, kInfinity};
  if (kind == "fromHeight") return {kInfinity, first};
  if (kind == "fromRadius") return {2 * first, 2 * first};
  if (kind == "zero") return {0, 0};
  if (kind == "infinite") return quillon::Size::infinite();
  return {size.getReal("width", 0), size.getReal("height", 0)};
}

quillon::Offset TovikValueParser::parseOffset(const TovikValue& value) {
  if (auto object = TovikValueObject::of(value)) return {object->getReal("x", 0), object->getReal("y", 0)};
  if (value.isText() && value.asText() == "infinite") return {kInfinity, kInfinity};
  return {0, 0};
}

quillon::BoxConstraints TovikValueParser::parseBoxConstraints(const TovikValueObject& constraints,
                                                              const std::optional<TovikLengthScope>& scope) {
  // Lengths with units are resolved just for the plain form without a positional entry; the named
  // kinds below read plain numbers even when a scope is given.
  if (scope && constraints.positional(0).isNone()) {
    auto read = [&](const char* key, quillon::Axis axis, double fallback) {
      TovikValue value = constraints.named(key);
      // A length the scope cannot resolve takes the fallback, and a value that is no length at all
      // is read as a number.
      if (auto length = parseLength(value)) return scope->px(length, axis).value_or(fallback);
      return constraints.getReal(key, fallback);
    };
    return {read("minWidth", quillon::Axis::horizontal, 0),
            read("maxWidth", quillon::Axis::horizontal, kInfinity),
            read("minHeight", quillon::Axis::vertical, 0),
            read("maxHeight", quillon::Axis::vertical, kInfinity)};
  }
  std::string kind = constraints.kindWord().value_or("");
  auto sizeEntry = [&] {
    // A missing size counts as zero, so tight without one pins the box to 0 by 0.
    auto object = constraints.getObject("size");
    return object ? parseSize(*object) : quillon::Size::zero();
  };
  if (kind == "tight") return quillon::BoxConstraints::tight(sizeEntry());
  if (kind == "loose") return quillon::BoxConstraints::loose(sizeEntry());
  if (kind == "tightFor") {
    // Absent sides are passed on as absent, whereas tightForFinite below marks them with infinity.
    return quillon::BoxConstraints::tightFor(constraints.getOptionalReal("width"),
                                             constraints.getOptionalReal("height"));
  }
  if (kind == "tightForFinite") {
    return quillon::BoxConstraints::tightForFinite(constraints.getReal("width", kInfinity),
                                                   constraints.getReal("height", kInfinity));
  }
  if (kind == "expand") {
    return quillon::BoxConstraints::expand(constraints.getOptionalReal("width"),
                                           constraints.getOptionalReal("height"));
  }
  // Without bounds this is unconstrained: 0 to infinity on both axes. Unknown kinds land here too.
  return {constraints.getReal("minWidth", 0), constraints.getReal("maxWidth", kInfinity),
          constraints.getReal("minHeight", 0), constraints.getReal("maxHeight", kInfinity)};
}

}  // namespace tovik::render
