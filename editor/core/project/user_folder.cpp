/*
 * Derives the user's folder path afresh from the environment on every call, with nothing cached
 * here.
 */
#include "editor/core/project/user_folder.h"

#include <cstdlib>

#include "editor/core/project/editor_path_rules.h"

namespace tovik::editor {

std::string tovikUserFolder() {
  const char* home = std::getenv("HOME");
  if (!home) home = std::getenv("USERPROFILE");
  return EditorPathRules::host().join(home ? home : ".", ".tovik");
}

}  // namespace tovik::editor
