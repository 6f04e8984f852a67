/*
 * Lays out the two closing buttons of a value popup, aligned to the end of the row. Both share a
 * compact style helper, and the stored callbacks become the press handlers directly, so closing
 * the popup is left to whoever supplied them.
 */
#include "editor/widgets/code_editor/affordances/affordance_actions.h"

#include "editor_ui/l10n/editor_localizations_scope.h"
#include "quillon/material/filled_button.h"
#include "quillon/material/text_button.h"
#include "quillon/theme/button_style.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace {

// Vertical padding and minimum size are zero, so the 12-point label decides the button's height.
// Only the side padding differs: 8 for cancel and 12 for OK.
quillon::ButtonStyle affordanceButtonStyle(double horizontalPadding) {
  quillon::ButtonStyle style;
  quillon::TextStyle text;
  text.fontSize = 12;
  style.textStyle = quillon::WidgetStateProperty<quillon::TextStyle>::all(text);
  style.padding = quillon::WidgetStateProperty<quillon::EdgeInsets>::all(
      quillon::EdgeInsets::symmetric(horizontalPadding, 0));
  style.minimumSize = quillon::WidgetStateProperty<quillon::Size>::all(quillon::Size{0, 0});
  return style;
}

}  // namespace

quillon::ViewRef AffordanceActions::build(quillon::BuildContext& context) const {
  // Depending on the scope rebuilds the buttons when the texts change; without a scope, or with
  // one that holds no texts, English is used.
  const auto* scope = context.dependOnInheritedViewOfExactType<editor_ui::EditorLocalizationsScope>();
  const std::shared_ptr<const editor_ui::EditorLocalizations> texts =
      scope && scope->texts ? scope->texts : editor_ui::lookupEditorLocalizationsByName("en");
  quillon::TextStyle label;
  label.fontSize = 12;
  auto cancel = std::make_shared<quillon::TextButton>(quillon::makeView<quillon::Text>(texts->cancel(), label));
  cancel->style = affordanceButtonStyle(8);
  cancel->onPressed = onCancel;
  auto ok = std::make_shared<quillon::FilledButton>(quillon::makeView<quillon::Text>("OK", label));
  ok->style = affordanceButtonStyle(12);
  ok->onPressed = onOk;
  quillon::FlexConfig end;
  end.mainAxisAlignment = quillon::MainAxisAlignment::end;
  return quillon::makeView<quillon::Row>(
      quillon::ViewList{cancel, quillon::makeView<quillon::SizedBox>(6.0, std::nullopt), ok}, end);
}

}  // namespace tovik::editor
