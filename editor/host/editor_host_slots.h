#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/json/json_fwd.h"
#include "editor/core/chat/studio_chat_slot.h"
#include "editor/plugin/agent_phase_watch.h"
#include "editor/plugin/home_chat_slot.h"
#include "editor/plugin/project_opening.h"
#include "quillon/views/view.h"

namespace quillon {
class Element;
using BuildContext = Element;
}  // namespace quillon

namespace tovik::editor {

class DebugControlServer;
class GuestInspectorBus;

// Which home conversation the home screen shows, as the product window keeps it.
struct HomeConversationLink {
  std::function<void(const std::string& id, const std::string& prompt)> open;
  std::function<std::optional<std::string>()> onScreen;
  // A prompt started nothing, for this reason ("agentNotSetUp").
  std::function<void(const std::string& reason)> refuse;
  // Whether the home screen is on screen now; none: it never is.
  std::function<bool()> homeVisible;
};

// What the product window lends the editor once it has registered its elements.
struct ProductWindowLink {
  // The product's part of "studio.state" (its route, whether the palette is open), an object whose
  // fields join the studio's.
  std::function<base::Json()> stateReport;
  // The product's logo at a height, for the studio top bar's "editor-logo" island. None: the top
  // bar shows the product's name instead.
  std::function<quillon::ViewRef(double size)> brandLogo;
  HomeConversationLink homeConversation;
  // Posts an in-app notification (one of the same id is replaced).
  std::function<void(const AgentFinishNotice& notice)> postNotification;
  // The product window's dispatcher, offered the actions the studio's top bar left; whether it
  // took the action.
  std::function<bool(quillon::BuildContext& context, const std::string& action)> shellAction;
};

// What the studio shell lends the editor while it lives.
struct StudioShellLink {
  // What the studio on screen reports to "studio.state" (mode, file, caret, chat), as an object,
  // with the chat's texts as asked.
  std::function<base::Json(ChatStateTexts texts)> stateReport;
  // Appends the report's "problems", the problems list's rows, as a JSON array: written straight
  // to text, as it may hold tens of thousands of rows.
  std::function<void(std::string& out)> appendProblems;
  // The shown studio's inspection bus, which the documents' saved data and previews read.
  GuestInspectorBus* inspectorBus = nullptr;
};

// The parts above the editor that the program hands the plug-in when it makes it. A part left
// empty does without.
struct EditorHostSlots {
  // The studio's parts the opening steps use (router, link confirmation, ...); the plug-in fills
  // what is left empty.
  ProjectOpeningHooks openingHooks;
  // Makes the studio shell's chat pane. None: the pane keeps its placeholder.
  StudioChatPaneFactory chatPaneFactory;
  // The chat pane beside the brand kit editor; none: no pane.
  std::function<quillon::ViewRef(quillon::BuildContext& context)> brandKitChatPane;
  // Makes the home composer's controller. None: no home chat.
  HomeChatFactory homeChatFactory;
  // What the picture dialog's host actions open (the picture viewer, the chat's top-up dialog);
  // none: the action is taken and nothing shows.
  std::function<void(quillon::BuildContext& context, std::vector<std::uint8_t> bytes)> showImageViewer;
  std::function<void(quillon::BuildContext& context)> showCreditsTopUp;
  // Registers the product window's elements right after the editor's own elements and its
  // interface documents' scope; none when there is no product window in this process.
  std::function<std::optional<ProductWindowLink>()> registerProductInterface;
  // The product window's own debug hooks, added with the editor's.
  std::function<void(DebugControlServer&)> registerProductDebugHooks;
};

}  // namespace tovik::editor
