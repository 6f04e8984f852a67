/*
 * Turns one chat message into its tile: avatar, header line, body and cards. MessageTile::build
 * picks the body by role: a bubble and attachments for anyone but the agent, AgentBody for an
 * agent message with blocks, one text block for an agent message without them. AgentBody walks the
 * blocks once and holds tool calls in pending_ until something ends the run, when close_ turns
 * them into chips, an activity line or nothing. addCards then gathers the clarification, consent
 * and plan cards, whose answers leave through MessageCallbacks. Which groups are open is read from
 * the tile's expanded set, not stored here.
 */
#include "agent_chat/blocks/message_tile.h"

#include <map>

#include "agent_chat/blocks/attachment_strip.h"
#include "agent_chat/blocks/block_renderer_registry.h"
#include "agent_chat/blocks/tool_activity_line.h"
#include "agent_chat/blocks/tool_chip.h"
#include "agent_chat/blocks/chat_icons.h"
#include "agent_chat/blocks/message_avatar.h"
#include "agent_chat/blocks/stable_height.h"
#include "agent_chat/blocks/text_block_widget.h"
#include "agent_chat/blocks/tool_result_image.h"
#include "agent_chat/cards/clarification_card.h"
#include "agent_chat/cards/plan_approval_card.h"
#include "agent_chat/cards/project_consent_card.h"
#include "agent_chat/chat_views.h"
#include "agent_chat/message_rows.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "base/text/whitespace.h"
#include "quillon/text/selectable_text.h"
#include "quillon/views/keyed_subtree.h"

namespace tovik::agent_chat {
namespace {

// The native body of an agent message: its blocks in order, consecutive tool calls gathered into
// groups. A call whose result has a picture stands as a thumbnail between the groups around it; a
// spent group is left out; an open group shows its chips, a closed one its activity line.
class AgentBody {
 public:
  AgentBody(quillon::BuildContext& context, const agents::AgentChatMessage& message, const MessageTile& tile)
      : context_(context), message_(message), tile_(tile) {}

  // Good for one call per object, since parts_ is moved out at the end. message_.blocks must be
  // set, which MessageTile::build checks first. Calls a and b, a call p with a picture and a call
  // c give the group a-b, the thumbnail of p and the group c: p closes what is pending before it
  // adds its own view.
  quillon::ViewList build() {
    const std::vector<agents::AgentMessageBlockPtr>& blocks = *message_.blocks;
    for (std::size_t index = 0; index < blocks.size(); ++index) {
      const agents::AgentMessageBlockPtr& block = blocks[index];
      // A null entry is passed over without ending the run of calls around it.
      if (!block) continue;
      if (auto call = std::dynamic_pointer_cast<const agents::AgentToolUseBlock>(block)) {
        // A call with no result yet waits with its neighbours. If its result later brings a
        // picture, the next build splits the group at that call.
        if (call->result && call->result->imageBase64) {
          close_(index);
          parts_.push_back(thumbnail_(call->id, *call->result->imageBase64));
        } else {
          pending_.push_back(std::move(call));
        }
        continue;
      }
      // Whatever is not a tool call ends the run, even a block whose view comes out null below.
      // The group has to enter parts_ before this block's view to keep the message's order, and
      // passing `index` lets this block itself count as the answer.
      close_(index);
      const auto* result = dynamic_cast<const agents::AgentToolResultBlock*>(block.get());
      if (result && result->imageBase64) {
        parts_.push_back(thumbnail_(result->id, *result->imageBase64));
        continue;
      }
      if (quillon::ViewRef view = registry_().buildBlock(context_, block)) parts_.push_back(views::padded(view, 4));
    }
    // Calls at the very end have no later block to close them. No text can stand from
    // blocks.size() on, so this group counts as unanswered.
    close_(blocks.size());
    return std::move(parts_);
  }

 private:
  // Whether a text that is not blank stands at `from` or later: the agent answered after the group.
  bool answeredAfter_(std::size_t from) const {
    const std::vector<agents::AgentMessageBlockPtr>& blocks = *message_.blocks;
    // The cast gives null for a null entry as well as for another kind of block, so neither needs
    // a check of its own.
    for (std::size_t index = from; index < blocks.size(); ++index)
      if (const auto* text = dynamic_cast<const agents::AgentTextBlock*>(blocks[index].get()))
        if (!base::trim(text->text).empty()) return true;
    return false;
  }

  // Turns the pending calls into at most one view; `at` is the index at which the search for a
  // later answer begins. With nothing pending it does nothing, so build() can call it without
  // asking first.
  void close_(std::size_t at) {
    if (pending_.empty()) return;
    std::vector<ToolCallPtr> calls = std::move(pending_);
    // A moved-from vector has an unspecified value, so it is cleared outright. This comes before
    // the spent check, or the calls of a group left out would turn up in the next one.
    pending_.clear();
    // These pointers are borrowed from `calls`, so they are good only until `calls` is moved into
    // a view or goes out of scope.
    std::vector<const agents::AgentToolUseBlock*> plain;
    for (const ToolCallPtr& call : calls) plain.push_back(call.get());
    // The message's own id in `expanded` is looked up here, apart from the group's id, which
    // decides further down between chips and line.
    if (toolGroupSpent(answeredAfter_(at), plain, tile_.expanded.count(message_.id) > 0)) return;
    // The first call's id names the group in the expanded set, the view's key and the action. A
    // group of t1 and t2 sends "chat:tools:t1" and shows chips once t1 is in `expanded`; a call t3
    // joining at the end leaves that name as it is. It is copied because `calls` may be moved away
    // below.
    const std::string first = calls.front()->id;
    if (tile_.expanded.count(first)) {
      parts_.push_back(views::padded(std::make_shared<ToolChipsRow>(std::move(calls), views::key("chips-" + first)), 6));
      return;
    }
    std::vector<ToolActivity> chips;
    chips.reserve(calls.size());
    for (const ToolCallPtr& call : calls) chips.push_back(toolActivityOfCall(*call));
    // A tap comes after this AgentBody is gone, so the handler holds copies of the callback and
    // the id, not `this`. Calling an empty std::function throws, hence the test inside.
    std::function<bool(const std::string&)> onAction = tile_.callbacks.onAction;
    auto line = std::make_shared<ToolActivityLine>(std::move(chips), nullptr);
    parts_.push_back(quillon::makeView<quillon::KeyedSubtree>(
        views::padded(views::tappable(
                          line,
                          [onAction, first] {
                            if (onAction) onAction("chat:tools:" + first);
                          },
                          "chat.tools." + first),
                      2),
        views::key("chips-" + first)));
  }

  quillon::ViewRef thumbnail_(const std::string& id, const std::string& base64) const {
    auto picture = std::make_shared<ToolResultImage>(base64, 140, true, views::key("picture-" + id));
    picture->onOpen = tile_.onOpenPicture;
    return quillon::makeView<quillon::Padding>(
        quillon::EdgeInsets::fromLTRB(12, 2, 0, 2),
        quillon::makeView<quillon::Align>(quillon::Alignment::centerLeft(), picture));
  }

  // The tile's registry goes first. The fallback lives only as long as this object, so nothing set
  // in it would last until the next build.
  const BlockRendererRegistry& registry_() const {
    return tile_.blockRegistry ? *tile_.blockRegistry : ownRegistry_;
  }

  // References, not copies: an AgentBody must not outlive the build call that makes it.
  quillon::BuildContext& context_;
  const agents::AgentChatMessage& message_;
  const MessageTile& tile_;
  BlockRendererRegistry ownRegistry_;
  std::vector<ToolCallPtr> pending_;
  quillon::ViewList parts_;
};

// Appends in a fixed order: clarification, consent, plan. The last two are independent of each
// other and of the first, so one message can carry several cards, and the prefix in each key keeps
// them apart: "consent-m7" beside "plan-m7". Questions win over options when both are there, and
// an empty list counts as none.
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
    // The message's text becomes the card's question, which is why MessageTile::build does not
    // also draw it as the body of an agent message without blocks.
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
  if (message.projectConsent) {
    auto card = std::make_shared<ProjectConsentCard>(*message.projectConsent, callbacks.onDecideConsent,
                                                     views::key("consent-" + message.id));
    card->onAllowAlways = callbacks.onAllowAlways;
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
}

}  // namespace

// The id must match exactly, case included. Any other id gives a brand with all three fields
// unset, and the tile then falls back to its own name and the role's initials.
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
  // A long name, such as one ending in a micromodel's label, is cut with an ellipsis so that the
  // header stays on one line.
  name->maxLines = 1;
  name->overflow = quillon::TextOverflow::ellipsis;
  return views::row({quillon::makeView<quillon::Flexible>(name),
                     views::style::label(messageClockTime(message.timestamp), 10, colors.textMuted)},
                    8);
}

// A message of the user's (or the studio's) in its bubble.
quillon::ViewRef bubble(const std::string& text, bool user, const project::TovikColors& colors) {
  quillon::BoxDecoration look;
  // The fill is all that `user` changes; border, corners and text are the same for both kinds of
  // bubble.
  look.color = quillon::Color(user ? colors.backgroundElevated : colors.backgroundSurface);
  look.border = quillon::Border::all({quillon::Color(colors.border), 1});
  look.borderRadius = quillon::BorderRadius{quillon::Radius::circular(4), quillon::Radius::circular(8),
                                            quillon::Radius::circular(8), quillon::Radius::circular(8)};
  quillon::TextStyle style;
  style.fontSize = 14;
  style.height = 1.4;
  style.color = quillon::Color(colors.textPrimary);
  auto box = std::make_shared<quillon::Container>(quillon::makeView<quillon::Padding>(
      quillon::EdgeInsets::symmetric(12, 8), std::make_shared<quillon::SelectableText>(text, style)));
  box->decoration = quillon::BoxDecorationPainter::of(look);
  return quillon::makeView<quillon::Align>(quillon::Alignment::centerLeft(), box);
}

}  // namespace

quillon::ViewRef MessageTile::build(quillon::BuildContext& context) const {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const std::shared_ptr<const editor_ui::EditorLocalizations> texts =
      editor_ui::editorLocalizationsOrEnglish(context);
  const std::string role = chatRoleName(message->role);
  std::string author = texts->chatYou();
  std::string initials = labelInitial(author);
  // Label and initials fall back separately, so a brand with only a label still gets the role's
  // initials. A brand label also hides the micromodel: its name shows only when no label is set.
  if (role == "agent") {
    author = brand.label
                 ? *brand.label
                 : (message->agentRole ? "TOVIK AI · " + micromodelLabel(*message->agentRole) : "TOVIK AI");
    initials = brand.initials ? *brand.initials : agentRoleInitials(message->agentRole);
  }
  quillon::ViewList body;
  if (role != "agent") {
    if (!message->text.empty()) body.push_back(bubble(message->text.str(), role == "user", colors));
    if (message->attachments && !message->attachments->empty())
      body.push_back(std::make_shared<AttachmentStrip>(*message->attachments));
  } else if (message->blocks && !message->blocks->empty()) {
    // With blocks present, message->text is not drawn here. The result may still be empty, for
    // instance when the sole group is spent, and the check for an empty tile below covers that.
    body = AgentBody(context, *message, *this).build();
  } else {
    // A back end that writes its answer into the message's text rather than into blocks.
    const bool cards = (message->clarificationOptions && !message->clarificationOptions->empty()) ||
                       (message->clarificationQuestions && !message->clarificationQuestions->empty());
    // Drawn as a text block, so it meets the bounds a streamed reply meets.
    if (!message->text.empty() && !cards)
      body.push_back(std::make_shared<TextBlockWidget>(
          std::make_shared<const agents::AgentTextBlock>(message->id + "-text", message->text, false),
          views::key("block-" + message->id + "-text")));
  }
  // Cards are kept apart from the body because the two are tested separately for emptiness and
  // only the body is held to its height.
  quillon::ViewList cards;
  addCards(cards, *message, callbacks);
  if (message->retryable) {
    // The button can be pressed after this build has returned, so it takes its own copy of the
    // callback.
    std::function<bool(const std::string&)> onAction = callbacks.onAction;
    cards.push_back(views::button(
        texts->retry(), [onAction] { if (onAction) onAction(kChatRetryAction); }, editor_ui::TovikButtonVariant::secondary,
        "chat.retry." + message->id));
  }
  // A message with nothing to show takes no room, unless it is the one the running turn writes.
  if (body.empty() && cards.empty() && !growOnly) return quillon::makeView<quillon::SizedBox>(0.0, 0.0);
  quillon::ViewList column{tileHeader(author, *message, colors)};
  // Only the body goes into StableHeight; header and cards stay outside, so growOnly does not hold
  // them. A running turn with no output yet shows the header alone.
  if (!body.empty())
    column.push_back(std::make_shared<StableHeight>(views::column(std::move(body), 4), growOnly));
  for (auto& card : cards)
    column.push_back(quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(0, 4, 0, 0), card));
  // Aligned to the start, the avatar stays level with the header however tall the message grows.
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
