/*
 * Builds a product screen from its own factory if it has one, otherwise from its document with a
 * native view or a "did not load" line as the fallback.
 */
#include "product_ui/screens/product_screen_builder.h"

#include "editor/builders/studio_shell_style.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "render/pipeline/params/tovik_param_table.h"

namespace tovik::product_ui {

quillon::ViewRef productInterfaceMissing(quillon::BuildContext& context) {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const editor_ui::EditorLocalizations& texts = editor_ui::EditorLocalizations::of(context);
  return quillon::makeView<quillon::ColoredBox>(
      editor::studio_style::color(colors.backgroundPage),
      quillon::makeView<quillon::Padding>(quillon::EdgeInsets::all(24),
                                          quillon::makeView<quillon::Center>(editor::studio_style::label(
                                              texts.settingsInterfaceDidNotLoad(), 12, colors.textMuted))));
}

quillon::ViewRef ProductScreenBuilder::build(const render::TovikParamsPtr&, const quillon::ViewRef&) const {
  // A factory's view is returned as it is; the document, the loader and the native view play no
  // part then.
  if (screen_) return screen_();
  // An empty native_ is replaced here, so the surface is given a callable fallback in either case.
  NativeView fallback = native_ ? native_ : NativeView(productInterfaceMissing);
  return screenSurface(markupLoader_, {document_, fallback, nullptr, std::nullopt});
}

const render::TovikParamTable* ProductScreenBuilder::paramTable() const {
  // Static because callers receive a bare pointer, which stays valid after the builder is gone.
  static const render::TovikParamTable table{"A screen of the product window.", {}, {}, true};
  return &table;
}

}  // namespace tovik::product_ui
