/*
 * Folds the active document's three flags into one save state and gives each state its text name.
 */
#include "editor/services/editor_save_status.h"

namespace tovik::editor {

void EditorSaveStatus::report(bool hasError, bool hasFile, bool isDirty) {
  if (!hasFile) return setValue(EditorSaveState::idle);
  // The error flag outranks the dirty one: a failed save with unsaved changes shows error.
  setValue(hasError ? EditorSaveState::error : isDirty ? EditorSaveState::dirty : EditorSaveState::saved);
}

const char* editorSaveStateName(EditorSaveState state) {
  switch (state) {
    case EditorSaveState::idle: return "idle";
    case EditorSaveState::saved: return "saved";
    case EditorSaveState::dirty: return "dirty";
    case EditorSaveState::error: return "error";
  }
  return "idle";
}

}  // namespace tovik::editor
