#pragma once

#include "quillon/foundation/change_notifier.h"

namespace tovik::editor {

enum class EditorSaveState { idle, saved, dirty, error };

// The save state of the active document, which the studio's chrome shows; one per studio.
class EditorSaveStatus : public quillon::ValueNotifier<EditorSaveState> {
 public:
  EditorSaveStatus() : quillon::ValueNotifier<EditorSaveState>(EditorSaveState::idle) {}
  // Idle without a file; else error after a failed save, dirty with unsaved changes, else saved.
  // Listeners hear only a change.
  void report(bool hasError, bool hasFile, bool isDirty);
};

const char* editorSaveStateName(EditorSaveState state);

}  // namespace tovik::editor
