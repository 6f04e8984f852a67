/*
 * Shows a plan with a text field and two buttons until a decision exists, then shrinks to a
 * heading and one status line. The decision comes from the view or, right after a press, from the
 * card's own state, so the card closes without waiting for its owner. Approval needs no text,
 * while refinement is held back until the field has some. The plan passes through localizedPlan
 * for display, and the stored text stays as it was.
 */
#include "agent_chat/cards/plan_approval_card.h"

#include "agent_chat/blocks/text_block_widget.h"
#include "agent_chat/cards/card_buttons.h"
#include "agent_chat/chat_views.h"
#include "base/regex/js_regex.h"
#include "base/text/whitespace.h"
#include "editor_ui/l10n/chat_card_texts.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/focus/focus_node.h"
#include "quillon/material/input_decorator.h"
#include "quillon/material/text_field.h"
#include "quillon/rendering/box_constraints.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/layout_views.h"

namespace tovik::agent_chat {
namespace {

class PlanApprovalCardState : public quillon::StateOf<PlanApprovalCard> {
 public:
  // A new plan opens the card again with an empty field. Any other change of the view keeps the
  // typed text and the local decision.
  void didUpdateView(const quillon::View& old) override {
    if (static_cast<const PlanApprovalCard&>(old).plan == view().plan) return;
    local_.reset();
    needsText_ = false;
    text_->clear();
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    const PlanApprovalCard& card = view();
    const editor_ui::ChatCardTexts& words =
        editor_ui::chatCardTexts(editor_ui::EditorLocalizations::maybeOf(context));
    quillon::ViewList parts{views::style::label(words.planHeading, 13, colors.textPrimary, true)};
    // The view's decision comes first. Any value other than "approved" shows the refining line.
    if (const std::optional<std::string> committed = card.decision ? card.decision : local_) {
      const std::string line = *committed == "approved"
                                   ? (card.createsProject ? words.planCreatingProject : words.planStarting)
                                   : words.planRefining;
      parts.push_back(views::style::label(line, 12, colors.textMuted));
      return views::padded(views::card(views::column(std::move(parts), 8), colors));
    }
    // May be null, in which case the plan is shown untranslated.
    const editor_ui::EditorLocalizations* texts = editor_ui::EditorLocalizations::maybeOf(context);
    // The plan never streams, so it shows no caret.
    auto preview = std::make_shared<TextBlockWidget>(
        std::make_shared<agents::AgentTextBlock>("plan", localizedPlan(card.plan, texts && texts->isRussian()), false),
        views::key("plan-preview"));
    // A long plan scrolls inside 300, which keeps the field and the buttons below it within reach.
    parts.push_back(quillon::makeView<quillon::ConstrainedBox>(
        quillon::BoxConstraints{0, quillon::kInfinity, 0, 300},
        std::make_shared<quillon::SingleChildScrollView>(preview)));
    parts.push_back(field_(colors));
    if (needsText_) parts.push_back(views::style::paragraph(words.planNeedsText, 12, colors.error));
    parts.push_back(
        cardButtons({{card.createsProject ? words.planCreateProject : words.planStart, [this] { approve_(); },
                      editor_ui::TovikButtonVariant::primary, "chat.plan.approve"},
                     {words.planRefine, [this] { refine_(); }, editor_ui::TovikButtonVariant::secondary,
                      "chat.plan.refine"}}));
    return views::padded(views::card(views::column(std::move(parts), 8), colors));
  }

 private:
  quillon::ViewRef field_(const project::TovikColors& colors) {
    auto field = std::make_shared<quillon::TextField>(views::key("chat.plan.text"));
    field->controller = text_;
    // Kept in the state so that refine_ can move the focus to whichever field the last build made.
    field->focusNode = focus_;
    quillon::TextStyle style;
    style.fontSize = 13;
    style.color = views::style::color(colors.textPrimary);
    field->style = style;
    // Typing removes the error line. The test avoids a rebuild of the card on each keystroke when
    // no error is shown.
    field->onChanged = [this](const std::string&) {
      if (needsText_) setState([this] { needsText_ = false; });
    };
    quillon::InputDecoration decoration;
    decoration.isDense = true;
    decoration.hintText =
        editor_ui::chatCardTexts(editor_ui::EditorLocalizations::maybeOf(context())).planFieldHint;
    decoration.border = decoration.enabledBorder = decoration.focusedBorder = quillon::InputBorder::outline(
        quillon::BorderSide{views::style::color(colors.border)}, quillon::BorderRadius::circular(6));
    field->decoration = decoration;
    return field;
  }
  // Text in the field is not passed on. The decision is stored before the callback, so a second
  // press returns at once.
  void approve_() {
    if (view().decision || local_) return;
    setState([this] { local_ = "approved"; });
    if (view().onApprove) view().onApprove();
  }
  void refine_() {
    if (view().decision || local_) return;
    const std::string request(base::trim(text_->text()));
    // A field with just spaces counts as empty after the trim. No decision is stored on this path,
    // so the card stays open with the error line and the focus in the field.
    if (request.empty()) {
      setState([this] { needsText_ = true; });
      focus_->requestFocus();
      return;
    }
    setState([this] { local_ = "refined"; });
    if (view().onRefine) view().onRefine(request);
  }

  // "approved" or "refined" after a press here; empty while the card is open.
  std::optional<std::string> local_;
  bool needsText_ = false;
  std::shared_ptr<quillon::TextEditingController> text_ = std::make_shared<quillon::TextEditingController>();
  std::shared_ptr<quillon::FocusNode> focus_ = std::make_shared<quillon::FocusNode>();
};

}  // namespace

// Goes line by line and copies everything but matching headings unchanged, line breaks included.
std::string localizedPlan(const std::string& plan, bool russian) {
  if (!russian) return plan;
  // Group 1 holds the marks and the space after them, so the heading level is kept: "## TASKS"
  // matches, but "## Tasks left" and a plain "Tasks" do not. Spaces after the word are dropped
  // with it.
  static const base::JsRegex heading = base::JsRegex::compile(R"(^(#{1,6}\s+)[Tt][Aa][Ss][Kk][Ss]\s*$)");
  // Copied into a string, so nothing depends on the looked-up localizations after this statement.
  static const std::string russianTasks =
      editor_ui::chatCardTexts(editor_ui::lookupEditorLocalizationsByName("ru").get()).planTasksHeading;
  std::string out;
  std::size_t start = 0;
  // The bound is inclusive so that a final line break is handled: for "a\n" the second pass starts
  // at 2, equal to the size, takes an empty last line and stops, which gives "a\n" back. An empty
  // plan ends the same way after one pass.
  while (start <= plan.size()) {
    std::size_t end = plan.find('\n', start);
    const bool last = end == std::string::npos;
    if (last) end = plan.size();
    const std::string line = plan.substr(start, end - start);
    const std::optional<base::JsMatch> match = heading.exec(line);
    out += match ? match->group(1).value_or("") + russianTasks : line;
    // Leaving before the line break is added keeps a plan without a final one as it was.
    if (last) break;
    out += '\n';
    start = end + 1;
  }
  return out;
}

std::unique_ptr<quillon::State> PlanApprovalCard::createState() const {
  return std::make_unique<PlanApprovalCardState>();
}

}  // namespace tovik::agent_chat
