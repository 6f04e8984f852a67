/*
 * Reads typed values out of a TovikElement's named and positional parameters. Most readers treat a
 * value of the wrong kind as absent, while textKey throws, so a misplaced value there is reported
 * instead of lost. The functions keep no state and leave the element unchanged.
 */
#include "analysis/metadata/element_values.h"

#include <charconv>

#include "analysis/metadata/metadata_type_error.h"

namespace tovik::analysis::element_values {

using language::TovikElement;
using language::TovikValue;

std::optional<std::string> textKey(const TovikElement& element, const std::string& key) {
  const TovikValue* value = element.params.find(key);
  // An explicit none value counts the same as a missing key.
  if (value == nullptr || value->isNone()) return std::nullopt;
  if (!value->isText()) {
    throw MetadataTypeError("Metadata key '" + key + "' of " + element.name.value_or("?") + " must be text, got " +
                            language::tovikTypeName(*value));
  }
  return value->asText();
}

bool flagKey(const TovikElement& element, const std::string& key) {
  const TovikValue* value = element.params.find(key);
  if (value == nullptr) return false;
  // Other spellings, such as "True" or the number 1, give false.
  return (value->isBool() && value->asBool()) || (value->isText() && value->asText() == "true");
}

std::optional<std::int64_t> numberValue(const TovikValue& value) {
  if (value.isInt()) return value.asInt();
  if (!value.isText()) return std::nullopt;
  const std::string& text = value.asText();
  std::int64_t number = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  // from_chars does not accept a leading plus sign, so it is skipped here: "+5" gives 5.
  if (begin != end && *begin == '+') ++begin;
  const auto [stop, error] = std::from_chars(begin, end, number);
  // The whole text must be used up: "5px" stops before the end and is absent, as are an empty
  // text, a lone "+" and a number too large for 64 bits.
  if (error != std::errc() || stop != end || begin == end) return std::nullopt;
  return number;
}

std::optional<std::int64_t> numberKey(const TovikElement& element, const std::string& key) {
  const TovikValue* value = element.params.find(key);
  return value == nullptr ? std::nullopt : numberValue(*value);
}

std::vector<TovikValue> listKey(const TovikElement& element, const std::string& key) {
  const TovikValue* value = element.params.find(key);
  // The last test guards against a list value that holds a null pointer.
  if (value == nullptr || !value->isList() || !value->asList()) return {};
  return value->asList()->items;
}

const TovikValue* positionalAt(const TovikElement& element, std::size_t index) {
  // The pointer refers into the element, so it must not outlive the element or a change to its
  // positional values.
  return index < element.positional.size() ? &element.positional[index] : nullptr;
}

std::optional<std::string> firstPositionalText(const TovikElement& element) {
  const TovikValue* value = positionalAt(element, 0);
  if (value == nullptr || !value->isText()) return std::nullopt;
  return value->asText();
}

std::shared_ptr<TovikElement> objectParam(const TovikElement& element, const std::string& key) {
  const TovikValue* value = element.params.find(key);
  return value == nullptr ? nullptr : value->objectAs<TovikElement>();
}

std::optional<std::vector<std::string>> allowedValuesOf(const TovikElement& element) {
  const auto allowed = objectParam(element, "allowedValues");
  if (!allowed) return std::nullopt;
  std::vector<std::string> values;
  for (const TovikValue& value : allowed->positional) {
    if (value.isText()) values.push_back(value.asText());
  }
  // An object without any text gives the same result as no object, so callers never receive an
  // empty list.
  if (values.empty()) return std::nullopt;
  return values;
}

// An element without a name matches nothing, not even an empty name.
bool isNamed(const TovikElement& element, std::string_view name) { return element.name && *element.name == name; }

}  // namespace tovik::analysis::element_values
