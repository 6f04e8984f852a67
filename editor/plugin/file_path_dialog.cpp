#include "editor/plugin/file_path_dialog.h"

#include <any>
#include <memory>

#include "editor/plugin/widgets/editor_shell/studio_shell_style.h"
#include "editor_ui/controls/submit_on_enter.h"
#include "editor_ui/controls/tovik_button.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/material/text_field.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"

namespace tovik::editor {
namespace {

std::string filePathDialogStart(const FileChooserRequest& request) {
  std::string start = request.startFolder.value_or("");
  if (request.kind == FileChooserRequest::Kind::folder || request.suggestedName.empty()) return start;
  if (!start.empty() && start.back() != '/') start += '/';
  return start + request.suggestedName;
}

std::optional<std::string> filePathDialogAnswer(const std::any& result) {
  const auto* text = std::any_cast<std::string>(&result);
  if (!text) return std::nullopt;
  const auto first = text->find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const auto last = text->find_last_not_of(" \t");
  return text->substr(first, last - first + 1);
}

}  // namespace

base::Future<std::optional<std::string>> showFilePathDialog(quillon::BuildContext& context,
                                                            const FileChooserRequest& request) {
  auto path = std::make_shared<quillon::TextEditingController>(filePathDialogStart(request));
  const std::string title = request.title;
  // Named before the await: a temporary in the awaited call is destroyed twice by this compiler.
  quillon::DialogRoute::Builder builder = [path, title](quillon::BuildContext& inner) -> quillon::ViewRef {
    const auto& colors = project::TovikEditorTheme::of(inner).colors;
    const editor_ui::EditorLocalizations* texts = editor_ui::EditorLocalizations::maybeOf(inner);
    quillon::Element* at = &inner;
    auto accept = [at, path] { quillon::Navigator::pop(*at, path->text()); };
    auto field = std::make_shared<quillon::TextField>();
    field->controller = path;
    field->autofocus = true;
    quillon::TextStyle style;
    style.fontSize = 12;
    style.fontFamily = "monospace";
    style.color = quillon::Color(colors.textPrimary);
    field->style = style;
    auto cancel = std::make_shared<editor_ui::TovikButton>(
        texts ? texts->cancel() : "Cancel", [at] { quillon::Navigator::pop(*at); },
        editor_ui::TovikButtonVariant::ghost);
    auto ok = std::make_shared<editor_ui::TovikButton>(texts ? texts->ok() : "OK", accept,
                                                       editor_ui::TovikButtonVariant::primary);
    quillon::FlexConfig buttons;
    buttons.mainAxisAlignment = quillon::MainAxisAlignment::end;
    buttons.spacing = 8;
    quillon::FlexConfig column;
    column.mainAxisSize = quillon::MainAxisSize::min;
    column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    column.spacing = 12;
    auto card = studio_style::box(
        quillon::makeView<quillon::Column>(
            quillon::ViewList{studio_style::label(title, 14, colors.textPrimary, true),
                              std::make_shared<editor_ui::SubmitOnEnter>(accept, field),
                              quillon::makeView<quillon::Row>(quillon::ViewList{cancel, ok}, buttons)},
            column),
        {.fill = colors.backgroundSurface, .outline = colors.border, .radius = 12});
    card->padding = quillon::EdgeInsets::all(18);
    card->width = 460;
    return quillon::makeView<quillon::Center>(card);
  };
  base::Future<std::any> shown = quillon::showDialog(context, std::move(builder));
  const std::any result = co_await shown;
  co_return filePathDialogAnswer(result);
}

}  // namespace tovik::editor
