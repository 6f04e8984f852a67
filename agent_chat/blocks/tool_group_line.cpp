#include "agent_chat/blocks/tool_group_line.h"

#include "agent_chat/chat_views.h"
#include "agent_chat/message_rows.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/views/paint_views.h"

namespace tovik::agent_chat {

const char* toolStatusGlyph(const std::string& status, bool isError) {
  if (isError || status == "error") return "✕";
  if (status == "success") return "✓";
  if (status == "awaitingUser" || status == "needsApproval") return "?";
  return "…";
}

quillon::ViewRef ToolGroupLine::build(quillon::BuildContext& context) const {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const std::string id = row.value("id", "");
  const bool expanded = row.value("expanded", false);
  quillon::ViewList chips;
  quillon::ViewList details;
  for (const base::Json& chip : row["tools"]) {
    const bool failed = chip.value("isError", false);
    const std::string subject = chip.value("subject", "");
    const std::string status = chip.value("status", "");
    const std::string word = toolWordOf(chip.value("toolName", ""));
    const std::string text =
        std::string(toolStatusGlyph(status, failed)) + " " + word + (subject.empty() ? "" : " " + subject);
    chips.push_back(views::style::box(
        quillon::makeView<quillon::Padding>(
            quillon::EdgeInsets::symmetric(8, 3),
            views::style::label(text, 11, failed ? colors.error : colors.textSecondary)),
        {.fill = colors.backgroundElevated, .outline = failed ? colors.error : colors.border, .radius = 10}));
    if (expanded)
      details.push_back(
          views::style::label(chip.value("toolName", "") + " · " + status, 11, colors.textMuted));
  }
  quillon::WrapConfig config;
  config.spacing = 6;
  config.runSpacing = 4;
  quillon::ViewRef wrap = quillon::makeView<quillon::Wrap>(std::move(chips), config);
  quillon::ViewList parts{wrap};
  for (auto& line : details) parts.push_back(line);
  auto onTap = onAction;
  return views::padded(views::tappable(
                           views::column(std::move(parts), 4),
                           [onTap, id] {
                             if (onTap) onTap("chat:tools:" + id);
                           },
                           "chat.tools." + id),
                       6);
}

}  // namespace tovik::agent_chat
