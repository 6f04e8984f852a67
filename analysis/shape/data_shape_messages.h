#pragma once

// The messages of the data shape validator's findings, in English and in Russian: the access
// errors of a chain and the finding that carries one.

#include <optional>
#include <string>

#include "analysis/diagnostics/finding_messages.h"

namespace tovik::analysis {

// A list indexed by a field name.
[[nodiscard]] FindingMessages listIndexedByNameMessages(const std::string& key);
// An object indexed by a number.
[[nodiscard]] FindingMessages objectIndexedByNumberMessages();
// A field the object does not have.
[[nodiscard]] FindingMessages unknownFieldMessages(const std::string& key);
// A scalar of that type indexed as written.
[[nodiscard]] FindingMessages scalarIndexedMessages(const std::string& type, const std::string& written);
// The finding on a data root: its access error, and the fields it has joined when there are any.
[[nodiscard]] FindingMessages dataAccessMessages(const std::string& root, const std::string& error,
                                                 const std::string& errorRu,
                                                 const std::optional<std::string>& available);

}  // namespace tovik::analysis
