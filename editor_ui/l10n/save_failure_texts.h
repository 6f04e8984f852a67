#pragma once

// What the studio says when a document could not be saved, in the studio's language.

#include <string>

namespace tovik::editor_ui {

class EditorLocalizations;

// `file` is the document's name; `reason` the system's words, used when the disk is not full.
[[nodiscard]] std::string saveFailedNotice(const EditorLocalizations& texts, const std::string& file, bool diskFull,
                                           const std::string& reason);

}  // namespace tovik::editor_ui
