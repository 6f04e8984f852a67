#pragma once

#include "editor/widgets/search_everywhere/search_panel_controller.h"
#include "quillon/views/inherited_notifier.h"

namespace tovik::editor {

// Hands quick open's controller to the "SearchPanelData" elements of the panel's document; they
// publish again whenever its rows change.
class SearchPanelDataScope : public quillon::NotifierScope<SearchPanelController, SearchPanelDataScope> {
 public:
  using NotifierScope::NotifierScope;
};

}  // namespace tovik::editor
