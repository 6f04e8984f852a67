#include "agent_chat/blocks/message_tile.h"

#include <map>

#include "agent_chat/blocks/chat_icons.h"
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
  if (message.planProposal) {
    auto card = std::make_shared<PlanApprovalCard>(views::key("plan-" + message.id));
    card->plan = message.planProposal->markdown;
    card->createsProject = message.planProposal->isCreate;
    card->decision = message.planProposal->decision;
    card->onApprove = callbacks.onApprovePlan;
    card->onRefine = callbacks.onRefinePlan;
    parts.push_back(card);
  }
  if (message.projectConsent)
    parts.push_back(std::make_shared<ProjectConsentCard>(*message.projectConsent, callbacks.onDecideConsent,
                                                         views::key("consent-" + message.id)));
}

}  // namespace

AgentBrand agentBrandOf(const std::string& backendId) {
  if (backendId == "deepseek") return {"DeepSeek"};
  if (backendId == "claude") return {"Claude Code"};
  return {};
}

quillon::ViewRef MessageTile::build(quillon::BuildContext& context) const {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const editor_ui::EditorLocalizations* texts = editor_ui::EditorLocalizations::maybeOf(context);
  const bool russian = texts && texts->isRussian();
  const std::string role = row.value("role", "");
  std::string author = role == "user" ? (russian ? "Вы" : "You") : "TOVIK AI";
  if (role == "agent") {
    if (brand.label) {
      author = *brand.label;
    } else if (message->agentRole) {
      author = "TOVIK AI · " + micromodelLabel(*message->agentRole);
    }
  }
  quillon::ViewRef header = views::style::label(author, 11, colors.textMuted, true);
  // A note of the studio's own carries the info icon before its author.
  if (role == "system") header = views::row({icons::glyph(icons::kInfo, 14, colors.textMuted), header}, 6);
  quillon::ViewList parts{header};
  const bool cardOnly = message->clarificationQuestions && !message->clarificationQuestions->empty();
  if (row["blocks"].empty()) {
    const std::string text = message->text;
    const bool options = message->clarificationOptions && !message->clarificationOptions->empty();
    if (!text.empty() && !options && !cardOnly) parts.push_back(markdown(text, 13, colors.textPrimary));
  }
  const TileBlocks tile{callbacks, expanded, picturesOf(*message)};
  for (const base::Json& block : row["blocks"]) addBlock(parts, block, tile, colors);
  addCards(parts, *message, callbacks);
  // A message with nothing to show yet (a turn that has only begun) takes no room.
  if (parts.size() == 1) return quillon::makeView<quillon::SizedBox>(0.0, 0.0);
  quillon::ViewRef content = std::make_shared<StableHeight>(views::column(std::move(parts), 4), growOnly);
  if (role != "user") return views::padded(content, 10);
  return views::padded(
      views::style::box(quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(10, 8), content),
                        {.fill = colors.backgroundElevated, .outline = colors.border, .radius = 8}),
      10);
}

}  // namespace tovik::agent_chat
