#pragma once

#include "editor/core/edit/edit_selection_controller.h"
#include "quillon/views/inherited_notifier.h"

namespace tovik::editor {

// Gives the views below it the canvas selection; readers rebuild when it notifies.
class EditSelectionScope : public quillon::NotifierScope<EditSelectionController, EditSelectionScope> {
 public:
  using NotifierScope::NotifierScope;
};

}  // namespace tovik::editor
