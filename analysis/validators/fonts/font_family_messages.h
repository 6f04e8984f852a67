#pragma once

// The messages of the font family validator's findings, in English and in Russian.

#include <optional>
#include <string>

#include "analysis/diagnostics/finding_messages.h"

namespace tovik::analysis {

// A family the project does not ship.
[[nodiscard]] FindingMessages unknownFontFamilyMessages(const std::string& family);
// A family without glyphs of scripts the project writes in: the scripts joined, in English and in
// Russian, and its fallbacks joined when it names any.
[[nodiscard]] FindingMessages fontMissingScriptMessages(const std::string& family, const std::string& scripts,
                                                        const std::string& scriptsRu,
                                                        const std::optional<std::string>& fallbacks);

}  // namespace tovik::analysis
