#include "agent_chat/blocks/chat_message_tile.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "agent_chat/blocks/chat_markdown.h"
#include "agent_chat/blocks/chat_message_surface.h"
#include "agent_chat/blocks/tool_call_dialog.h"
#include "agent_chat/chat_views.h"
#include "base/json/json.h"
#include "base/text/whitespace.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"

namespace tovik::agent_chat {
namespace {

bool blank(const std::optional<agents::ReplyText>& text) { return !text || base::trim(*text).empty(); }

template <typename List>
bool none(const List& list) {
  return !list || list->empty();
}

ChatAuthorLook authorLook(const AgentBrand& brand, const editor_ui::EditorLocalizations& texts) {
  ChatAuthorLook look;
  if (brand.color) {
    look.accent = chatColorText(*brand.color);
    look.accentSoft = chatColorText(*brand.color, 0.16);
  }
  look.initials = brand.initials;
  look.agentLabel = brand.label;
  look.userLabel = texts.chatYou();
  return look;
}

// The message's tool call with this block id, or none.
std::shared_ptr<const agents::AgentToolUseBlock> toolCallOf(const agents::AgentChatMessage& message,
                                                            const std::string& id) {
  if (!message.blocks) return nullptr;
  for (const agents::AgentMessageBlockPtr& block : *message.blocks)
    if (block && block->id == id)
      return std::dynamic_pointer_cast<const agents::AgentToolUseBlock>(block);
  return nullptr;
}

// A chip's "chat:tool:" action opens its call's details here, as the native chip does; every
// other action goes on to the chat.
std::function<bool(const std::string&)> openingToolCalls(quillon::BuildContext& context,
                                                         agents::AgentChatMessagePtr message,
                                                         std::function<bool(const std::string&)> onAction) {
  return [&context, message = std::move(message), onAction = std::move(onAction)](const std::string& action) {
    constexpr std::string_view prefix = "chat:tool:";
    if (action.rfind(prefix, 0) != 0) return onAction && onAction(action);
    if (auto call = toolCallOf(*message, action.substr(prefix.size()))) (void)showToolCallDialog(context, call);
    return true;
  };
}

}  // namespace

bool chatMessageIsBlank(const agents::AgentChatMessage& message) {
  return message.role == agents::AgentMessageRole::agent && base::trim(message.text).empty() &&
         none(message.blocks) && blank(message.thinkingText) && none(message.clarificationOptions) &&
         none(message.clarificationQuestions) && !message.clarificationAnswer && !message.planProposal &&
         !message.projectConsent;
}

std::string chatColorText(std::uint32_t argb, double opacity) {
  auto channel = [argb](int shift) { return double((argb >> shift) & 0xFF) / 255.0; };
  auto byte = [](double unit) { return unsigned(std::lround(unit * 255.0)); };
  char text[10];
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(channel(24) * opacity), byte(channel(16)),
                byte(channel(8)), byte(channel(0)));
  return text;
}

quillon::ViewRef ChatMessageTile::build(quillon::BuildContext& context) const {
  if (!phase && chatMessageIsBlank(*message)) return quillon::makeView<quillon::SizedBox>(0.0, 0.0);
  auto native = std::make_shared<MessageTile>(message, callbacks, brand, views::key("message-" + message->id));
  native->expanded = expanded;
  native->growOnly = phase.has_value();
  native->blockRegistry = blockRegistry;
  native->onOpenPicture = onOpenPicture;
  if (markup.empty() || phase || message->text.size() > kDocumentMessageBytes) return native;
  const std::shared_ptr<const editor_ui::EditorLocalizations> texts =
      editor_ui::editorLocalizationsOrEnglish(context);
  auto variables = std::make_shared<std::map<std::string, base::Json>>();
  variables->emplace("msg", chatMessageRow(*message, expanded, agentId));
  variables->emplace("author", chatAuthorRow(*message, authorLook(brand, *texts)));
  auto surface = std::make_shared<ChatMessageSurface>(
      markup, std::move(variables), [native](quillon::BuildContext&) -> quillon::ViewRef { return native; },
      openingToolCalls(context, message, callbacks.onAction), kChatMessageDocument, views::key("surface-" + message->id));
  surface->imports = imports;
  // The message text the document writes as Markdown reads the studio's text colour, as natively.
  quillon::TextStyle base;
  base.fontSize = 13;
  base.height = 1.4;
  base.color = quillon::Color(project::TovikEditorTheme::of(context).colors.textPrimary);
  return quillon::makeView<quillon::DefaultTextStyle>(base, withChatMarkdown(context, surface));
}

}  // namespace tovik::agent_chat
