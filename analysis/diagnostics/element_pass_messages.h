#pragma once

// The messages of the element pass's findings, in English and in Russian.

#include <string>
#include <string_view>

#include "analysis/diagnostics/finding_messages.h"

namespace tovik::analysis {

// An element that does nothing on a website, with why.
[[nodiscard]] FindingMessages webNoOpElementMessages(const std::string& name, std::string_view reason);
// A parameter that does nothing on a website, with why.
[[nodiscard]] FindingMessages webNoOpParamMessages(const std::string& subject, std::string_view reason);
// A state key the element does not declare.
[[nodiscard]] FindingMessages adhocStateMessages(const std::string& key, const std::string& name);

}  // namespace tovik::analysis
