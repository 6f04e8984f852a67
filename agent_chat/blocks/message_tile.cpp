#include "agent_chat/blocks/message_tile.h"

#include <map>

#include "agent_chat/blocks/attachment_strip.h"
#include "agent_chat/blocks/chat_icons.h"
#include "agent_chat/blocks/message_avatar.h"
#include "agent_chat/blocks/stable_height.h"
#include "agent_chat/blocks/tool_group_line.h"
#include "agent_chat/blocks/tool_result_image.h"
#include "agent_chat/cards/clarification_card.h"
#include "agent_chat/cards/plan_approval_card.h"
#include "agent_chat/cards/project_consent_card.h"
#include "agent_chat/chat_views.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "render/builders/widgets/markdown/tovik_markdown_widget.h"

namespace tovik::agent_chat {
namespace {

quillon::ViewRef markdown(const std::string& text, double size, std::uint32_t color) {
  auto view = std::make_shared<render::TovikMarkdownWidget>(text);
  quillon::TextStyle style;
  style.fontSize = size;
  style.color = views::style::color(color);
  style.height = 1.4;
  view->style = style;
  return view;
}

// What a tile's blocks need besides their rows.
struct TileBlocks {
  const MessageCallbacks& callbacks;
  const ExpandedSet& expanded;
  std::map<std::string, std::string> pictures;
};

quillon::ViewRef thinkingBlock(const base::Json& row, const MessageCallbacks& callbacks,
                               const project::TovikColors& colors) {
  const std::string id = row.value("id", "");
  const bool open = row.value("expanded", false);
  const std::string head = std::string(open ? "▾ " : "▸ ") + "Thinking" +
                           (open || row.value("preview", "").empty() ? "" : " · " + row.value("preview", ""));
  quillon::ViewList parts{views::style::label(head, 12, colors.textMuted)};
  if (open) parts.push_back(views::style::paragraph(row.value("text", ""), 12, colors.textSecondary));
  auto onAction = callbacks.onAction;
  return views::padded(views::tappable(
                           views::column(std::move(parts), 4),
                           [onAction, id] {
                             if (onAction) onAction("chat:thinking:" + id);
                           },
                           "chat.thinking." + id),
                       6);
}

// The pictures the message's tools returned, by the block id their rows name.
std::map<std::string, std::string> picturesOf(const agents::AgentChatMessage& message) {
  std::map<std::string, std::string> pictures;
  if (!message.blocks) return pictures;
  for (const agents::AgentMessageBlockPtr& block : *message.blocks) {
    if (const auto* call = dynamic_cast<const agents::AgentToolUseBlock*>(block.get())) {
      if (call->result && call->result->imageBase64) pictures[call->id] = *call->result->imageBase64;
    } else if (const auto* result = dynamic_cast<const agents::AgentToolResultBlock*>(block.get())) {
      if (result->imageBase64) pictures[result->id] = *result->imageBase64;
    }
  }
  return pictures;
}

quillon::ViewRef thumbnail(const std::string& id, const std::string& base64) {
  return quillon::makeView<quillon::Padding>(
      quillon::EdgeInsets::fromLTRB(12, 2, 0, 2),
      quillon::makeView<quillon::Align>(
          quillon::Alignment::centerLeft(),
          std::make_shared<ToolResultImage>(base64, 140, true, views::key("picture-" + id))));
}

// A tool group's line, split around the calls that returned a picture: each picture stands
// between the calls before and after it as a thumbnail.
void addToolGroup(quillon::ViewList& parts, const base::Json& row, const TileBlocks& tile) {
  if (row.value("hidden", false)) return;
  base::Json calls = base::Json::array();
  auto close = [&] {
    if (calls.empty()) return;
    base::Json group = row;
    const std::string first = calls[0].value("id", "");
    int errors = 0;
    for (const base::Json& call : calls) errors += call.value("isError", false) ? 1 : 0;
    group["id"] = first;
    group["expanded"] = tile.expanded.count(first) > 0;
    group["errorCount"] = errors;
    group["tools"] = std::move(calls);
    calls = base::Json::array();
    parts.push_back(
        std::make_shared<ToolGroupLine>(group, tile.callbacks.onAction, views::key("tools-" + first)));
  };
  for (const base::Json& call : row["tools"]) {
    auto picture = tile.pictures.find(call.value("id", ""));
    if (picture == tile.pictures.end()) {
      calls.push_back(call);
      continue;
    }
    close();
    parts.push_back(thumbnail(picture->first, picture->second));
  }
  close();
}

void addBlock(quillon::ViewList& parts, const base::Json& row, const TileBlocks& tile,
              const project::TovikColors& colors) {
  const std::string kind = row.value("kind", "");
  if (kind == "tools") {
    addToolGroup(parts, row, tile);
    return;
  }
  if (kind == "thinking") {
    parts.push_back(thinkingBlock(row, tile.callbacks, colors));
    return;
  }
  if (kind == "result") {
    auto picture = tile.pictures.find(row.value("id", ""));
    if (picture != tile.pictures.end()) {
      parts.push_back(thumbnail(picture->first, picture->second));
      return;
    }
    parts.push_back(views::padded(
        views::style::paragraph(row.value("text", ""), 12,
                                row.value("isError", false) ? colors.error : colors.textSecondary),
        6));
    return;
  }
  const std::string text = row.value("text", "") + (row.value("streaming", false) ? kStreamingCaret : "");
  if (!text.empty()) parts.push_back(views::padded(markdown(text, 13, colors.textPrimary), 4));
}

void addCards(quillon::ViewList& parts, const agents::AgentChatMessage& message,
              const MessageCallbacks& callbacks) {
  const bool options = message.clarificationOptions && !message.clarificationOptions->empty();
  const bool questions = message.clarificationQuestions && !message.clarificationQuestions->empty();
  if (questions) {
    auto group = std::make_shared<ClarificationGroup>(views::key("clarify-group-" + message.id));
    group->questions = *message.clarificationQuestions;
    group->answer = message.clarificationAnswer;
    group->onSubmit = callbacks.onQuestions;
    parts.push_back(group);
  } else if (options) {
    auto card = std::make_shared<ClarificationCard>(views::key("clarify-" + message.id));
    card->question = message.text;
    card->options = *message.clarificationOptions;
    card->multiSelect = message.clarificationMultiSelect;
    card->answer = message.clarificationAnswer;
    card->standalone = true;
    card->onPick = callbacks.onPickOption;
    card->onText = callbacks.onText;
    card->onMulti = callbacks.onMulti;
    parts.push_back(card);
  }
  if (message.projectConsent)
    parts.push_back(std::make_shared<ProjectConsentCard>(*message.projectConsent, callbacks.onDecideConsent,
                                                         views::key("consent-" + message.id)));
  if (message.planProposal) {
    auto card = std::make_shared<PlanApprovalCard>(views::key("plan-" + message.id));
    card->plan = message.planProposal->markdown;
    card->createsProject = message.planProposal->isCreate;
    card->decision = message.planProposal->decision;
    card->onApprove = callbacks.onApprovePlan;
    card->onRefine = callbacks.onRefinePlan;
    parts.push_back(card);
  }
}

}  // namespace

AgentBrand agentBrandOf(const std::string& backendId) {
  if (backendId == "deepseek") return {"DeepSeek", "DS", 0xFF4D6BFE};
  if (backendId == "claude") return {"Claude Code", "Cl", 0xFFD97757};
  return {};
}

namespace {

// The author's name and the message's time beside the avatar.
quillon::ViewRef tileHeader(const std::string& author, const agents::AgentChatMessage& message,
                            const project::TovikColors& colors) {
  quillon::TextStyle style;
  style.fontSize = 12;
  style.fontWeight = quillon::FontWeight{600};
  style.color = quillon::Color(colors.textSecondary);
  auto name = std::make_shared<quillon::Text>(author, style);
  name->maxLines = 1;
  name->overflow = quillon::TextOverflow::ellipsis;
  return views::row({quillon::makeView<quillon::Flexible>(name),
                     views::style::label(messageClockTime(message.timestamp), 10, colors.textMuted)},
                    8);
}

// A message of the user's (or the studio's) in its bubble.
quillon::ViewRef bubble(const std::string& text, bool user, const project::TovikColors& colors) {
  quillon::BoxDecoration look;
  look.color = quillon::Color(user ? colors.backgroundElevated : colors.backgroundSurface);
  look.border = quillon::Border::all({quillon::Color(colors.border), 1});
  look.borderRadius = quillon::BorderRadius{quillon::Radius::circular(4), quillon::Radius::circular(8),
                                            quillon::Radius::circular(8), quillon::Radius::circular(8)};
  auto box = std::make_shared<quillon::Container>(quillon::makeView<quillon::Padding>(
      quillon::EdgeInsets::symmetric(12, 8), views::style::paragraph(text, 14, colors.textPrimary)));
  box->decoration = quillon::BoxDecorationPainter::of(look);
  return quillon::makeView<quillon::Align>(quillon::Alignment::centerLeft(), box);
}

}  // namespace

quillon::ViewRef MessageTile::build(quillon::BuildContext& context) const {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const editor_ui::EditorLocalizations* texts = editor_ui::EditorLocalizations::maybeOf(context);
  const bool russian = texts && texts->isRussian();
  const std::string role = row.value("role", "");
  std::string author = russian ? "Вы" : "You";
  std::string initials = labelInitial(author);
  if (role == "agent") {
    author = brand.label
                 ? *brand.label
                 : (message->agentRole ? "TOVIK AI · " + micromodelLabel(*message->agentRole) : "TOVIK AI");
    initials = brand.initials ? *brand.initials : agentRoleInitials(message->agentRole);
  }
  quillon::ViewList body;
  if (role != "agent") {
    if (!message->text.empty()) body.push_back(bubble(message->text, role == "user", colors));
    if (message->attachments && !message->attachments->empty()) {
      std::vector<std::string> paths;
      for (const agents::AttachmentRef& attachment : *message->attachments) paths.push_back(attachment.path);
      body.push_back(std::make_shared<AttachmentStrip>(row["attachments"], std::move(paths)));
    }
  } else if (row["blocks"].empty()) {
    const bool cards = (message->clarificationOptions && !message->clarificationOptions->empty()) ||
                       (message->clarificationQuestions && !message->clarificationQuestions->empty());
    if (!message->text.empty() && !cards) body.push_back(markdown(message->text, 13, colors.textPrimary));
  }
  const TileBlocks tile{callbacks, expanded, picturesOf(*message)};
  for (const base::Json& block : row["blocks"]) addBlock(body, block, tile, colors);
  quillon::ViewList cards;
  addCards(cards, *message, callbacks);
  // A message with nothing to show takes no room, unless it is the one the running turn writes.
  if (body.empty() && cards.empty() && !growOnly) return quillon::makeView<quillon::SizedBox>(0.0, 0.0);
  quillon::ViewList column{tileHeader(author, *message, colors)};
  if (!body.empty())
    column.push_back(std::make_shared<StableHeight>(views::column(std::move(body), 4), growOnly));
  for (auto& card : cards)
    column.push_back(quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(0, 4, 0, 0), card));
  quillon::FlexConfig across;
  across.crossAxisAlignment = quillon::CrossAxisAlignment::start;
  across.spacing = 12;
  return quillon::makeView<quillon::Padding>(
      quillon::EdgeInsets::symmetric(16, 8),
      quillon::makeView<quillon::Row>(
          quillon::ViewList{std::make_shared<MessageAvatar>(role, initials, brand.color),
                            quillon::makeView<quillon::Expanded>(views::column(std::move(column), 4))},
          across));
}

}  // namespace tovik::agent_chat
