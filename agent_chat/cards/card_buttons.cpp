/*
 * Chooses between a row and a column of buttons during layout, when the real width is known. Each
 * label is measured as one unwrapped line, and the sums decide whether the row can hold them all.
 * The row uses the shared button view, while the column uses a local one whose label may wrap.
 */
#include "agent_chat/cards/card_buttons.h"

#include <algorithm>

#include "agent_chat/chat_views.h"
#include "editor_ui/controls/tovik_control_style.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/painting/paragraph.h"
#include "quillon/painting/unwrapped_paragraphs.h"
#include "quillon/theme/ink_well.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/text_views.h"

namespace tovik::agent_chat {
namespace {

constexpr double kSpacing = 8;
constexpr double kPadding = 12;

quillon::TextStyle labelStyle(std::uint32_t color) {
  return editor_ui::control_style::textStyle(12, color, 500);
}

// The width a button needs to show its whole label on one line.
double neededWidth(const std::string& label) {
  quillon::ParagraphStyle style;
  style.softWrap = false;
  style.maxLines = 1;
  style.textDirection = quillon::TextDirection::ltr;
  // Colour does not affect the width, so any will do here. A label 50 wide needs 50 + 24 + 1 = 75.
  return quillon::unwrappedParagraph(quillon::TextSpan{label, labelStyle(0xFF000000), {}}, style)
             ->maxIntrinsicWidth() +
         2 * kPadding + 1;
}

// Each expanding button gets an equal share of what the others leave.
bool fitsInRow(const std::vector<CardButton>& buttons, double width) {
  // The list must not be empty: size() is unsigned, so 0 - 1 would wrap to a huge gap. The caller
  // tests for that first.
  double fixed = kSpacing * double(buttons.size() - 1);
  double widest = 0;
  int expanding = 0;
  for (const CardButton& button : buttons) {
    if (button.expands) {
      // Shares are equal, so the widest expanding label decides for the others too.
      widest = std::max(widest, neededWidth(button.label));
      ++expanding;
    } else {
      fixed += neededWidth(button.label);
    }
  }
  // Two expanding buttons that need 120 and 140 fit in 300, where each gets (300 - 8) / 2 = 146,
  // but not in 280, where each gets 136. Without expanding buttons the first branch avoids a
  // division by zero.
  return expanding == 0 ? fixed <= width : (width - fixed) / expanding >= widest;
}

// A full-width button whose label wraps, in the studio button's look.
class WrappingCardButton : public quillon::StatelessView {
 public:
  // The base class is initialised first, so the key is read before the button is moved from.
  explicit WrappingCardButton(CardButton button)
      : StatelessView(views::key(button.key)), button(std::move(button)) {}
  CardButton button;
  quillon::ViewRef build(quillon::BuildContext& context) const override {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    const editor_ui::TovikButtonLook look =
        editor_ui::tovikButtonLook(button.variant, static_cast<bool>(button.onPressed), colors);
    auto text = std::make_shared<quillon::Text>(button.label, labelStyle(look.foreground));
    text->textAlign = quillon::TextAlign::center;
    auto face = editor_ui::control_style::box(
        quillon::makeView<quillon::Align>(quillon::Alignment::center(), text, 1.0, 1.0),
        {.fill = look.background, .outline = look.border, .radius = quillon::BorderRadius::circular(8)});
    face->padding = quillon::EdgeInsets::symmetric(kPadding, 6);
    // At least 32 high with no upper limit, so a label of several lines makes the button taller.
    face->constraints = quillon::BoxConstraints{0, quillon::kInfinity, 32, quillon::kInfinity};
    // Without a handler there is no ink well, and the look above was already chosen as disabled.
    if (!button.onPressed) return face;
    auto ink = std::make_shared<quillon::InkWell>(face);
    ink->borderRadius = quillon::BorderRadius::circular(8);
    ink->onTap = button.onPressed;
    return ink;
  }
};

}  // namespace

quillon::ViewRef cardButtons(std::vector<CardButton> buttons) {
  // The lambda owns the buttons because it runs at layout, after this function has returned.
  return quillon::makeView<quillon::LayoutBuilder>(
      [buttons = std::move(buttons)](quillon::BuildContext&, const quillon::BoxConstraints& constraints) {
        quillon::ViewList views;
        if (buttons.empty() || fitsInRow(buttons, constraints.maxWidth)) {
          for (const CardButton& button : buttons) {
            quillon::ViewRef view = views::button(button.label, button.onPressed, button.variant, button.key);
            views.push_back(button.expands ? quillon::makeView<quillon::Expanded>(view) : view);
          }
          return views::row(std::move(views));
        }
        // The column ignores `expands`: here each button is the wrapping kind.
        for (const CardButton& button : buttons)
          views.push_back(std::make_shared<WrappingCardButton>(button));
        return views::column(std::move(views), 6);
      });
}

}  // namespace tovik::agent_chat
