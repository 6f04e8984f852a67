#pragma once

// The messages of the object element checks' findings, in English and in Russian.

#include <cstdint>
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

}  // namespace tovik::analysis
