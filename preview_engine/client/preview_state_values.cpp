/*
 * Converts values between the message codec, the document's own value type and the kind a variable
 * already holds. An incoming codec value becomes a document value recursively; the coercion then
 * picks a converter by the current value's kind. The converters answer none for what they cannot
 * read, and the coercion takes that as the signal to keep the raw value. The way out flattens
 * whatever the codec side is not given directly into text.
 */
#include "preview_engine/client/preview_state_values.h"

#include <cmath>
#include <cstdlib>

#include "base/text/ascii.h"
#include "language/values/tovik_text_reading.h"
#include "language/variables/tovik_subscribe_variable.h"

namespace tovik::preview_engine {

using language::TovikValue;

namespace {

std::string previewTrimmedTextForm(const TovikValue& value) {
  return std::string(language::tovikTrim(language::tovikTextForm(value)));
}

}  // namespace

// Values that are not booleans are judged by their trimmed text form, so " TRUE " is true, while
// "yes" is neither and gives none.
TovikValue previewAsBool(const TovikValue& value) {
  if (value.isBool()) return value;
  const std::string text = base::asciiLowercase(previewTrimmedTextForm(value));
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return {};
}

TovikValue previewAsInt(const TovikValue& value) {
  if (value.isInt()) return value;
  if (value.isReal()) return language::tovikTruncateToInt(value.asReal());
  if (const auto read = language::tovikReadInteger(previewTrimmedTextForm(value))) return *read;
  return {};
}

TovikValue previewAsDouble(const TovikValue& value) {
  if (value.isInt()) return double(value.asInt());
  if (value.isReal()) return value;
  const std::string text = previewTrimmedTextForm(value);
  // Needed before strtod: on an empty text it consumes nothing, the end check below would pass,
  // and the result would be 0 instead of none.
  if (text.empty()) return {};
  char* end = nullptr;
  const double read = std::strtod(text.c_str(), &end);
  // The whole text must be consumed: "1.5px" stops at "p" and gives none.
  if (end != text.c_str() + text.size()) return {};
  return read;
}

// A raw none clears the variable whatever its kind. Otherwise, with a current integer, "0x10"
// becomes 16, while "abc" fails to convert and is returned as text, so the kind can change.
TovikValue coerceVarValue(const TovikValue& current, const TovikValue& raw) {
  if (raw.isNone()) return {};
  TovikValue converted;
  if (current.isBool()) {
    converted = previewAsBool(raw);
  } else if (current.isInt()) {
    converted = previewAsInt(raw);
  } else if (current.isReal()) {
    converted = previewAsDouble(raw);
  } else if (current.isText()) {
    converted = language::tovikTextForm(raw);
  } else if (!raw.isText()) {
    converted = raw;
  } else {
    // Without a simple current kind to follow, a text is tried as a boolean first and as a number
    // second. The order matters: "1" becomes true, and "2" goes on to the number reading.
    converted = previewAsBool(raw);
    if (converted.isNone()) converted = language::tovikReadNumber(language::tovikTrim(raw.asText()));
  }
  return converted.isNone() ? raw : converted;
}

quillon::EncodableValue coerceForJson(const TovikValue& value) {
  if (value.isNone()) return {};
  if (value.isBool()) return value.asBool();
  if (value.isInt()) return value.asInt();
  if (value.isReal()) return value.asReal();
  if (value.isText()) return value.asText();
  // The recursion also unwraps a variable whose value is another variable.
  if (const auto variable = value.objectAs<language::TovikSubscribeVariable>()) return coerceForJson(variable->value());
  return language::tovikTextForm(value);
}

// 32-bit integers are widened, so document integers have one width. Map keys are converted like
// the items, and a null or a kind not tested here becomes none.
TovikValue tovikValueFromEncodable(const quillon::EncodableValue& value) {
  if (const auto* flag = value.get<bool>()) return *flag;
  if (const auto* small = value.get<int32_t>()) return int64_t(*small);
  if (const auto* large = value.get<int64_t>()) return *large;
  if (const auto* real = value.get<double>()) return *real;
  if (const auto* text = value.get<std::string>()) return *text;
  if (const auto* list = value.get<quillon::EncodableList>()) {
    std::vector<TovikValue> items;
    for (const quillon::EncodableValue& item : *list) items.push_back(tovikValueFromEncodable(item));
    return TovikValue::list(std::move(items));
  }
  if (const auto* map = value.get<quillon::EncodableMap>()) {
    TovikValue out = TovikValue::map();
    for (const auto& [key, item] : *map) out.asMap()->set(tovikValueFromEncodable(key), tovikValueFromEncodable(item));
    return out;
  }
  return {};
}

}  // namespace tovik::preview_engine
