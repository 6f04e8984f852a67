/*
 * Draws the chat pane from its controller and hands the user's input back to it. The state listens
 * to the controller and rebuilds the whole column at each notification: status line, rows, a
 * possible send error and the composer. Rows are either message bubbles or consent cards, and the
 * buttons of a card call back into the controller. Nothing about the conversation is kept here;
 * only the composer's text and focus live in the state, so they outlast a rebuild.
 */
#include "editor/plugin/widgets/agent_chat/chat_pane.h"

#include "editor/plugin/widgets/agent_chat/chat_pane_controller.h"
#include "editor/plugin/widgets/editor_shell/studio_shell_style.h"
#include "editor_ui/controls/tovik_button.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/focus/focus_node.h"
#include "quillon/material/input_decorator.h"
#include "quillon/material/text_field.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"

namespace tovik::editor {
namespace {

// An act without a branch of its own reads as a request to open the path. The push question names
// no path, so an empty one does no harm there.
std::string consentQuestion(const ChatConsentCard& card) {
  if (card.act == "push") return "The agent asks to push this project's changes to its remote.";
  if (card.act == "pull") return "The agent asks to pull changes from the remote into " + card.path + ".";
  if (card.act == "clone") return "The agent asks to clone a repository into " + card.path + ".";
  if (card.act == "create") return "The agent asks to create a project in " + card.path + ".";
  if (card.act == "download") return "The agent asks to download a project into " + card.path + ".";
  return "The agent asks to open " + card.path + ".";
}

// The question with its two answers while unanswered, then the answer given.
quillon::ViewRef consentCardView(const ChatConsentCard& card, std::shared_ptr<ChatPaneController> chat,
                                 const project::TovikColors& colors) {
  quillon::ViewList parts{studio_style::paragraph(consentQuestion(card), 13, colors.textPrimary)};
  // A card that has a decision loses its buttons; a decision other than "approved" reads as
  // "Declined".
  if (card.decision) {
    parts.push_back(studio_style::label(*card.decision == "approved" ? "Allowed" : "Declined", 12, colors.textSecondary));
  } else {
    // The handlers take a copy of the id because `card` refers to a row of the controller, and
    // those rows are rebuilt whenever the messages change. The captured `chat` keeps the
    // controller alive as long as the buttons are. Pressing one does not alter the card here: it
    // changes once the agent's messages carry the decision.
    const std::string id = card.id;
    auto allow = std::make_shared<editor_ui::TovikButton>(
        "Allow", [chat, id] { chat->answerConsent(id, true); }, editor_ui::TovikButtonVariant::primary,
        quillon::makeValueKey(std::string("chat.consent.allow")));
    auto decline = std::make_shared<editor_ui::TovikButton>(
        "Decline", [chat, id] { chat->answerConsent(id, false); }, editor_ui::TovikButtonVariant::secondary,
        quillon::makeValueKey(std::string("chat.consent.decline")));
    quillon::FlexConfig buttons;
    buttons.spacing = 8;
    parts.push_back(quillon::makeView<quillon::Row>(quillon::ViewList{allow, decline}, buttons));
  }
  quillon::FlexConfig column;
  column.crossAxisAlignment = quillon::CrossAxisAlignment::start;
  column.mainAxisSize = quillon::MainAxisSize::min;
  column.spacing = 8;
  auto box = studio_style::box(
      quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(10, 8),
                                          quillon::makeView<quillon::Column>(std::move(parts), column)),
      {.fill = colors.backgroundSurface, .outline = colors.borderFocus, .radius = 8});
  return quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(0, 0, 0, 8), box);
}

quillon::ViewRef chatRowView(const ChatRow& row, const project::TovikColors& colors) {
  // Only the user's own rows get the elevated fill, so agent and system messages look the same.
  const bool user = row.role == "user";
  // The caret marks a reply that is still streaming in.
  const std::string text = row.text + (row.streaming ? "▍" : "");
  auto bubble = studio_style::box(
      quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(10, 8),
                                          studio_style::paragraph(text, 13, colors.textPrimary)),
      {.fill = user ? colors.backgroundElevated : colors.backgroundSurface, .outline = colors.border, .radius = 8});
  return quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(0, 0, 0, 8), bubble);
}

// Ties the pane to one controller at a time. `listening_` holds the current subscription: it is
// taken in initState, replaced when the view brings a different controller, and released in
// dispose.
class ChatPaneState : public quillon::StateOf<ChatPane> {
 public:
  void initState() override { listen_(); }
  void didUpdateView(const quillon::View& old) override {
    // Controllers are compared by identity, so a parent's rebuild with the same one keeps the
    // subscription in place.
    if (static_cast<const ChatPane&>(old).controller != view().controller) listen_();
  }
  void dispose() override { listening_.reset(); }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    const ChatPaneController& chat = *view().controller;
    auto status = studio_style::box(
        quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(12, 6),
                                            studio_style::label(chat.statusLine(), 12, colors.textSecondary)),
        {.bottomLine = colors.border});

    quillon::ViewList rows;
    for (const ChatRow& row : chat.rows()) {
      // A row with a consent card shows the card in place of its bubble, so the row's own text is
      // not drawn.
      if (row.consent) {
        rows.push_back(consentCardView(*row.consent, view().controller, colors));
      } else {
        rows.push_back(chatRowView(row, colors));
      }
    }
    quillon::FlexConfig list;
    list.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    list.mainAxisSize = quillon::MainAxisSize::min;
    auto scroll = std::make_shared<quillon::SingleChildScrollView>(quillon::makeView<quillon::Column>(rows, list));
    scroll->padding = quillon::EdgeInsets::all(12);

    quillon::ViewList column{status, quillon::makeView<quillon::Expanded>(scroll)};
    // The error line goes away with the next accepted message, since the controller then leaves
    // the failed state and clears the error.
    if (chat.sendState() == ChatSendState::failed && chat.sendError())
      column.push_back(quillon::makeView<quillon::Padding>(
          quillon::EdgeInsets::symmetric(12, 4), studio_style::paragraph(*chat.sendError(), 12, colors.error)));
    column.push_back(quillon::makeView<quillon::Padding>(quillon::EdgeInsets::all(12), composer_(colors)));
    quillon::FlexConfig config;
    config.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    return quillon::makeView<quillon::Column>(column, config);
  }

 private:
  void listen_() {
    // The listener captures this state, so the handle has to be kept in the state and not dropped.
    // A notification that arrives while the state is not mounted is ignored. The empty setState
    // only asks for a rebuild, as build reads everything afresh from the controller.
    listening_ = view().controller->addListener([this] {
      if (mounted()) setState([] {});
    });
  }

  // Makes a new field at each build but gives it the state's own text controller and focus node,
  // so a reply streaming in does not wipe a half-typed message.
  quillon::ViewRef composer_(const project::TovikColors& colors) {
    auto field = std::make_shared<quillon::TextField>(quillon::makeValueKey(std::string("chat.composer")));
    field->controller = text_;
    field->focusNode = focus_;
    quillon::TextStyle style;
    style.fontSize = 13;
    style.color = studio_style::color(colors.textPrimary);
    field->style = style;
    field->cursorColor = studio_style::color(colors.primary);
    // Enter sends and the field keeps the keys for the next message.
    field->onEditingComplete = [] {};
    field->onSubmitted = [this](const std::string& text) {
      // The text is cleared only when the controller accepts it. Blank text, or text entered while
      // an earlier message is still being sent, stays in the field. Focus is asked for in both
      // cases.
      if (view().controller->send(text)) text_->clear();
      focus_->requestFocus();
    };
    quillon::InputDecoration decoration;
    decoration.isDense = true;
    decoration.border = decoration.enabledBorder = decoration.focusedBorder =
        quillon::InputBorder::outline(quillon::BorderSide{studio_style::color(colors.borderFocus)},
                                      quillon::BorderRadius::circular(6));
    field->decoration = decoration;
    return field;
  }

  std::shared_ptr<quillon::TextEditingController> text_ = std::make_shared<quillon::TextEditingController>();
  std::shared_ptr<quillon::FocusNode> focus_ = std::make_shared<quillon::FocusNode>();
  quillon::ListenerHandle listening_;
};

}  // namespace

std::unique_ptr<quillon::State> ChatPane::createState() const { return std::make_unique<ChatPaneState>(); }

}  // namespace tovik::editor
