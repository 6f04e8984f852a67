#pragma once

#include <string>
#include <vector>

#include "web/compile_warning.h"

namespace tovik::editor_ui {
class EditorLocalizations;
}

namespace tovik::editor {

// The line above the website preview's warnings: how many elements the web renderer skipped
// ("web_unsupported_element") and how many other notes it left; "" without warnings.
[[nodiscard]] std::string webWarningsHeadline(const std::vector<web::CompileWarning>& warnings,
                                              const editor_ui::EditorLocalizations& texts);

}  // namespace tovik::editor
