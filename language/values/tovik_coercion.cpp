/*
 * Converts expression values to a number, integer, real, boolean or text, giving none where a
 * value has no such reading. The integer and real conversions both go through toNumOrNull, so they
 * accept the same inputs and differ only in the last step. Nothing is kept between calls.
 */
#include "language/values/tovik_coercion.h"

#include <cmath>

#include "language/values/tovik_json.h"
#include "language/values/tovik_text_reading.h"

namespace tovik::language {

TovikValue TovikCoercion::toNumOrNull(const TovikValue& value) {
  switch (value.kind()) {
    case TovikValue::Kind::integer:
      return value;
    case TovikValue::Kind::real:
      return std::isfinite(value.asReal()) ? value : TovikValue();
    case TovikValue::Kind::boolean:
      return std::int64_t{value.asBool() ? 1 : 0};
    case TovikValue::Kind::text: {
      TovikValue number = tovikReadNumber(value.asText());
      // A text such as "1e999" reads as infinity, which is refused here just as a non-finite real
      // is.
      if (number.isReal() && !std::isfinite(number.asReal())) return {};
      return number;
    }
    default:
      return {};
  }
}

TovikValue TovikCoercion::toIntOrNull(const TovikValue& value) {
  TovikValue number = toNumOrNull(value);
  // Only finite reals get this far. The fraction is dropped toward zero, so "-2.9" gives -2, and
  // 1e30 stops at INT64_MAX.
  if (number.isReal()) return tovikTruncateToInt(number.asReal());
  return number;
}

TovikValue TovikCoercion::toDoubleOrNull(const TovikValue& value) {
  TovikValue number = toNumOrNull(value);
  if (number.isInt()) return static_cast<double>(number.asInt());
  return number;
}

TovikValue TovikCoercion::toBoolOrNull(const TovikValue& value) {
  switch (value.kind()) {
    case TovikValue::Kind::boolean:
      return value;
    case TovikValue::Kind::integer:
    case TovikValue::Kind::real: {
      double d = value.asDouble();
      // 2 and NaN match neither test and give none; -0.0 equals 0 and gives false.
      if (d == 1) return true;
      if (d == 0) return false;
      return {};
    }
    case TovikValue::Kind::text: {
      std::string_view t = tovikTrim(value.asText());
      // Only the two words count, so the text "1" gives none. The length test spares other texts
      // the copy.
      if (t.size() == 4 || t.size() == 5) {
        std::string lower(t);
        for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        if (lower == "true") return true;
        if (lower == "false") return false;
      }
      return {};
    }
    default:
      return {};
  }
}

TovikValue TovikCoercion::toStringOrNull(const TovikValue& value) {
  switch (value.kind()) {
    case TovikValue::Kind::none:
      return {};
    case TovikValue::Kind::text:
      return value;
    case TovikValue::Kind::real: {
      double d = value.asReal();
      if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e21) {
        // A whole real prints as the integer it equals.
        std::string text = jsNumberToString(d);
        return text == "-0" ? std::string("0") : text;
      }
      return tovikTextForm(value);
    }
    case TovikValue::Kind::list:
    case TovikValue::Kind::map: {
      TovikJsonResult json = tovikJsonEncode(value);
      // Encoding fails for a list that holds itself, for example; tovikTextForm then supplies the
      // text.
      if (json.ok) return json.value;
      return tovikTextForm(value);
    }
    default:
      return tovikTextForm(value);
  }
}

}  // namespace tovik::language
