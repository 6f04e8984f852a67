/*
 * Builds the bar over the messages and the list of past sessions below it. The bar keeps no state
 * and reports taps through its callbacks; the list's state holds just whether the archive is
 * unfolded. Each build sorts the sessions into active and archived ones and makes a row for each
 * visible session, with its own menu. Row taps and menu picks carry the session's id to the
 * owner's callbacks, and nothing here changes the sessions themselves.
 */
#include "agent_chat/sections/chat_session_bar.h"

#include "agent_chat/chat_views.h"
#include "agents/http/editor_context_text.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/material/popup_menu.h"
#include "quillon/navigation/tooltip.h"
#include "quillon/views/text_views.h"

namespace tovik::agent_chat {
namespace {

// A message (or a title made of one) as the person wrote it: the editor context the studio
// appended for the model is cut.
std::string personsPart(std::string text) {
  // Text without the marker is returned untouched, trailing blanks included; trimming applies only
  // after a cut.
  const std::size_t marker = text.find(agents::kEditorContextMarker);
  if (marker == std::string::npos) return text;
  text.erase(marker);
  // Removes the blanks that stood between the message and the marker: "Fix it\n\n" has its last
  // other character at 5, so erasing starts at 6 and leaves "Fix it". If only blanks remain, npos
  // + 1 wraps to 0 and the text becomes empty.
  text.erase(text.find_last_not_of(" \t\r\n") + 1);
  return text;
}

}  // namespace

namespace {

quillon::ViewRef iconButton(const std::string& glyph, const std::string& tooltip, bool active,
                            std::function<void()> onTap, const std::string& name,
                            const project::TovikColors& colors) {
  auto face = views::style::box(
      quillon::makeView<quillon::Padding>(
          quillon::EdgeInsets::symmetric(8, 4),
          views::style::label(glyph, 13, active ? colors.accent : colors.textSecondary)),
      {.fill = active ? colors.accentSoft : colors.backgroundSurface, .outline = colors.border, .radius = 6});
  return quillon::makeView<quillon::Tooltip>(tooltip, views::tappable(face, std::move(onTap), name));
}

// The values the session menu puts into its items and casts back when one is picked; both sides
// must use this same type.
enum class MenuAction { rename, archive, unarchive, remove };

// Rebuilds the rows from the view's current sessions. Callbacks and the clock are read from the
// view too, so the state keeps no copy of the data.
class ChatSessionListState : public quillon::StateOf<ChatSessionList> {
 public:
  quillon::ViewRef build(quillon::BuildContext& context) override {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    const std::shared_ptr<const editor_ui::EditorLocalizations> texts =
        editor_ui::editorLocalizationsOrEnglish(context);
    // These pointers lead into the view's own vector and are used only during this build; closures
    // that run later must copy the id instead.
    std::vector<const agents::AgentChatSession*> active, archived;
    for (const agents::AgentChatSession& session : view().sessions)
      (session.archived ? archived : active).push_back(&session);
    if (active.empty() && archived.empty())
      return padded_(views::style::label(texts->chatNoHistory(), 12, colors.textMuted));
    quillon::ViewList rows;
    // Reached only when there are archived sessions, so the note about an empty history stands
    // above the archive heading rather than replacing the whole list.
    if (active.empty())
      rows.push_back(padded_(views::style::label(texts->chatNoHistory(), 12, colors.textMuted)));
    for (const agents::AgentChatSession* session : active) rows.push_back(row_(*session, colors, *texts));
    if (!archived.empty()) {
      const std::string head = std::string(archiveOpen_ ? "▾ " : "▸ ") +
                               texts->chatArchiveCount(static_cast<std::int64_t>(archived.size()));
      // The heading shows the count even while folded; a tap flips the flag inside setState so
      // that the rows are built again.
      rows.push_back(views::tappable(
          padded_(views::style::label(head, 12, colors.textSecondary)),
          [this] { setState([this] { archiveOpen_ = !archiveOpen_; }); }, "chat.sessions.archive"));
      if (archiveOpen_)
        for (const agents::AgentChatSession* session : archived)
          rows.push_back(row_(*session, colors, *texts));
    }
    return views::column(std::move(rows), 0);
  }

 private:
  static quillon::ViewRef padded_(quillon::ViewRef child) {
    return quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(12, 6), std::move(child));
  }

  // Builds one session's row: title and optional preview on the left, then the age and the menu. A
  // session without a transcript counts as expired: it is drawn muted and marked, and cannot be
  // opened, but its menu still works.
  quillon::ViewRef row_(const agents::AgentChatSession& session, const project::TovikColors& colors,
                        const editor_ui::EditorLocalizations& texts) {
    const bool current = view().currentSessionId == session.id;
    const bool expired = !session.hasTranscript;
    const std::uint32_t ink = expired ? colors.textMuted : colors.textPrimary;
    // Titles and previews both pass through personsPart, so the appended editor context shows in
    // neither.
    const std::string title =
        session.title.empty() ? texts.chatUntitledSession() : personsPart(session.title);
    quillon::ViewList head{
        quillon::makeView<quillon::Flexible>(views::style::label(title, 13, ink, current))};
    if (expired) head.push_back(views::style::label(texts.chatExpired(), 10, colors.textMuted));
    quillon::ViewList lines{views::row(std::move(head), 6)};
    if (session.lastPreview)
      lines.push_back(views::style::label(personsPart(*session.lastPreview), 11,
                                          expired ? colors.textMuted : colors.textSecondary));
    // The age is cut to whole seconds, so 90.7 s is passed on as 90; a session without an update
    // time gets an empty label. The clock comes from the view, which lets the owner supply a fixed
    // time.
    const std::string age = session.updatedAt
                                ? texts.chatSessionAge(std::chrono::duration_cast<std::chrono::seconds>(
                                      view().now() - *session.updatedAt))
                                : std::string();
    auto content = views::row({quillon::makeView<quillon::Expanded>(views::column(std::move(lines), 2)),
                               views::style::label(age, 11, colors.textMuted), menu_(session, texts)});
    auto face =
        views::style::box(padded_(content), {.fill = current ? colors.accentSoft : colors.backgroundSurface});
    // The tap handler keeps its own id and callback, since `session` is only a reference into the
    // list being built.
    const std::string id = session.id;
    auto select = view().onSelect;
    // An expired session has nothing to open.
    return views::tappable(face, expired ? std::function<void()>() : [select, id] { if (select) select(id); },
                           "chat.session." + id);
  }

  quillon::ViewRef menu_(const agents::AgentChatSession& session,
                         const editor_ui::EditorLocalizations& texts) {
    const bool archived = session.archived;
    // The labels are copied into the builder because `texts` is only borrowed for this call.
    // Archive and unarchive exclude each other, so each menu has three items.
    auto menu = std::make_shared<quillon::PopupMenuButton>(
        [archived, rename = texts.rename(), archive = texts.chatArchive(), unarchive = texts.chatUnarchive(),
         remove = texts.deleteLabel()] {
          std::vector<quillon::PopupMenuItem> items;
          auto item = [&](MenuAction action, const std::string& label) {
            items.push_back({action, std::make_shared<quillon::Text>(label), 32});
          };
          item(MenuAction::rename, rename);
          if (!archived) item(MenuAction::archive, archive);
          if (archived) item(MenuAction::unarchive, unarchive);
          item(MenuAction::remove, remove);
          return items;
        },
        views::key("chat.session.menu." + session.id));
    const std::string id = session.id;
    // Unlike the row's tap, this reads the callbacks from view() at the moment of the pick and
    // therefore relies on the state still being alive. An unset callback makes the pick do
    // nothing.
    menu->onSelected = [this, id](const std::any& value) {
      const ChatSessionList& list = view();
      switch (std::any_cast<MenuAction>(value)) {
        case MenuAction::rename:
          if (list.onRename) list.onRename(id);
          break;
        case MenuAction::archive:
          if (list.onArchive) list.onArchive(id);
          break;
        case MenuAction::unarchive:
          if (list.onUnarchive) list.onUnarchive(id);
          break;
        case MenuAction::remove:
          if (list.onDelete) list.onDelete(id);
          break;
      }
    };
    menu->tooltip = "";
    menu->iconSize = 14;
    return menu;
  }

  // Kept in the state, so it outlasts a single build; the archive starts folded.
  bool archiveOpen_ = false;
};

}  // namespace

quillon::ViewRef ChatSessionBar::build(quillon::BuildContext& context) const {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const std::shared_ptr<const editor_ui::EditorLocalizations> texts =
      editor_ui::editorLocalizationsOrEnglish(context);
  // Only a missing title falls back to the general chat label.
  const std::string shown = title ? personsPart(*title) : texts->chat();
  auto content = views::row(
      {quillon::makeView<quillon::Expanded>(views::style::label(shown, 13, colors.textPrimary, true)),
       iconButton("+", texts->chatNewChat(), false, onNewChat, "chat.session.new", colors),
       iconButton("☰", texts->chatHistory(), historyOpen, onToggleHistory, "chat.sessions.toggle", colors)});
  // Fixes the height at 44 and leaves the width to the parent.
  return quillon::makeView<quillon::SizedBox>(
      std::nullopt, 44.0,
      views::style::box(quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(12, 6), content),
                        {.bottomLine = colors.border}));
}

std::unique_ptr<quillon::State> ChatSessionList::createState() const {
  return std::make_unique<ChatSessionListState>();
}

}  // namespace tovik::agent_chat
