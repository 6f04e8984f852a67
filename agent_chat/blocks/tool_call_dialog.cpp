#include "agent_chat/blocks/tool_call_dialog.h"

#include <any>

#include "agent_chat/blocks/tool_result_image.h"
#include "agent_chat/chat_views.h"
#include "base/async/lifetime.h"
#include "base/json/json.h"
#include "base/text/whitespace.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/focus/focus_node.h"
#include "quillon/keys/key_event.h"
#include "quillon/material/dialog.h"
#include "quillon/navigation/navigator.h"
#include "quillon/views/binding.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/rendering/box_constraints.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/text/selectable_text.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stateful_view.h"
#include "quillon/widgets/focus/focus.h"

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
  quillon::ViewList parts{mono(call.toolName, colors.textPrimary, true), section("input", colors.textMuted),
                          mono(call.input ? call.input->dump(2) : "{}", colors.textSecondary)};
  if (const std::shared_ptr<const agents::AgentToolResultBlock>& result = call.result) {
    parts.push_back(result->isError ? section("error", colors.error) : section("result", colors.textMuted));
    if (result->imageBase64)
      parts.push_back(quillon::makeView<quillon::Align>(
          quillon::Alignment::centerLeft(),
          std::make_shared<ToolResultImage>(*result->imageBase64, 400, false, views::key("chat.chip.picture"))));
    if (!base::trim(result->content).empty())
      parts.push_back(mono(result->content, result->isError ? colors.error : colors.textMuted));
  }
  return views::column(std::move(parts), 6, quillon::CrossAxisAlignment::start);
}

namespace {

// The dialog's surface, which takes the keyboard so that Escape closes it whatever had the focus.
class ToolCallDialog : public quillon::StatefulView {
 public:
  ToolCallDialog(std::shared_ptr<const agents::AgentToolUseBlock> call, project::TovikColors colors)
      : call(std::move(call)), colors(colors) {}
  std::shared_ptr<const agents::AgentToolUseBlock> call;
  project::TovikColors colors;
  std::unique_ptr<quillon::State> createState() const override;
};

class ToolCallDialogState : public quillon::StateOf<ToolCallDialog> {
 public:
  void initState() override {
    focus_ = std::make_unique<quillon::FocusNode>("chat.chip.dialog");
    if (quillon::WidgetsQuillonBinding* binding = quillon::WidgetsQuillonBinding::instance())
      binding->scheduler().addPostFrameCallback([this, alive = alive_.token()](quillon::FrameDuration) {
        if (alive.alive() && focus_) focus_->requestFocus();
      });
  }
  void dispose() override {
    alive_.end();
    focus_.reset();
  }
  quillon::ViewRef build(quillon::BuildContext&) override {
    const project::TovikColors& colors = view().colors;
    auto scroll = std::make_shared<quillon::SingleChildScrollView>(
        quillon::makeView<quillon::Padding>(quillon::EdgeInsets::all(16), toolCallDetails(*view().call, colors)));
    auto bounded = quillon::makeView<quillon::ConstrainedBox>(
        quillon::BoxConstraints{0, kToolDialogMaxWidth, 0, kToolDialogMaxHeight}, scroll);
    auto dialog = std::make_shared<quillon::Dialog>(bounded, views::key("chat.chip.dialog"));
    dialog->style.backgroundColor = quillon::Color(colors.backgroundPage);
    auto focus = std::make_shared<quillon::Focus>(dialog);
    focus->focusNode = focus_.get();
    focus->autofocus = true;
    focus->onKeyEvent = [this](quillon::FocusNode&, const quillon::KeyEvent& event) {
      if (event.kind == quillon::KeyEventKind::up || event.logicalKey != quillon::keys::escape)
        return quillon::KeyEventResult::ignored;
      if (mounted()) quillon::Navigator::pop(context(), std::any());
      return quillon::KeyEventResult::handled;
    };
    return focus;
  }

 private:
  std::unique_ptr<quillon::FocusNode> focus_;
  base::Lifetime alive_;
};

std::unique_ptr<quillon::State> ToolCallDialog::createState() const {
  return std::make_unique<ToolCallDialogState>();
}

}  // namespace

base::Future<void> showToolCallDialog(quillon::BuildContext& context,
                                      std::shared_ptr<const agents::AgentToolUseBlock> call) {
  const project::TovikColors colors = project::TovikEditorTheme::of(context).colors;
  base::Future<std::any> shown =
      quillon::showDialog(context, [call, colors](quillon::BuildContext&) -> quillon::ViewRef {
        return std::make_shared<ToolCallDialog>(call, colors);
      });
  co_await shown;
}

}  // namespace tovik::agent_chat
