/*
 * Builds a tool call's details and shows them in a dialog over the chat. showToolCallDialog hands
 * the navigator a builder that owns the call and a copy of the colours; that builder nests the
 * details in padding, a scroll view, a size limit, the dialog surface and the Escape handler, from
 * the inside out. toolCallDetails needs neither a context nor a route, so the content can also be
 * built alone.
 */
#include "agent_chat/blocks/tool_call_dialog.h"

#include <any>

#include "agent_chat/blocks/tool_result_image.h"
#include "agent_chat/sections/escape_closes_dialog.h"
#include "agent_chat/chat_views.h"
#include "base/json/json.h"
#include "base/text/whitespace.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/material/dialog.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/rendering/box_constraints.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/text/selectable_text.h"
#include "quillon/views/layout_views.h"

namespace tovik::agent_chat {
namespace {

quillon::ViewRef mono(const std::string& text, std::uint32_t argb, bool bold = false) {
  quillon::TextStyle style;
  style.fontFamily = "monospace";
  style.fontSize = 12;
  style.color = quillon::Color(argb);
  if (bold) style.fontWeight = quillon::FontWeight{600};
  return std::make_shared<quillon::SelectableText>(text, style);
}

quillon::ViewRef section(const std::string& title, std::uint32_t argb) {
  std::string upper = title;
  // Works byte by byte, which suits the ASCII titles passed in here: "input" becomes "INPUT".
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  quillon::TextStyle style;
  style.fontSize = 10;
  style.fontWeight = quillon::FontWeight{600};
  style.letterSpacing = 0.8;
  style.color = quillon::Color(argb);
  return quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(0, 8, 0, 0),
                                             std::make_shared<quillon::Text>(upper, style));
}

}  // namespace

quillon::ViewRef toolCallDetails(const agents::AgentToolUseBlock& call, const project::TovikColors& colors) {
  // A call that has no input object shows "{}" rather than an empty section.
  quillon::ViewList parts{mono(call.toolName, colors.textPrimary, true), section("input", colors.textMuted),
                          mono(call.input ? call.input->dump(2) : "{}", colors.textSecondary)};
  // The result is null until the call has answered; until then the name and the input are all
  // there is.
  if (const std::shared_ptr<const agents::AgentToolResultBlock>& result = call.result) {
    parts.push_back(result->isError ? section("error", colors.error) : section("result", colors.textMuted));
    // With thumbnail false, 400 is the height and the width follows from the proportions: a
    // picture of 600 by 800 is shown 300 wide.
    if (result->imageBase64)
      parts.push_back(quillon::makeView<quillon::Align>(
          quillon::Alignment::centerLeft(),
          std::make_shared<ToolResultImage>(*result->imageBase64, 400, false, views::key("chat.chip.picture"))));
    // Trimming serves only the test for blank text. The content itself is shown untrimmed, so its
    // indentation and line breaks stay.
    if (!base::trim(result->content).empty())
      parts.push_back(mono(result->content, result->isError ? colors.error : colors.textMuted));
  }
  return views::column(std::move(parts), 6, quillon::CrossAxisAlignment::start);
}

namespace {

// The dialog's surface; it takes the keyboard so that Escape closes it whatever had the focus.
quillon::ViewRef toolCallDialog(const agents::AgentToolUseBlock& call, const project::TovikColors& colors) {
  // The padding lies inside the scroll view and so scrolls with the content instead of framing it.
  auto scroll = std::make_shared<quillon::SingleChildScrollView>(
      quillon::makeView<quillon::Padding>(quillon::EdgeInsets::all(16), toolCallDetails(call, colors)));
  // The lower limits of 0 let a short call have a small dialog; the upper ones bound the scroll
  // view, so long content scrolls instead of growing the dialog.
  auto bounded = quillon::makeView<quillon::ConstrainedBox>(
      quillon::BoxConstraints{0, kToolDialogMaxWidth, 0, kToolDialogMaxHeight}, scroll);
  auto dialog = std::make_shared<quillon::Dialog>(bounded, views::key("chat.chip.dialog"));
  dialog->style.backgroundColor = quillon::Color(colors.backgroundPage);
  return std::make_shared<EscapeClosesDialog>("chat.chip.dialog", dialog);
}

}  // namespace

base::Future<void> showToolCallDialog(quillon::BuildContext& context,
                                      std::shared_ptr<const agents::AgentToolUseBlock> call) {
  // Copied, because the builder below may run after this function has suspended; an open dialog
  // keeps the colours it was opened with.
  const project::TovikColors colors = project::TovikEditorTheme::of(context).colors;
  // The studio's own navigator: the outermost one lies under the studio and is never seen.
  quillon::DialogOptions options;
  options.useRootNavigator = false;
  // The builder holds its own shared pointer, so the call outlives the chat row it was opened
  // from. It dereferences that pointer, so call must not be null.
  base::Future<std::any> shown = quillon::showDialog(
      context,
      [call, colors](quillon::BuildContext&) -> quillon::ViewRef { return toolCallDialog(*call, colors); },
      options);
  // The value the dialog returns is dropped; the caller only learns that it has ended.
  co_await shown;
}

}  // namespace tovik::agent_chat
