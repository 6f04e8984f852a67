#pragma once

// The messages of the asset reference validator's findings, in English and in Russian.

#include <string>

#include "analysis/diagnostics/finding_messages.h"

namespace tovik::analysis {

// A reference the project snapshot cannot carry, with why.
[[nodiscard]] FindingMessages assetPathNotSyncableMessages(const std::string& value,
                                                           const std::string& reason);
// A project file that is not there.
[[nodiscard]] FindingMessages assetNotFoundMessages(const std::string& path);
// A vector picture as a background, which only the site paints.
[[nodiscard]] FindingMessages assetBackgroundUnsupportedMessages(const std::string& extension);
// A picture format the app cannot decode.
[[nodiscard]] FindingMessages assetFormatUndecodableMessages(const std::string& extension);

}  // namespace tovik::analysis
