#include "editor/services/editor_app_prefs.h"

#include "render/runtime/hosts/tovik_storage_interface.h"

namespace tovik::editor {

EditorAppPrefs::EditorAppPrefs(std::shared_ptr<render::TovikStorageInterface> storage)
    : storage_(std::move(storage)) {}

base::Future<std::string> EditorAppPrefs::projectsBaseDir() const {
  return storage_->getValue(kProjectsBaseDirKey).then([](const language::TovikValue& value) {
    return value.isText() ? value.asText() : std::string();
  });
}

base::Future<void> EditorAppPrefs::setProjectsBaseDir(const std::string& folder) const {
  return storage_->setValue(kProjectsBaseDirKey, language::TovikValue(folder));
}

}  // namespace tovik::editor
