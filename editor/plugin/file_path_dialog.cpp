/*
 * Shows a modal path field and waits for its answer as a coroutine. The text controller, the
 * refusal message and the focus node are created once outside the route's builder and shared with
 * it, so they outlast any single build of the dialog. OK and Enter run the same accept step, which
 * either shows a refusal or pops the raw text; the popped result is trimmed only after the wait,
 * in filePathDialogAnswer().
 */
#include "editor/plugin/file_path_dialog.h"

#include <any>
#include <memory>

#include "base/files/file_system.h"
#include "editor/builders/studio_shell_style.h"
#include "editor_ui/controls/submit_on_enter.h"
#include "editor_ui/controls/tovik_button.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/focus/focus_node.h"
#include "quillon/material/text_field.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/views/binding.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/value_listenable_builder.h"

namespace tovik::editor {
namespace {

// When saving, "/home/me" with "a.png" gives "/home/me/a.png", and a start of "/" gets no second
// slash. An empty start gives just "a.png", not a path at the root. A folder request ignores the
// suggested name.
std::string filePathDialogStart(const FileChooserRequest& request) {
  std::string start = request.startFolder.value_or("");
  if (request.kind == FileChooserRequest::Kind::folder || request.suggestedName.empty()) return start;
  if (!start.empty() && start.back() != '/') start += '/';
  return start + request.suggestedName;
}

// Strips spaces and tabs at both ends and keeps those inside. For two spaces, "/tmp/x" and a tab,
// first is 2 and last is 7, so 7 - 2 + 1 = 6 characters remain. Text of nothing but spaces and
// tabs gives none, never an empty path.
std::optional<std::string> filePathDialogTrimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The pointer form of any_cast gives null for an empty result or one of another type instead of
// throwing, so a dialog closed without text counts as no answer.
std::optional<std::string> filePathDialogAnswer(const std::any& result) {
  const auto* text = std::any_cast<std::string>(&result);
  return text ? filePathDialogTrimmed(*text) : std::nullopt;
}

// A folder dialog keeps itself open for a path that names a file: opening a file as a project
// folder would show an empty studio with no word on why.
bool filePathDialogNamesNonFolder(const FileChooserRequest& request, const std::string& typed) {
  if (request.kind != FileChooserRequest::Kind::folder) return false;
  const std::optional<std::string> path = filePathDialogTrimmed(typed);
  // Only an existing path that is not a folder is refused. A path that does not exist yet passes,
  // and so does blank text, which then ends as none.
  return path && base::pathExists(*path) && !base::isDirectory(*path);
}

}  // namespace

base::Future<std::optional<std::string>> showFilePathDialog(quillon::BuildContext& context,
                                                            const FileChooserRequest& request) {
  auto path = std::make_shared<quillon::TextEditingController>(filePathDialogStart(request));
  const std::string title = request.title;
  // An empty string means no refusal. accept writes to it, and the line under the field listens.
  auto refusal = std::make_shared<quillon::ValueNotifier<std::string>>(std::string());
  // Named before the await: a temporary in the awaited call is destroyed twice by this compiler.
  auto focus = std::make_shared<quillon::FocusNode>();
  // The captures are copies, the request included, so the builder does not depend on the caller's
  // reference when it runs later.
  quillon::DialogRoute::Builder builder = [path, title, refusal, request,
                                           focus](quillon::BuildContext& inner) -> quillon::ViewRef {
    const auto& colors = project::TovikEditorTheme::of(inner).colors;
    const editor_ui::EditorLocalizations* texts = editor_ui::EditorLocalizations::maybeOf(inner);
    quillon::Element* at = &inner;
    const std::string notAFolder = texts ? texts->notAFolder() : "not a folder";
    // Shared by Enter and the OK button, so neither can skip the folder check. On a refusal it
    // returns before the pop, which keeps the dialog open with the typed text.
    auto accept = [at, path, refusal, request, notAFolder] {
      if (filePathDialogNamesNonFolder(request, path->text())) {
        refusal->setValue(notAFolder);
        return;
      }
      quillon::Navigator::pop(*at, path->text());
    };
    // Copied out of the theme because the closure below runs on later changes, when the local
    // colors reference is out of scope.
    const std::uint32_t errorColor = colors.error;
    auto refusalLine = quillon::makeView<quillon::ValueListenableBuilder<std::string>>(
        refusal, [errorColor](quillon::BuildContext&, const std::string& text) -> quillon::ViewRef {
          // Without a message the column still needs a child here, so a box of no height stands
          // in.
          if (text.empty()) return quillon::makeView<quillon::SizedBox>(std::nullopt, 0.0);
          return studio_style::label(text, 12, errorColor);
        });
    auto field = std::make_shared<quillon::TextField>();
    field->controller = path;
    field->focusNode = focus;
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
                              std::make_shared<editor_ui::SubmitOnEnter>(accept, field), refusalLine,
                              quillon::makeView<quillon::Row>(quillon::ViewList{cancel, ok}, buttons)},
            column),
        {.fill = colors.backgroundSurface, .outline = colors.border, .radius = 12});
    card->padding = quillon::EdgeInsets::all(18);
    card->width = 460;
    return quillon::makeView<quillon::Center>(card);
  };
  // The future is kept and awaited further down. Awaiting it here would hold back the focus
  // request until the dialog had already closed.
  base::Future<std::any> shown = quillon::showDialog(context, std::move(builder));
  // Autofocus yields to a field that already has the keys (the code editor, say); the dialog is
  // modal and takes them once it is built.
  if (auto* binding = quillon::WidgetsQuillonBinding::instance()) {
    // A weak pointer, so the waiting callback does not keep the focus node alive; if the node is
    // gone by then, the request is skipped.
    std::weak_ptr<quillon::FocusNode> weak = focus;
    binding->scheduler().addPostFrameCallback([weak](quillon::FrameDuration) {
      if (auto node = weak.lock()) node->requestFocus();
    });
  }
  const std::any result = co_await shown;
  co_return filePathDialogAnswer(result);
}

}  // namespace tovik::editor
