/*
 * Builds the empty-editor page by asking the host's surface first and falling back to a built-in
 * notice when that gives no view.
 */
#include "editor/widgets/code_editor/view/welcome_page.h"

#include <string>

#include "editor_ui/l10n/editor_status_texts.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {

quillon::ViewRef WelcomePage::build(quillon::BuildContext& context) const {
  // Two cases fall through to the notice: no function was given, which would throw if called, or
  // the function returned null.
  if (surface)
    if (quillon::ViewRef page = surface(context)) return page;
  return broken(context);
}

// Needs nothing from the instance, so the notice depends only on the theme and the status texts.
quillon::ViewRef WelcomePage::broken(quillon::BuildContext& context) {
  const project::TovikColors& colors = project::TovikEditorTheme::of(context).colors;
  quillon::TextStyle icon;
  icon.fontSize = 16;
  icon.color = quillon::Color(colors.warning);
  quillon::TextStyle text;
  text.fontSize = 12;
  text.color = quillon::Color(colors.textMuted);
  // The row takes only the width of its contents, so that Center places icon and text together in
  // the middle.
  quillon::FlexConfig centred;
  centred.mainAxisSize = quillon::MainAxisSize::min;
  return quillon::makeView<quillon::ColoredBox>(
      quillon::Color(colors.backgroundPage),
      quillon::makeView<quillon::Center>(quillon::makeView<quillon::Row>(
          quillon::ViewList{
              quillon::makeView<quillon::Text>("⚠", icon),
              quillon::makeView<quillon::SizedBox>(8.0, std::nullopt),
              quillon::makeView<quillon::Text>(
                  std::string(kSourceName) + editor_ui::editorStatusTexts().layoutNotLoaded, text)},
          centred)));
}

}  // namespace tovik::editor
