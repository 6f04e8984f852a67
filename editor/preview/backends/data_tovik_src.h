#pragma once

#include <functional>
#include <optional>
#include <string>

#include "editor/core/preview/preview_node_records.h"

namespace tovik::editor {

// A source file's text by the name a web page's `data-tovik-src` carries, or none when missing.
using WebSourceReader = std::function<std::optional<std::string>(const std::string& file)>;

// Whether a page's source name stays inside the project's "tovik" folder: relative, and not
// climbing out with "..". A page is outside input; any other name is no source of the project.
[[nodiscard]] bool isTovikFolderSourceName(const std::string& file);

// Reads "file:start:end" (character offsets) from the right, so the file may hold colons of its
// own. None for a malformed value or a file the reader does not know.
[[nodiscard]] std::optional<InspectorNodeSource> sourceFromDataTovikSrc(const std::optional<std::string>& value,
                                                                       const WebSourceReader& reader);

}  // namespace tovik::editor
