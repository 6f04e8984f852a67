#pragma once

#include <string>
#include <string_view>

namespace tovik::editor {

// The served type of a project file by its extension: the media type without parameters,
// with "; charset=utf-8" exactly when the known type says so; octet-stream when it names none.
std::string webPreviewAssetContentType(std::string_view path);

}  // namespace tovik::editor
