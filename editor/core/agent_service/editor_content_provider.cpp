#include "editor/core/agent_service/editor_content_provider.h"

namespace tovik::editor {

base::Future<bool> EditorContentProvider::writeFileContent(const std::string&, const std::string&) {
  return base::makeReadyFuture(false);
}

}  // namespace tovik::editor
