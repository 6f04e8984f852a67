#pragma once

#include "editor/core/editor_state/editor_state_controller.h"
#include "quillon/views/inherited_notifier.h"

namespace tovik::editor {

// Gives the views below it the editor state controller; readers rebuild when it notifies.
class EditorStateProvider : public quillon::NotifierScope<EditorStateController, EditorStateProvider> {
 public:
  using NotifierScope::NotifierScope;
};

}  // namespace tovik::editor
