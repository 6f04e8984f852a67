#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/json/json_fwd.h"
#include "quillon/views/view.h"

namespace quillon {
class Element;
}

namespace tovik::editor {

// The home screen composer's controller, made by the chat library above the editor.
class HomeChatSlot {
 public:
  virtual ~HomeChatSlot() = default;
  // Handles a composer action ("chat:send", "chat:attach", ...); false when it is not one.
  virtual bool handleAction(const std::string& action) = 0;
  virtual void setDraft(const std::string& text) = 0;
  // The composer's state: its draft and staged attachments.
  virtual base::Json stateReport() = 0;
  // The composer as the home screen shows it: the credits notice when sending is blocked, then
  // the composer document.
  virtual quillon::ViewRef buildIsland() = 0;
  // The home conversation as a chat panel bound to this chat: while it is shown, the composer
  // sends and acts through it.
  virtual quillon::ViewRef buildPanel() = 0;
  // The agent set-up dialog over the view at `context`.
  virtual void openAgentSetup(const quillon::Element& context) = 0;
};

using HomeChatFactory = std::function<std::shared_ptr<HomeChatSlot>()>;

}  // namespace tovik::editor
