#include "product_ui/screens/product_screen_builder.h"

#include "editor/plugin/widgets/editor_shell/studio_shell_style.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "product_ui/src/workspaces/workspaces_panel.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "render/pipeline/params/tovik_param_table.h"

namespace tovik::product_ui {

quillon::ViewRef productInterfaceMissing(quillon::BuildContext& context) {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const bool russian = editor_ui::EditorLocalizations::of(context).isRussian();
  return quillon::makeView<quillon::ColoredBox>(
      editor::studio_style::color(colors.backgroundPage),
      quillon::makeView<quillon::Padding>(quillon::EdgeInsets::all(24),
                                          quillon::makeView<quillon::Center>(editor::studio_style::label(
                                              russian ? "Интерфейс не загрузился — проверьте assets/editor_ui"
                                                      : "The interface did not load — check assets/editor_ui",
                                              12, colors.textMuted))));
}

quillon::ViewRef settingsFallback(quillon::BuildContext& context, platform::WorkspaceController& workspaces) {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  quillon::FlexConfig column;
  column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  column.spacing = 16;
  return quillon::makeView<quillon::ColoredBox>(
      editor::studio_style::color(colors.backgroundPage),
      quillon::makeView<quillon::Padding>(
          quillon::EdgeInsets::all(24),
          quillon::makeView<quillon::SingleChildScrollView>(quillon::makeView<quillon::Column>(
              quillon::ViewList{productInterfaceMissing(context),
                                std::make_shared<WorkspacesPanel>(workspaces)},
              column))));
}

quillon::ViewRef ProductScreenBuilder::build(const render::TovikParamsPtr&, const quillon::ViewRef&) const {
  if (screen_) return screen_();
  const MarkupLoader load = markupLoader_;
  const std::string document = document_;
  platform::WorkspaceController* workspaces = account_ ? account_->workspaces : nullptr;
  NativeView fallback = native_ ? native_ : NativeView(productInterfaceMissing);
  // The settings screen keeps its workspaces section when its document cannot be shown.
  if (workspaces && !native_)
    fallback = [workspaces](quillon::BuildContext& context) {
      return settingsFallback(context, *workspaces);
    };
  auto makeSurface = [load, document, fallback](std::function<bool(const std::string&)> onAction) {
    return screenSurface(load, {document, fallback, std::move(onAction), std::nullopt});
  };
  if (account_) return accountActionsScope(*account_, makeSurface);
  return makeSurface(nullptr);
}

const render::TovikParamTable* ProductScreenBuilder::paramTable() const {
  static const render::TovikParamTable table{"A screen of the product window.", {}, {}, true};
  return &table;
}

}  // namespace tovik::product_ui
