/*
 * Reads one style attribute as an object once and answers later questions from that result.
 */
#include "render/builders/widgets/text/text_style_object.h"

namespace tovik::render {

// The report function keeps a reference to `params`, so the params must outlive this reader. An
// entry `color` under `style` is reported as `style.color`.
TovikStyleObjectReader::TovikStyleObjectReader(const TovikParams& params, std::string attribute)
    : report_([&params, attribute](const std::string& key, const std::string& expected, const TovikValue& got) {
        params.reportCoercion(language::TovikParamKey(attribute + "." + key), got, expected);
      }) {
  object_ = TovikValueObject::of(params[attribute], &report_);
}

std::optional<TovikTextStyle> TovikStyleObjectReader::parsedStyle() const {
  if (!object_) return std::nullopt;
  return TovikValueParser::parseTextStyle(*object_);
}

std::optional<std::string> TovikStyleObjectReader::transformWord() const {
  if (!object_) return std::nullopt;
  return object_->getText("textTransform");
}

}  // namespace tovik::render
