/*
 * Gives the defaults for a provider without writable documents: writes are declined at once, and
 * shared text is built from getFileContent.
 */
#include "editor/core/agent_service/editor_content_provider.h"

namespace tovik::editor {

base::Future<bool> EditorContentProvider::writeFileContent(const std::string&, const std::string&) {
  return base::makeReadyFuture(false);
}

std::shared_ptr<const std::string> EditorContentProvider::sharedFileContent(const std::string& path) const {
  std::optional<std::string> text = getFileContent(path);
  // An empty file gives a pointer to an empty string; null means only that there is no text.
  return text ? std::make_shared<const std::string>(std::move(*text)) : nullptr;
}

}  // namespace tovik::editor
