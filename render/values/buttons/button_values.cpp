/*
 * Reads button styles whose values may differ by widget state. An object value supplies one entry
 * per state key, and tovikBuildStateProperty joins them; a plain colour or number applies to all
 * states. parseButtonStyle sends its fields through three local helpers: two wrap the colour and
 * number functions, and the third handles fields written as objects by way of resolveWidgetState.
 * A field that isn't written stays empty.
 */
#include "render/values/tovik_value_parser.h"

namespace tovik::render {

std::optional<TovikWidgetStateProperty<quillon::Color>> TovikValueParser::parseWidgetStateColor(
    const TovikValue& value, const TovikValueReportFunction* report) {
  if (auto object = TovikValueObject::of(value, report)) {
    // Slot i belongs to kTovikWidgetStateKeys[i], so the array size, the loop bound and the key
    // table must change together. An empty slot marks a state that the document doesn't give.
    std::optional<quillon::Color> values[10];
    for (int i = 0; i < 10; ++i) values[i] = object->getOptionalColor(kTovikWidgetStateKeys[i]);
    return tovikBuildStateProperty(values);
  }
  // A value that isn't an object always yields a set property here, unlike in
  // parseWidgetStateDouble, which can return nothing.
  return TovikWidgetStateProperty<quillon::Color>::all(parseColor(value));
}

std::optional<TovikWidgetStateProperty<double>> TovikValueParser::parseWidgetStateDouble(
    const TovikValue& value, const TovikValueReportFunction* report) {
  if (auto object = TovikValueObject::of(value, report)) {
    std::optional<double> values[10];
    for (int i = 0; i < 10; ++i) values[i] = object->getOptionalReal(kTovikWidgetStateKeys[i]);
    return tovikBuildStateProperty(values);
  }
  // A value that reads as no number leaves the property unset.
  if (auto real = tovikReadReal(value)) return TovikWidgetStateProperty<double>::all(*real);
  return std::nullopt;
}

TovikButtonStyle TovikValueParser::parseButtonStyle(const TovikValueObject& style) {
  TovikButtonStyle result;
  auto color = [&](const char* key) -> std::optional<TovikWidgetStateProperty<quillon::Color>> {
    TovikValue value = style.named(key);
    // Absence has to be caught before the call, since parseWidgetStateColor would turn a missing
    // value into a colour for all states.
    if (value.isNone()) return std::nullopt;
    // Passing the reporter on lets failed reads inside a per-state object reach the same callback
    // as those of the style.
    return parseWidgetStateColor(value, style.reporter());
  };
  auto real = [&](const char* key) -> std::optional<TovikWidgetStateProperty<double>> {
    TovikValue value = style.named(key);
    if (value.isNone()) return std::nullopt;
    return parseWidgetStateDouble(value, style.reporter());
  };
  // The type of the property comes from what `parse` returns. The call inside decltype is never
  // run; it only names the type, so that both returns agree even when the object is missing.
  auto objectKey = [&](const char* key, auto parse) {
    using T = std::decay_t<decltype(parse(style))>;
    auto object = style.getObject(key);
    if (!object) return std::optional<TovikWidgetStateProperty<T>>();
    // The same parser serves whichever entries resolveWidgetState reads, so a new object field
    // needs only its key and a parser.
    return std::optional<TovikWidgetStateProperty<T>>(resolveWidgetState<T>(*object, parse));
  };
  result.foregroundColor = color("foregroundColor");
  result.backgroundColor = color("backgroundColor");
  result.iconColor = color("iconColor");
  result.overlayColor = color("overlayColor");
  result.shadowColor = color("shadowColor");
  result.surfaceTintColor = color("surfaceTintColor");
  result.iconSize = real("iconSize");
  result.elevation = real("elevation");
  result.textStyle = objectKey("textStyle", [](const TovikValueObject& o) { return parseTextStyle(o); });
  result.padding = objectKey("padding", [](const TovikValueObject& o) { return parseEdgeInsets(o); });
  result.shape = objectKey("shape", [](const TovikValueObject& o) { return parseOutlinedBorder(o); });
  result.side = objectKey("side", [](const TovikValueObject& o) { return parseBorderSide(o); });
  result.minimumSize = objectKey("minimumSize", [](const TovikValueObject& o) { return parseSize(o); });
  result.maximumSize = objectKey("maximumSize", [](const TovikValueObject& o) { return parseSize(o); });
  result.fixedSize = objectKey("fixedSize", [](const TovikValueObject& o) { return parseSize(o); });
  return result;
}

}  // namespace tovik::render
