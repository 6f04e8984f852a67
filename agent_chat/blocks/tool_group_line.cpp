/*
 * Renders a "tools" row from its JSON, closed as a single activity line or opened as chips with a
 * detail line for each call. The view holds no open or closed state: a tap sends an action with
 * the row's id, and the look follows the "expanded" flag of the row it is built with. Absent
 * fields of the row or of a call fall back to defaults such as an empty text, false or 0.
 */
#include "agent_chat/blocks/tool_group_line.h"

#include "agent_chat/blocks/chat_icons.h"
#include "agent_chat/blocks/tool_activity_line.h"
#include "agent_chat/chat_views.h"
#include "agent_chat/message_rows.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/views/paint_views.h"

namespace tovik::agent_chat {

// The error flag outranks the status, so "success" with isError set still gives the cross. A
// status not named here, the empty one included, gives the ellipsis.
const char* toolStatusGlyph(const std::string& status, bool isError) {
  if (isError || status == "error") return "✕";
  if (status == "success") return "✓";
  if (status == "awaitingUser" || status == "needsApproval") return "?";
  return "…";
}

namespace {

// The loader while a call of the group runs or waits for approval, else the glyph of what the
// last call did.
char32_t groupGlyph(const base::Json& tools) {
  const base::Json* focus = nullptr;
  for (const base::Json& chip : tools)
    if (chip.value("running", false)) focus = &chip;
  if (focus) return icons::kLoader;
  // back() needs an element, so an empty group gets the wrench instead.
  return tools.empty() ? icons::kWrench : icons::activityGlyph(tools.back().value("actKey", ""));
}

}  // namespace

quillon::ViewRef ToolGroupLine::build(quillon::BuildContext& context) const {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const std::string id = row.value("id", "");
  const bool expanded = row.value("expanded", false);
  // Copied into locals so that the handler owns the callback and the id and does not point into
  // this view.
  auto onTap = onAction;
  auto toggle = [onTap, id] {
    // The callback may be empty, in which case a tap does nothing; its bool result is ignored.
    if (onTap) onTap("chat:tools:" + id);
  };
  // Both states use the key "chat.tools." + id, so the row is found under the same name whether
  // open or closed.
  if (!expanded)
    return views::padded(views::tappable(std::make_shared<ToolActivityLine>(row["tools"], nullptr), toggle,
                                         "chat.tools." + id),
                         2);
  quillon::ViewList chips{icons::glyph(groupGlyph(row["tools"]), 13, colors.textMuted)};
  quillon::ViewList details;
  for (const base::Json& chip : row["tools"]) {
    const bool failed = chip.value("isError", false);
    const std::string subject = chip.value("subject", "");
    const std::string status = chip.value("status", "");
    const std::string word = toolWordOf(chip.value("toolName", ""));
    // Status "success", word "read" and subject "a.cpp" give "✓ read a.cpp"; without a subject the
    // text ends after the word.
    const std::string text =
        std::string(toolStatusGlyph(status, failed)) + " " + word + (subject.empty() ? "" : " " + subject);
    chips.push_back(views::style::box(
        quillon::makeView<quillon::Padding>(
            quillon::EdgeInsets::symmetric(8, 3),
            views::style::label(text, 11, failed ? colors.error : colors.textSecondary)),
        {.fill = colors.backgroundElevated, .outline = failed ? colors.error : colors.border, .radius = 10}));
    // Collected apart from the chips, so these lines stand below all of them, in the same order,
    // with the full tool name and the status as it came.
    if (expanded)
      details.push_back(
          views::style::label(chip.value("toolName", "") + " · " + status, 11, colors.textMuted));
  }
  // The number is the row's own "errorCount", not a tally of the chips above; 0 or an absent field
  // adds nothing.
  if (const int errors = row.value("errorCount", 0); errors > 0) {
    chips.push_back(icons::glyph(icons::kAlert, 12, colors.error));
    chips.push_back(views::style::label(std::to_string(errors), 11, colors.error));
  }
  quillon::WrapConfig config;
  config.crossAxisAlignment = quillon::WrapCrossAlignment::center;
  config.spacing = 6;
  config.runSpacing = 4;
  quillon::ViewRef wrap = quillon::makeView<quillon::Wrap>(std::move(chips), config);
  quillon::ViewList parts{wrap};
  for (auto& line : details) parts.push_back(line);
  return views::padded(views::tappable(views::column(std::move(parts), 4), toggle, "chat.tools." + id), 6);
}

}  // namespace tovik::agent_chat
