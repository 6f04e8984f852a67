/*
 * Builds the chip that shows the active back end's label and opens a menu of the selectable ids.
 * Labels are for display only: the raw id is compared, keyed and handed to `onPick`.
 */
#include "agent_chat/sections/chat_backend_picker.h"

#include <cctype>

#include "agent_chat/chat_views.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/material/popup_menu.h"
#include "quillon/navigation/tooltip.h"
#include "quillon/views/keyed_subtree.h"

namespace tovik::agent_chat {

std::string agentBackendLabel(const std::string& id) {
  if (id == "claude") return "Claude Code";
  if (id == "local") return "Local LLM";
  if (id == "deepseek") return "DeepSeek";
  return id;
}

quillon::ViewRef ChatBackendPicker::build(quillon::BuildContext& context) const {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  // The item builder owns copies of the ids, the choice and the colours, so it needs neither this
  // view nor the theme reference when it runs later.
  const std::vector<std::string> choices = ids;
  const std::string chosen = current;
  const project::TovikColors palette = colors;
  auto menu = std::make_shared<quillon::PopupMenuButton>(
      [choices, chosen, palette] {
        std::vector<quillon::PopupMenuItem> items;
        for (const std::string& id : choices) {
          // A `current` that is not among the ids leaves each row with "·", though the chip still
          // shows its label.
          const bool on = id == chosen;
          auto line =
              views::row({views::style::label(on ? "✓" : "·", 12, on ? palette.accent : palette.textMuted),
                          views::style::label(agentBackendLabel(id), 12, palette.textPrimary)});
          items.push_back(
              {id, quillon::makeView<quillon::KeyedSubtree>(line, views::key("chat.backend.option." + id)),
               28});
        }
        return items;
      },
      views::key("chat.backend"));
  menu->child = views::style::box(
      quillon::makeView<quillon::Padding>(
          quillon::EdgeInsets::symmetric(8, 3),
          views::row({views::style::label("◆", 10, colors.success),
                      views::style::label(agentBackendLabel(current), 12, colors.textPrimary),
                      views::style::label("▾", 10, colors.textMuted)},
                     4)),
      {.outline = colors.border, .radius = 12});
  menu->position = quillon::PopupMenuPosition::under;
  menu->padding = quillon::EdgeInsets::all(0);
  auto pick = onPick;
  // The cast needs exactly a std::string, which is what each item carries as its value; another
  // type would throw std::bad_any_cast.
  menu->onSelected = [pick](const std::any& value) {
    if (pick) pick(std::any_cast<std::string>(value));
  };
  return quillon::makeView<quillon::Tooltip>("Agent backend", menu);
}

}  // namespace tovik::agent_chat
