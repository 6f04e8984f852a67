/*
 * Converts written words and objects into painting values: image repeat, filter quality, stroke
 * shapes, rectangles, color filters and outline paints, and also header lists. The word parsers
 * match exact spelling and fall back to a fixed value, so they cannot signal a bad word. The
 * object parsers branch on the kind word and read their arguments by position or name.
 * outlinePaint holds the stroke rules, which textOutlineStyle and parseTextStyle share through
 * different modes.
 */
#include "render/values/tovik_value_parser.h"

namespace tovik::render {

quillon::ImageRepeat TovikValueParser::parseImageRepeat(std::string_view word) {
  using R = quillon::ImageRepeat;
  if (word == "repeat") return R::repeat;
  if (word == "repeatX") return R::repeatX;
  if (word == "repeatY") return R::repeatY;
  return R::noRepeat;
}

quillon::FilterQuality TovikValueParser::parseFilterQuality(std::string_view word) {
  using Q = quillon::FilterQuality;
  if (word == "none") return Q::none;
  if (word == "low") return Q::low;
  if (word == "high") return Q::high;
  // Both "medium" and unknown words end here.
  return Q::medium;
}

quillon::StrokeCap TovikValueParser::parseStrokeCap(std::string_view word) {
  if (word == "round") return quillon::StrokeCap::round;
  if (word == "square") return quillon::StrokeCap::square;
  return quillon::StrokeCap::butt;
}

quillon::StrokeJoin TovikValueParser::parseStrokeJoin(std::string_view word) {
  if (word == "round") return quillon::StrokeJoin::round;
  if (word == "bevel") return quillon::StrokeJoin::bevel;
  return quillon::StrokeJoin::miter;
}

// Positional arguments are read from 1, and a missing number counts as 0. So "fromLTWH" with only
// 10 and 20 gives an empty rectangle at that point.
quillon::Rect TovikValueParser::parseRect(const TovikValueObject& rect) {
  std::string kind = rect.kindWord().value_or("");
  auto p = [&](std::size_t i) { return rect.positionalReal(i, 0); };
  // An absent point becomes the default offset without going through parseOffset.
  auto offset = [&](const TovikValue& value) {
    return value.isNone() ? quillon::Offset() : parseOffset(value);
  };
  if (kind == "fromLTRB") return quillon::Rect::fromLTRB(p(1), p(2), p(3), p(4));
  if (kind == "fromLTWH") return quillon::Rect::fromLTWH(p(1), p(2), p(3), p(4));
  if (kind == "fromCircle")
    return quillon::Rect::fromCircle(offset(rect.named("center")), rect.getReal("radius", 0));
  if (kind == "fromCenter") {
    return quillon::Rect::fromCenter(offset(rect.named("center")), rect.getReal("width", 0),
                                     rect.getReal("height", 0));
  }
  if (kind == "fromPoints")
    return quillon::Rect::fromPoints(offset(rect.positional(1)), offset(rect.positional(2)));
  if (kind == "zero") return quillon::Rect::zero();
  // A missing or unknown kind gives a rectangle reaching a billion units each way from the origin,
  // not an empty one; an empty one has to be asked for with "zero".
  return quillon::Rect::fromLTRB(-1e9, -1e9, 1e9, 1e9);
}

quillon::ColorFilter TovikValueParser::parseColorFilter(const TovikValueObject& filter) {
  // Stands in for a missing color in "mode", and is the whole filter when the kind is missing or
  // unknown.
  const quillon::Color red(0xFFF44336);
  std::string kind = filter.kindWord().value_or("");
  if (kind == "mode") {
    auto mode = filter.getText("blendMode");
    return quillon::ColorFilter::mode(filter.getColor("color", red),
                                      mode ? parseBlendMode(*mode) : quillon::BlendMode::src);
  }
  if (kind == "matrix") {
    auto list = filter.getObject("matrix");
    // A missing matrix is passed on as an empty list.
    return quillon::ColorFilter::colorMatrix(list ? parseDoubleList(*list) : std::vector<double>{});
  }
  if (kind == "linearToSrgbGamma") return quillon::ColorFilter::linearToSrgbGamma();
  if (kind == "srgbToLinearGamma") return quillon::ColorFilter::srgbToLinearGamma();
  if (kind == "saturation") return quillon::ColorFilter::saturate(filter.positionalReal(1, 0));
  return quillon::ColorFilter::mode(red, quillon::BlendMode::src);
}

TovikHeaders TovikValueParser::parseHeaders(const TovikValueObject& headers) {
  TovikHeaders result;
  for (const std::string& key : headers.namedKeys()) {
    TovikValue value = headers.named(key);
    // Text is taken as it is; other values go through tovikTextForm, so each named key yields an
    // entry, in namedKeys order.
    result.emplace_back(key, value.isText() ? value.asText() : language::tovikTextForm(value));
  }
  return result;
}

std::optional<quillon::Paint> TovikValueParser::outlinePaint(std::optional<double> strokeWidth,
                                                             std::optional<quillon::Color> strokeColor,
                                                             std::optional<quillon::Color> fillColor,
                                                             OutlineWhen when) {
  // Written as a negated "greater than" so that NaN is refused as well; "<= 0" would let it
  // through.
  if (!strokeWidth || !(*strokeWidth > 0)) return std::nullopt;
  // Only a fill with some opacity suppresses the stroke in this mode; an absent or fully
  // transparent fill does not.
  if (when == OutlineWhen::onlyWhenFillHidden && fillColor && fillColor->alpha() > 0) return std::nullopt;
  // The color falls back from stroke to fill to black: width 2 with a blue fill and no stroke
  // color, under OutlineWhen::always, strokes in blue.
  return quillon::Paint::stroke(strokeColor.value_or(fillColor.value_or(quillon::colors::black)),
                                *strokeWidth);
}

// Gives a second style for drawing an outline along with a filled text. It expects parsed to come
// from the same styleObject, since the stroke values are read from the object and the rest is
// copied from parsed.
std::optional<TovikTextStyle> TovikValueParser::textOutlineStyle(const TovikValueObject& styleObject,
                                                                 const TovikTextStyle& parsed) {
  auto paint =
      outlinePaint(styleObject.getOptionalReal("strokeWidth"), styleObject.getOptionalColor("strokeColor"),
                   styleObject.getOptionalColor("color"), OutlineWhen::always);
  // A foreground in parsed means that parseTextStyle already made the text an outline, so no
  // second one is produced.
  if (!paint || parsed.style.foreground) return std::nullopt;
  TovikTextStyle outline = parsed;
  outline.style.foreground = *paint;
  // The paint now carries the color; clearing this keeps foreground and color from both being set,
  // as parseTextStyle does.
  outline.style.color.reset();
  return outline;
}

}  // namespace tovik::render
