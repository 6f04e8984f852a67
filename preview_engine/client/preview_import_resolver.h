#pragma once

#include <map>
#include <optional>
#include <string>

namespace tovik::preview_engine {

// The text of an import `name` of a document in `documentFolder`: tried as written and with
// ".tovik", from the document's folder, from its parent and as written; an unsaved text wins
// over the file. Candidates outside `boundary` (the project folder) are skipped.
std::optional<std::string> resolveImport(const std::string& documentFolder, const std::string& name,
                                         const std::map<std::string, std::string>& unsaved,
                                         const std::string& boundary);

}  // namespace tovik::preview_engine
