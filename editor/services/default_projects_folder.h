#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tovik::editor {

// The user's documents folder as the desktop names it (xdg-user-dirs), or none.
using DocumentsFolderLookup = std::function<std::optional<std::string>()>;

// The documents folder followed by "/TovikProjects"; the home folder stands in for a documents
// folder the desktop does not name.
std::string defaultProjectsFolder(const DocumentsFolderLookup& documents = nullptr);

// Asks `xdg-user-dir DOCUMENTS`; none when it is missing or answers nothing.
std::optional<std::string> desktopDocumentsFolder();

}  // namespace tovik::editor
