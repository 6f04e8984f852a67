#pragma once

// The messages of the findings the editor raises itself (outside the analyser), each in English
// and in Russian around the values it names.

#include <string>

#include "analysis/diagnostics/finding_messages.h"

namespace tovik::editor {

using analysis::FindingMessages;

// project.json could not be read from disk, is not JSON, or names an entry document that is gone.
[[nodiscard]] FindingMessages manifestUnreadableMessages(const std::string& error);
[[nodiscard]] FindingMessages manifestNotJsonMessages();
[[nodiscard]] FindingMessages manifestEntryMissingMessages(const std::string& entry);
// The preview's notice of an entry document that is not there.
[[nodiscard]] FindingMessages previewEntryMissingMessages(const std::string& entry);
// A file the code editor refused to open as text.
[[nodiscard]] FindingMessages notTextFileMessages(const std::string& key);
// A vendored library file older than the catalogue's.
[[nodiscard]] FindingMessages vendoredArtifactOutdatedMessages(const std::string& family,
                                                               const std::string& projectVersion,
                                                               const std::string& catalogueVersion);
// The title a web compile warning's Russian text starts with when its code has no catalogue entry.
[[nodiscard]] const char* webRenderWarningTitle();

}  // namespace tovik::editor
