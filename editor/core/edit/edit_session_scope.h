#pragma once

#include "editor/core/edit/edit_session_controller.h"
#include "quillon/views/inherited_notifier.h"

namespace tovik::editor {

// Gives the views below it the canvas edit session; readers rebuild when it notifies.
class EditSessionScope : public quillon::NotifierScope<EditSessionController, EditSessionScope> {
 public:
  using NotifierScope::NotifierScope;
};

}  // namespace tovik::editor
