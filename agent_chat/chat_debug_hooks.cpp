/*
 * Lets a debug control server fill, send and attach in one chat panel, through three named hooks
 * that hold the panel's objects weakly. Registration overwrites a single process-wide owner slot,
 * and removal compares the caller's controller with that slot before it takes the hooks away. The
 * hooks answer with a line of text whether or not the panel is still there.
 */
#include "agent_chat/chat_debug_hooks.h"

#include <optional>
#include <string>
#include <vector>

#include "agent_chat/attachments/attachment_controller.h"
#include "agent_chat/controllers/chat_panel_controller.h"
#include "base/text/utf8.h"
#include "base/text/whitespace.h"
#include "editor/core/debug/debug_control_server.h"

namespace tovik::agent_chat {
namespace {

// The controller the hooks drive: the last free panel's.
std::weak_ptr<ChatPanelController>& hookOwner() {
  // Weak, so this slot never keeps a closed panel's controller alive.
  static std::weak_ptr<ChatPanelController> owner;
  return owner;
}

std::optional<std::string> parameter(const editor::DebugControlServer::Parameters& parameters,
                                     const char* name) {
  auto found = parameters.find(name);
  if (found == parameters.end()) return std::nullopt;
  return found->second;
}

// Both arguments are taken by value because the coroutine's frame must own them across the
// co_await; references into the hook's call would dangle once it returned.
base::Future<std::optional<std::string>> sendHook(std::weak_ptr<ChatPanelController> owner,
                                                  std::optional<std::string> text) {
  if (!text || base::trim(*text).empty()) co_return std::string("no ?text=");
  if (std::shared_ptr<ChatPanelController> chat = owner.lock()) {
    chat->setDraft(*text);
    // The locked pointer stays in the coroutine frame, so the controller lives until the send has
    // finished.
    co_await chat->send();
  }
  co_return "sent: " + *text;
}

base::Future<std::optional<std::string>> attachHook(std::weak_ptr<AttachmentController> owner,
                                                    std::optional<std::string> path) {
  if (!path || path->empty()) co_return std::string("no ?path=");
  std::size_t pending = 0;
  if (std::shared_ptr<AttachmentController> attachments = owner.lock()) {
    std::vector<std::string> paths(1, *path);
    co_await attachments->addPaths(std::move(paths));
    // Read after the await, and it counts the whole list: two files already staged plus this one
    // give 3. It stays 0 when the controller is gone.
    pending = attachments->attachments().size();
  }
  co_return "attach " + *path + " → now " + std::to_string(pending) + " pending";
}

}  // namespace

void registerChatDebugHooks(editor::DebugControlServer* server,
                            const std::shared_ptr<ChatPanelController>& controller,
                            const std::shared_ptr<AttachmentController>& attachments) {
  if (!server) return;
  hookOwner() = controller;
  std::weak_ptr<ChatPanelController> owner = controller;
  server->registerHook("chat.fill", [owner](const editor::DebugControlServer::Parameters& parameters) {
    const std::string text = parameter(parameters, "text").value_or("");
    std::shared_ptr<ChatPanelController> chat = owner.lock();
    if (chat) chat->setDraft(text);
    // Measured on the draft as stored, in UTF-16 units, so an emoji outside the basic plane counts
    // as 2. A missing "text" clears the draft.
    const std::size_t length = chat ? base::utf16Length(chat->draft()) : 0;
    return base::makeReadyFuture(std::optional<std::string>("filled (" + std::to_string(length) + " chars)"));
  });
  server->registerHook("chat.send", [owner](const editor::DebugControlServer::Parameters& parameters) {
    return sendHook(owner, parameter(parameters, "text"));
  });
  std::weak_ptr<AttachmentController> staging = attachments;
  server->registerHook("chat.attach", [staging](const editor::DebugControlServer::Parameters& parameters) {
    return attachHook(staging, parameter(parameters, "path"));
  });
}

void removeChatDebugHooks(editor::DebugControlServer* server, const ChatPanelController* controller) {
  // An earlier panel that closes late does not match the slot, so the newer panel keeps its hooks.
  // Call this while the controller is still owned, since an expired slot yields null.
  if (!server || hookOwner().lock().get() != controller) return;
  hookOwner().reset();
  server->removeHook("chat.fill");
  server->removeHook("chat.send");
  server->removeHook("chat.attach");
}

}  // namespace tovik::agent_chat
