#pragma once

#include <memory>
#include <string>

#include "base/async/future.h"

namespace tovik::render {
class TovikStorageInterface;
}

namespace tovik::editor {

// The editor's per-user preferences in the renderer's storage; each is a text, "" when unset.
class EditorAppPrefs {
 public:
  static constexpr const char* kProjectsBaseDirKey = "projectsBaseDir";

  explicit EditorAppPrefs(std::shared_ptr<render::TovikStorageInterface> storage);

  // The folder new projects are made in, as the user chose it.
  base::Future<std::string> projectsBaseDir() const;
  base::Future<void> setProjectsBaseDir(const std::string& folder) const;

 private:
  std::shared_ptr<render::TovikStorageInterface> storage_;
};

}  // namespace tovik::editor
