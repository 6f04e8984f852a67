/*
 * Reduces an asset's media type to its bare form plus an optional UTF-8 charset: "text/html ;
 * charset=utf-8" becomes "text/html; charset=utf-8", and a type without a slash becomes
 * application/octet-stream.
 */
#include "editor/preview/web/web_preview_content_type.h"

#include "project/assets/tovik_asset_media.h"

namespace tovik::editor {

std::string webPreviewAssetContentType(std::string_view path) {
  const std::string mime = project::tovikAssetMime(path);
  const std::string type = mime.substr(0, mime.find(';'));
  const std::size_t slash = type.find('/');
  if (slash == std::string::npos) return "application/octet-stream";
  const std::string trimmed = type.substr(0, type.find_last_not_of(" \t") + 1);
  return mime.find("charset=utf-8") != std::string::npos ? trimmed + "; charset=utf-8" : trimmed;
}

}  // namespace tovik::editor
