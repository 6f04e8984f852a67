#pragma once

#include <functional>
#include <memory>
#include <string>

#include "language/elements/tovik_root_element.h"
#include "quillon/views/element.h"
#include "quillon/views/view.h"

namespace tovik::editor {

// Where a shown interface document was last built; empty while it is not in the tree.
struct ChromeContentPosition {
  quillon::BuildContext* context = nullptr;
};

// The bound document inside the action scope of the studio's interface: every action it sends
// goes to `onAction`. `position` follows where the document is mounted.
quillon::ViewRef chromeDocumentView(language::TovikRootElementPtr tree,
                                    std::function<bool(const std::string& action)> onAction,
                                    std::shared_ptr<ChromeContentPosition> position);

// Hands an action nobody took to the nearest action handler above the mounted document; false
// when it is not mounted or nothing above takes it.
bool sendChromeActionUp(const ChromeContentPosition& position, const std::string& action);

}  // namespace tovik::editor
