/*
 * Builds the file tree's popup menu and its name, conflict and delete dialogs and turns their
 * outcome into futures. Each show method takes the current context, opens a dialog route on it and
 * returns at once; a button or menu row later pops the route with a value, which arrives as a
 * std::any and is converted in a then step. A route closed without a value therefore ends as none
 * or false, and so does a call made while there is no context. The name and conflict dialogs share
 * one stateful view, switched by a flag.
 */
#include "editor/widgets/file_tree/file_tree_modal_dialogs.h"

#include <any>

#include "editor/widgets/file_tree/file_tree_row_view.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/material/dialog.h"
#include "quillon/material/input_decorator.h"
#include "quillon/material/popup_menu.h"
#include "quillon/material/text_button.h"
#include "quillon/material/text_field.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/services/clipboard.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/stateful_view.h"
#include "quillon/views/text_views.h"

namespace tovik::editor {
namespace {

// Falls back to the dark palette when no editor theme is found from the context, so the dialogs
// can be built without one.
project::TovikColors fileTreeDialogColors(quillon::BuildContext& context) {
  const auto* theme = project::TovikEditorTheme::maybeOf(context);
  return theme ? theme->colors : project::TovikColors::dark;
}

// The pointer form of any_cast gives null instead of throwing, both for an empty result and for
// another type. Whatever pops a menu or name dialog must therefore pass a std::string: a popped
// string literal would hold a character pointer and read as a dismissal.
std::optional<std::string> fileTreeTextResult(const std::any& result) {
  const auto* text = std::any_cast<std::string>(&result);
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

// Without a color the label's style leaves its color unset; the delete button passes the error
// color to stand out.
quillon::ViewRef fileTreeDialogButton(const std::string& label, std::optional<quillon::Color> color,
                                      std::function<void()> onPressed) {
  quillon::TextStyle style;
  style.color = color;
  auto button = std::make_shared<quillon::TextButton>(quillon::makeView<quillon::Text>(label, style));
  button->onPressed = std::move(onPressed);
  return button;
}

// Called on every build of the name dialog, so the field itself is new each time. The typed text
// survives because it lives in the controller, which the caller keeps.
std::shared_ptr<quillon::TextField> fileTreeNameField(const project::TovikColors& colors,
                                                      std::shared_ptr<quillon::TextEditingController> controller,
                                                      std::optional<std::string> error) {
  auto field = std::make_shared<quillon::TextField>();
  field->controller = std::move(controller);
  field->autofocus = true;
  quillon::InputDecoration decoration;
  decoration.filled = true;
  decoration.fillColor = quillon::Color(colors.backgroundSurface);
  // One outline serves the plain, enabled and focused states, so the border looks the same with
  // and without focus.
  const auto outline = quillon::InputBorder::outline(quillon::BorderSide{quillon::Color(colors.borderFocus)},
                                                     quillon::BorderRadius::circular(4));
  decoration.border = outline;
  decoration.enabledBorder = outline;
  decoration.focusedBorder = outline;
  decoration.errorText = std::move(error);
  field->decoration = decoration;
  return field;
}

quillon::ViewRef fileTreeDialogTitle(const std::string& text, const project::TovikColors& colors) {
  quillon::TextStyle style;
  style.fontSize = 14;
  style.color = quillon::Color(colors.textSecondary);
  return quillon::makeView<quillon::Text>(text, style);
}

// The name dialog: a focused field, its error under it, Cancel and OK (Enter submits too).
class FileNameDialogView : public quillon::StatefulView {
 public:
  // The texts are copied in when the dialog opens, so its language stays the same until it closes.
  // In conflict mode the title is unused, and initialValue is the taken name.
  FileNameDialogView(std::string title, std::string initialValue, FileTreeTexts texts, bool conflict)
      : title(std::move(title)), initialValue(std::move(initialValue)), texts(texts), conflict(conflict) {}
  std::string title;
  std::string initialValue;
  FileTreeTexts texts;
  // The conflict dialog: Replace answers the given name, Rename the field's text.
  bool conflict;
  std::unique_ptr<quillon::State> createState() const override;
};

// Holds what must outlast a rebuild: the controller with the typed text and the last error.
class FileNameDialogState : public quillon::StateOf<FileNameDialogView> {
 public:
  void initState() override {
    controller_ = std::make_shared<quillon::TextEditingController>(view().initialValue);
    // The conflict dialog keeps the selection the controller starts with. The name dialog
    // preselects the part before the extension, so typing replaces it: "notes.txt" gives 0 to 5,
    // while ".gitignore" is selected whole because its dot comes first.
    if (view().conflict) return;
    if (auto range = fileNameInitialSelection(view().initialValue))
      controller_->setSelection(quillon::TextSelection{int(range->first), int(range->second)});
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const project::TovikColors colors = fileTreeDialogColors(context);
    const FileTreeTexts& t = view().texts;
    auto field = fileTreeNameField(colors, controller_, error_);
    // The submitted text is ignored because submit_ reads the controller, which lets Enter and the
    // button share one path.
    field->onSubmitted = [this](const std::string&) { submit_(); };
    auto dialog = std::make_shared<quillon::AlertDialog>();
    dialog->style.backgroundColor = quillon::Color(colors.backgroundElevated);
    // The button callbacks run after build has returned, so they hold the dialog's element by
    // pointer, and pop through it.
    const quillon::Element* self = &context;
    if (view().conflict) {
      dialog->title = fileTreeDialogTitle(t.fileExistsTitle(), colors);
      // The minimal main size keeps the column as tall as its message, gap and field, and
      // stretching gives the field the full width.
      dialog->content = quillon::makeView<quillon::Column>(
          quillon::ViewList{quillon::makeView<quillon::Text>(t.fileExists(view().initialValue)),
                            quillon::makeView<quillon::SizedBox>(0.0, 12.0), field},
          quillon::FlexConfig{.mainAxisSize = quillon::MainAxisSize::min,
                              .crossAxisAlignment = quillon::CrossAxisAlignment::stretch});
      // Replace answers with this copy, whatever has been typed into the field since. Both answers
      // are plain strings, so the caller recognises a replacement by comparing the answer with the
      // name it passed in.
      const std::string name = view().initialValue;
      dialog->actions = {
          fileTreeDialogButton(t.cancel(), std::nullopt, [self] { quillon::Navigator::pop(*self); }),
          fileTreeDialogButton(t.replace(), std::nullopt, [self, name] { quillon::Navigator::pop(*self, name); }),
          fileTreeDialogButton(t.rename(), std::nullopt, [this] { submit_(); })};
    } else {
      dialog->title = fileTreeDialogTitle(view().title, colors);
      dialog->content = field;
      dialog->actions = {fileTreeDialogButton(t.cancel(), std::nullopt, [self] { quillon::Navigator::pop(*self); }),
                         fileTreeDialogButton(t.ok(), std::nullopt, [this] { submit_(); })};
    }
    return dialog;
  }

 private:
  // Closes the dialog only with a name that passed the checks for its mode. Otherwise the dialog
  // stays open and is rebuilt with the new error; a result with neither name nor error clears the
  // previous message.
  void submit_() {
    const FileNameSubmission result = view().conflict ? submitConflictName(controller_->text(), view().texts)
                                                      : submitFileName(controller_->text(), view().texts);
    if (result.name) {
      quillon::Navigator::pop(context(), *result.name);
      return;
    }
    setState([this, result] { error_ = result.error; });
  }

  // Created once in initState and handed to each new field, so showing an error does not lose the
  // input.
  std::shared_ptr<quillon::TextEditingController> controller_;
  std::optional<std::string> error_;
};

// Defined down here because the state class must be complete before it can be created.
std::unique_ptr<quillon::State> FileNameDialogView::createState() const {
  return std::make_unique<FileNameDialogState>();
}

// Lays the items out as rows of a panel placed at the given position. A tapped row pops its id,
// which becomes the answer of showMenu.
quillon::ViewRef fileTreeMenuPanel(quillon::BuildContext& context, quillon::Offset position,
                                   const std::vector<FileTreeMenuItem>& items) {
  const project::TovikColors colors = fileTreeDialogColors(context);
  const quillon::Element* self = &context;
  quillon::ViewList rows;
  for (const FileTreeMenuItem& item : items) {
    // An empty id marks a divider, so a real item needs an id or it would turn into a line that
    // cannot be chosen.
    if (item.isDivider()) {
      rows.push_back(quillon::makeView<quillon::Padding>(
          quillon::EdgeInsets::symmetric(0, 4),
          quillon::makeView<quillon::SizedBox>(std::nullopt, 1.0,
                                               quillon::makeView<quillon::ColoredBox>(quillon::Color(colors.borderSoft)))));
      continue;
    }
    quillon::TextStyle style;
    style.fontSize = 12;
    style.color = quillon::Color(item.enabled ? colors.textPrimary : colors.textFaint);
    auto label = quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(12, 6),
                                                     quillon::makeView<quillon::Text>(item.label, style));
    auto tap = std::make_shared<quillon::GestureDetector>(label);
    // Opaque hit testing lets the whole row take the tap, including the space around the label.
    tap->behavior = quillon::HitTestBehavior::opaque;
    // A disabled row gets no handler, so tapping it leaves the menu open. The id is copied into
    // the callback, which outlives this loop.
    if (item.enabled) tap->onTap = [self, id = item.id] { quillon::Navigator::pop(*self, id); };
    rows.push_back(tap);
  }
  auto panel = std::make_shared<quillon::PopupMenuPanel>(rows);
  panel->color = quillon::Color(colors.backgroundElevated);
  quillon::StackParentData at;
  // The global position is used unchanged as an offset in the stack, which fits as long as the
  // stack starts at the window's origin.
  at.left = position.dx;
  at.top = position.dy;
  return quillon::makeView<quillon::Stack>(quillon::ViewList{std::make_shared<quillon::Positioned>(at, panel)});
}

}  // namespace

FileTreeTexts FileTreeModalDialogs::texts() const {
  const quillon::Element* context = context_();
  // Without a context the language lookup is skipped and the flag is false. The cast is there
  // because the lookup takes a non-const element, while context_() hands out a const one.
  return FileTreeTexts{context && fileTreeTextsAreRussian(const_cast<quillon::Element&>(*context))};
}

base::Future<std::optional<std::string>> FileTreeModalDialogs::showMenu(quillon::Offset globalPosition,
                                                                        std::vector<FileTreeMenuItem> items) {
  const quillon::Element* context = context_();
  if (!context) return base::makeReadyFuture(std::optional<std::string>());
  quillon::DialogOptions options;
  // A fully transparent barrier keeps the studio behind the menu from being dimmed.
  options.barrierColor = quillon::Color(0x00000000);
  return quillon::showDialog(
             *context,
             [globalPosition, items](quillon::BuildContext& dialogContext) {
               return fileTreeMenuPanel(dialogContext, globalPosition, items);
             },
             options)
      .then(fileTreeTextResult);
}

base::Future<std::optional<std::string>> FileTreeModalDialogs::showFileNameDialog(std::string title,
                                                                                  std::string initialValue) {
  const quillon::Element* context = context_();
  if (!context) return base::makeReadyFuture(std::optional<std::string>());
  // The view is made once, outside the builder, so running the builder again returns the same view
  // with the same title and initial value.
  auto dialog = std::make_shared<FileNameDialogView>(std::move(title), std::move(initialValue), texts(), false);
  return quillon::showDialog(*context, [dialog](quillon::BuildContext&) -> quillon::ViewRef { return dialog; })
      .then(fileTreeTextResult);
}

base::Future<std::optional<std::string>> FileTreeModalDialogs::showConflictDialog(std::string name) {
  const quillon::Element* context = context_();
  if (!context) return base::makeReadyFuture(std::optional<std::string>());
  // The title stays empty because conflict mode takes its heading from the texts. The name serves
  // three times: in the message, as the field's first text and as the answer of Replace.
  auto dialog = std::make_shared<FileNameDialogView>(std::string(), std::move(name), texts(), true);
  return quillon::showDialog(*context, [dialog](quillon::BuildContext&) -> quillon::ViewRef { return dialog; })
      .then(fileTreeTextResult);
}

base::Future<bool> FileTreeModalDialogs::showDeleteConfirmDialog(bool isFolder, std::string name) {
  const quillon::Element* context = context_();
  if (!context) return base::makeReadyFuture(false);
  // Read before the dialog opens and copied into the builder, so it does not depend on this object
  // afterwards.
  const FileTreeTexts t = texts();
  return quillon::showDialog(*context,
                             [t, isFolder, name](quillon::BuildContext& dialogContext) -> quillon::ViewRef {
                               const project::TovikColors colors = fileTreeDialogColors(dialogContext);
                               const quillon::Element* self = &dialogContext;
                               auto dialog = std::make_shared<quillon::AlertDialog>();
                               dialog->style.backgroundColor = quillon::Color(colors.backgroundElevated);
                               dialog->title = quillon::makeView<quillon::Text>(
                                   isFolder ? t.deleteFolderTitle() : t.deleteFileTitle());
                               quillon::TextStyle message;
                               message.fontSize = 12;
                               message.color = quillon::Color(colors.textMuted);
                               dialog->content =
                                   quillon::makeView<quillon::Text>(t.deleteQuestion(isFolder, name), message);
                               dialog->actions = {
                                   fileTreeDialogButton(t.cancel(), std::nullopt,
                                                        [self] { quillon::Navigator::pop(*self, false); }),
                                   fileTreeDialogButton(t.deleteItem(), quillon::Color(colors.error),
                                                        [self] { quillon::Navigator::pop(*self, true); })};
                               return dialog;
                             })
      .then([](const std::any& result) {
        // Deletion needs an explicit true. Cancel pops false, and a dialog closed without a value
        // leaves an empty result, for which the cast gives null; both end as false.
        const bool* confirmed = std::any_cast<bool>(&result);
        return confirmed != nullptr && *confirmed;
      });
}

// Unlike the dialogs this needs no context, so it has no check for one.
void FileTreeModalDialogs::copyToClipboard(const std::string& text) { quillon::Clipboard::setData(text); }

}  // namespace tovik::editor
