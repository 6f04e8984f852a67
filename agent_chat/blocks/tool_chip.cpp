/*
 * Draws tool calls as small tiles that wrap over several lines. ToolChipsRow makes one ToolChip
 * for each call; the chip derives its icon and label from the tool's name alone and its badge from
 * the call's status and result. Both derivations are free functions without state, so a chip
 * changes only when it is rebuilt with another call. A click passes the call on to
 * showToolCallDialog.
 */
#include "agent_chat/blocks/tool_chip.h"

#include <chrono>

#include "agent_chat/blocks/chat_icons.h"
#include "agent_chat/blocks/tool_call_dialog.h"
#include "agent_chat/chat_views.h"
#include "agent_chat/message_rows.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/views/stack_views.h"
#include "quillon/material/circular_progress_indicator.h"
#include "quillon/navigation/tooltip.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/mouse_region.h"

namespace tovik::agent_chat {
namespace {

// The tile sits in a box of 43 by 43, so a badge of 14 pinned to the right and bottom covers 29 to
// 43 on both axes and overlaps the tile by 11.
constexpr double kTile = 40;
constexpr double kBadge = 14;

// An edge passed as nullopt stays unpinned. The tile sets left and top, the badge right and
// bottom, and both keep their own size.
quillon::StackParentData placed(std::optional<double> left, std::optional<double> top, std::optional<double> right,
                                std::optional<double> bottom) {
  quillon::StackParentData position;
  position.left = left;
  position.top = top;
  position.right = right;
  position.bottom = bottom;
  return position;
}

// A hit anywhere in the text counts, not just a whole word, and the comparison is case-sensitive,
// so the caller passes a lower-cased name.
bool containsAny(const std::string& text, std::initializer_list<const char*> parts) {
  for (const char* part : parts)
    if (text.find(part) != std::string::npos) return true;
  return false;
}

// Cuts after the last "__" and lower-cases the rest: "mcp__files__Read" gives "read". A name
// without "__" is used whole.
std::string lowerShortName(const std::string& toolName) {
  const std::size_t split = toolName.rfind("__");
  std::string name = split == std::string::npos ? toolName : toolName.substr(split + 2);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// The strings must match what toolKindOf returns; a kind not listed here gets the wrench.
char32_t kindIcon(const std::string& kind) {
  if (kind == "agent") return icons::kBot;
  if (kind == "shot") return icons::kCamera;
  if (kind == "list") return icons::kFolder;
  if (kind == "read") return icons::kFileText;
  if (kind == "search") return icons::kSearch;
  if (kind == "write") return icons::kFilePlus;
  if (kind == "edit") return icons::kPencil;
  if (kind == "bash") return icons::kTerminal;
  if (kind == "preview") return icons::kEye;
  if (kind == "open") return icons::kAppWindow;
  if (kind == "check") return icons::kListChecks;
  if (kind == "todo") return icons::kListTodo;
  if (kind == "web") return icons::kGlobe;
  if (kind == "schema") return icons::kNetwork;
  return icons::kWrench;
}

quillon::ViewRef badge(ToolChipBadge shown, const project::TovikColors& colors) {
  quillon::ViewRef mark;
  // Each badge value has to set mark, as there is no default case and a value left out would put a
  // null view into the dot.
  switch (shown) {
    case ToolChipBadge::spinner:
      mark = quillon::makeView<quillon::SizedBox>(
          9.0, 9.0, std::make_shared<quillon::CircularProgressIndicator>(quillon::Color(colors.accent), 1.5));
      break;
    case ToolChipBadge::cross: mark = icons::glyph(icons::kClose, 10, colors.error); break;
    case ToolChipBadge::check: mark = icons::glyph(icons::kCheck, 10, colors.accent); break;
  }
  auto dot = std::make_shared<quillon::Container>(quillon::makeView<quillon::Center>(mark));
  quillon::BoxDecoration look;
  // Filled with the page's colour, so the mark stands out from the tile where the two overlap.
  look.color = quillon::Color(colors.backgroundPage);
  look.shape = quillon::BoxShape::circle;
  dot->decoration = quillon::BoxDecorationPainter::of(look);
  dot->width = kBadge;
  dot->height = kBadge;
  return dot;
}

}  // namespace

ToolChipLook toolChipLook(const std::string& toolName) {
  const std::string kind = toolKindOf(toolName);
  if (kind == "agent") return {"agent", icons::kBot};
  // A known kind serves as its own label; only "other" goes on to the guesses from the name.
  if (kind != "other") return {kind, kindIcon(kind)};
  const std::string name = lowerShortName(toolName);
  const std::string word = toolWordOf(toolName);
  // Tested before the settings group, so the order decides when both match: "get_device_config"
  // gets the info icon, not the sliders.
  if (containsAny(name, {"state", "get"})) return {word, icons::kInfo};
  if (containsAny(name, {"set", "config", "device"})) return {word, icons::kSliders};
  return {word, icons::kWrench};
}

ToolChipBadge toolChipBadge(const agents::AgentToolUseBlock& call) {
  // Comes first, so a call that is still running or waits for approval shows the spinner whatever
  // its result holds.
  if (call.status == agents::AgentToolStatus::running || call.status == agents::AgentToolStatus::needsApproval)
    return ToolChipBadge::spinner;
  // A result marked as an error counts even if the status does not say so. The result may be null,
  // hence the test before it is read.
  if (call.status == agents::AgentToolStatus::error || (call.result && call.result->isError))
    return ToolChipBadge::cross;
  return ToolChipBadge::check;
}

// call is dereferenced throughout and must not be null.
quillon::ViewRef ToolChip::build(quillon::BuildContext& context) const {
  const project::TovikColors& colors = project::TovikEditorTheme::of(context).colors;
  const ToolChipLook look = toolChipLook(call->toolName);
  auto tile = views::style::box(quillon::makeView<quillon::Center>(icons::glyph(look.icon, 19, colors.textSecondary)),
                                {.fill = colors.backgroundElevated, .outline = colors.border, .radius = 8});
  tile->width = kTile;
  tile->height = kTile;
  // The dot stands on the tile's lower right corner, 3 px beyond it.
  auto corner = quillon::makeView<quillon::SizedBox>(
      kTile + 3, kTile + 3,
      std::make_shared<quillon::Stack>(quillon::ViewList{
          std::make_shared<quillon::Positioned>(placed(0.0, 0.0, std::nullopt, std::nullopt), tile),
          std::make_shared<quillon::Positioned>(placed(std::nullopt, std::nullopt, 0.0, 0.0),
                                                badge(toolChipBadge(*call), colors))}));
  quillon::TextStyle small;
  small.fontSize = 10;
  small.color = quillon::Color(colors.textMuted);
  auto label = std::make_shared<quillon::Text>(look.label, small);
  label->maxLines = 1;
  label->softWrap = false;
  label->overflow = quillon::TextOverflow::ellipsis;
  label->textAlign = quillon::TextAlign::center;
  // The fixed width of 60 makes long labels end in an ellipsis. Stretching gives the label that
  // full width to centre its text in, while Center keeps the tile's box at its own size.
  auto face = quillon::makeView<quillon::SizedBox>(
      kToolChipWidth, std::nullopt,
      views::column({quillon::makeView<quillon::Center>(corner), label}, 3, quillon::CrossAxisAlignment::stretch));
  // The tap handler gets its own shared pointer, so it does not depend on this view's field. The
  // context is captured by reference and must still be alive when the tap comes.
  ToolCallPtr shown = call;
  auto open = views::tappable(
      face, [shown, &context] { (void)showToolCallDialog(context, shown); }, "chat.chip." + call->id);
  auto hand = std::make_shared<quillon::MouseRegion>(open);
  hand->cursor = quillon::SystemMouseCursor::click;
  // The label is shortened to a word, so the tooltip is where the full name, prefix included, can
  // be read without opening the dialog.
  auto tip = std::make_shared<quillon::Tooltip>(call->toolName, hand);
  tip->waitDuration = std::chrono::milliseconds(500);
  return tip;
}

quillon::ViewRef ToolChipsRow::build(quillon::BuildContext&) const {
  quillon::ViewList chips;
  // Keys come from the call ids, not the positions, so a chip can be matched to its call when the
  // list changes; ids must therefore differ within a row.
  for (const ToolCallPtr& call : calls) chips.push_back(std::make_shared<ToolChip>(call, views::key("chip-" + call->id)));
  quillon::WrapConfig config;
  config.spacing = 6;
  config.runSpacing = 10;
  return quillon::makeView<quillon::Wrap>(std::move(chips), config);
}

}  // namespace tovik::agent_chat
