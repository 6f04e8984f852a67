#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "language/elements/tovik_element.h"

namespace tovik::analysis {

// The four kinds of keys a metadata reader sorts values into.
namespace element_values {

// Text or absent; any other kind of value is a MetadataTypeError.
[[nodiscard]] std::optional<std::string> textKey(const language::TovikElement& element, const std::string& key);
// The boolean true or the text "true".
[[nodiscard]] bool flagKey(const language::TovikElement& element, const std::string& key);
// A whole number, or a text that parses as one; anything else is absent.
[[nodiscard]] std::optional<std::int64_t> numberKey(const language::TovikElement& element, const std::string& key);
[[nodiscard]] std::optional<std::int64_t> numberValue(const language::TovikValue& value);
// A list value; anything else is an empty list.
[[nodiscard]] std::vector<language::TovikValue> listKey(const language::TovikElement& element, const std::string& key);

[[nodiscard]] const language::TovikValue* positionalAt(const language::TovikElement& element, std::size_t index);
// The first positional value when it is text.
[[nodiscard]] std::optional<std::string> firstPositionalText(const language::TovikElement& element);
// The object parameter element stored under the key, if any.
[[nodiscard]] std::shared_ptr<language::TovikElement> objectParam(const language::TovikElement& element,
                                                                  const std::string& key);
// The positional texts of the object parameter "allowedValues"; none when there are none.
[[nodiscard]] std::optional<std::vector<std::string>> allowedValuesOf(const language::TovikElement& element);

[[nodiscard]] bool isNamed(const language::TovikElement& element, std::string_view name);

}  // namespace element_values
}  // namespace tovik::analysis
