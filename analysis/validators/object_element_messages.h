#pragma once

// The messages of the object element checks' findings, in English and in Russian.

#include <cstdint>
#include <optional>
#include <string>

#include "analysis/diagnostics/finding_messages.h"

namespace tovik::analysis {

// A length object given a text that is not a number.
[[nodiscard]] FindingMessages lengthNotNumberMessages(const std::string& key, const std::string& written);
// An object of variants written without its tag.
[[nodiscard]] FindingMessages missingVariantTagMessages(const std::string& name, const std::string& variant);
// A positional parameter the parent does not declare.
[[nodiscard]] FindingMessages unknownPositionalObjectParamMessages(std::int64_t index,
                                                                   const std::string& parentName);
// A scalar where the parent takes an object.
[[nodiscard]] FindingMessages scalarAsObjectMessages(const std::string& key, const std::string& parentName,
                                                     const std::string& objectType);
// A variant tag the object does not have; the allowed tags joined.
[[nodiscard]] FindingMessages unknownVariantTagMessages(const std::string& tag, const std::string& allowed);
// A named nested parameter the parent does not declare, with a "did you mean"
// when one is close.
[[nodiscard]] FindingMessages unknownNamedObjectParamMessages(const std::string& key,
                                                              const std::string& parentName,
                                                              const std::string& suggestion,
                                                              const std::string& suggestionRu);
// A nested parameter the object does not declare, with the closest name when one is close.
[[nodiscard]] FindingMessages unknownNestedParamMessages(const std::string& key,
                                                         const std::optional<std::string>& closest);
// The " (did you mean …?)" note after a message.
[[nodiscard]] FindingMessages didYouMeanNoteMessages(const std::string& name);

}  // namespace tovik::analysis
