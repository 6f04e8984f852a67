/*
 * Shows two modal dialogs and hands their outcome back through the navigator. The create dialog is
 * a stateful view: its state owns both text controllers, checks the name and address in submit(),
 * then awaits the workspace controller in create() and closes only when no error is left. The name
 * dialog is stateless and returns its text as the value the route is popped with. Both are built
 * from the same card, field and button row helpers. The workspace controller is held as a raw
 * pointer, so it must outlive the open dialog.
 */
#include "product_ui/workspaces/create_workspace_dialog.h"

#include <any>
#include <memory>

#include "base/async/lifetime.h"
#include "base/text/whitespace.h"
#include "editor/builders/studio_shell_style.h"
#include "editor_ui/controls/submit_on_enter.h"
#include "editor_ui/controls/tovik_button.h"
#include "platform/client/account_model/workspace_controller.h"
#include "product_ui/workspaces/workspace_texts.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/material/text_field.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stateful_view.h"

namespace tovik::product_ui {
namespace {

std::string trimmedText(const std::string& text) { return std::string(base::trim(text)); }

// The controller is shared with the caller, so the typed text survives each rebuild that makes a
// new TextField around it. The label is left unset unless one is passed; in this file the address
// field is the one that has it.
std::shared_ptr<quillon::TextField> field(std::shared_ptr<quillon::TextEditingController> text,
                                          const std::string& hint, bool focused, std::uint32_t color,
                                          std::optional<std::string> label = std::nullopt) {
  auto made = std::make_shared<quillon::TextField>();
  made->controller = std::move(text);
  made->autofocus = focused;
  quillon::InputDecoration decoration;
  decoration.hintText = hint;
  decoration.labelText = std::move(label);
  made->decoration = decoration;
  quillon::TextStyle style;
  style.fontSize = 13;
  style.color = quillon::Color(color);
  made->style = style;
  return made;
}

// The column takes its minimum height and stretches its rows across, so the card grows with its
// content, for example when an error line is added, while its width stays at 420.
quillon::ViewRef card(quillon::BuildContext& context, quillon::ViewList rows) {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  quillon::FlexConfig column;
  column.mainAxisSize = quillon::MainAxisSize::min;
  column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  column.spacing = 12;
  auto box =
      editor::studio_style::box(quillon::makeView<quillon::Column>(std::move(rows), column),
                                {.fill = colors.backgroundSurface, .outline = colors.border, .radius = 12});
  box->padding = quillon::EdgeInsets::all(18);
  box->width = 420;
  return quillon::makeView<quillon::Center>(box);
}

quillon::ViewRef buttons(quillon::ViewList list) {
  quillon::FlexConfig row;
  row.mainAxisAlignment = quillon::MainAxisAlignment::end;
  row.spacing = 8;
  return quillon::makeView<quillon::Row>(std::move(list), row);
}

class CreateWorkspaceView : public quillon::StatefulView {
 public:
  CreateWorkspaceView(platform::WorkspaceController* controller,
                      std::shared_ptr<const editor_ui::EditorLocalizations> texts)
      : controller(controller), texts(std::move(texts)) {}
  // Not owned. The state reaches it through view() in listeners and after waits.
  platform::WorkspaceController* controller;
  std::shared_ptr<const editor_ui::EditorLocalizations> texts;
  std::unique_ptr<quillon::State> createState() const override;
};

class CreateWorkspaceState : public quillon::StateOf<CreateWorkspaceView> {
 public:
  // Two listeners work as a pair: the first writes a derived address when the name changes, the
  // second tells such a write from typing by the user.
  void initState() override {
    // The address follows the name until the user first edits the address.
    following_ = name_->addListener([this] {
      // Nothing sets this flag back, so one edit by the user stops the following for as long as
      // the dialog is open, even if the address is then cleared.
      if (addressEdited_) return;
      const std::string slug = view().controller->slugFor(trimmedText(name_->text()));
      // Skips a needless write when the name change leaves the derived address as it is.
      if (slug == address_->text()) return;
      // The flag must surround setText, because the address listener runs for this write too and
      // would otherwise take it for an edit by the user and end the following after the first
      // letter.
      writingAddress_ = true;
      address_->setText(slug);
      writingAddress_ = false;
    });
    watchingAddress_ = address_->addListener([this] {
      // A notification that leaves the text unchanged does not count as an edit, which is why the
      // last text is remembered. Both start empty, so the first comparison is sound as well.
      if (!writingAddress_ && address_->text() != lastAddress_) addressEdited_ = true;
      lastAddress_ = address_->text();
    });
  }

  void dispose() override {
    // The callbacks capture this, so they are released before the state goes away.
    following_.reset();
    watchingAddress_.reset();
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    const std::shared_ptr<const editor_ui::EditorLocalizations> texts = view().texts;
    quillon::Element* at = &context;
    quillon::ViewList rows = {
        editor::studio_style::label(texts->workspacesCreateWorkspace(), 14, colors.textPrimary, true),
        std::make_shared<editor_ui::SubmitOnEnter>(
            [this] { submit(); }, field(name_, texts->workspacesWorkspaceName(), true, colors.textPrimary)),
        field(address_, "my-space", false, colors.textPrimary, texts->workspacesAddress())};
    if (error_) rows.push_back(editor::studio_style::label(*error_, 12, colors.error));
    // Both callbacks stay empty while a request runs, so the buttons have nothing to call. The
    // Enter handler is still attached then, and submit() turns it away with its own check of
    // submitting_.
    std::function<void()> cancel, create;
    if (!submitting_) {
      cancel = [at] { quillon::Navigator::pop(*at); };
      create = [this] { submit(); };
    }
    rows.push_back(buttons({std::make_shared<editor_ui::TovikButton>(texts->cancel(), cancel,
                                                                     editor_ui::TovikButtonVariant::ghost),
                            std::make_shared<editor_ui::TovikButton>(
                                texts->projectsCreate(), create, editor_ui::TovikButtonVariant::primary)}));
    return card(context, std::move(rows));
  }

 private:
  // Checks run from cheap to costly: a running request, a blank name, then the address rules. A
  // blank name stops silently, while an address problem is shown in the error line; neither sets
  // submitting_, so the form stays usable.
  void submit() {
    if (submitting_) return;
    const std::string name = trimmedText(name_->text());
    const std::string address = trimmedText(address_->text());
    if (name.empty()) return;
    if (const auto issue = view().controller->slugIssueFor(address)) {
      setState([&] { error_ = workspaceSlugIssueText(*view().texts, *issue); });
      return;
    }
    // Set before create() starts, so that a second press during the wait finds submitting_ true.
    // The old error line goes away in the same rebuild.
    setState([this] {
      submitting_ = true;
      error_.reset();
    });
    (void)create(name, address, alive_.token());
  }

  // Name and address are taken by value because submit() returns while this coroutine is still
  // waiting, and its local strings are gone by then.
  base::Future<void> create(std::string name, std::string address, base::LifetimeToken alive) {
    co_await view().controller->create(name, address);
    // The token is tested first, since mounted() reads this object and the dialog may have been
    // closed and destroyed during the wait.
    if (alive.ended() || !mounted()) co_return;
    // The outcome is read from the controller's error after the wait. A refusal keeps the dialog
    // open with the typed text and clears submitting_, so the user can correct it and try again.
    if (const auto& error = view().controller->error()) {
      const std::string text = workspaceErrorText(*view().texts, *error);
      setState([&] {
        submitting_ = false;
        error_ = text;
      });
      co_return;
    }
    quillon::Navigator::pop(context());
  }

  std::shared_ptr<quillon::TextEditingController> name_ = std::make_shared<quillon::TextEditingController>();
  std::shared_ptr<quillon::TextEditingController> address_ =
      std::make_shared<quillon::TextEditingController>();
  quillon::ListenerHandle following_, watchingAddress_;
  bool addressEdited_ = false, writingAddress_ = false, submitting_ = false;
  std::string lastAddress_;
  std::optional<std::string> error_;
  // Declared last and therefore destroyed first, before the members that a waiting create() would
  // use.
  base::Lifetime alive_;
};

std::unique_ptr<quillon::State> CreateWorkspaceView::createState() const {
  return std::make_unique<CreateWorkspaceState>();
}

}  // namespace

base::Future<void> promptCreateWorkspace(quillon::BuildContext& context,
                                         platform::WorkspaceController& controller,
                                         std::shared_ptr<const editor_ui::EditorLocalizations> texts) {
  controller.clearError();
  // The builder can run after this function has first suspended, so it captures a plain pointer
  // and a shared copy of the texts.
  platform::WorkspaceController* held = &controller;
  quillon::DialogRoute::Builder builder = [held, texts](quillon::BuildContext&) -> quillon::ViewRef {
    return quillon::makeView<CreateWorkspaceView>(held, texts);
  };
  base::Future<std::any> shown = quillon::showDialog(context, std::move(builder));
  co_await shown;
}

base::Future<std::optional<std::string>> promptWorkspaceName(
    quillon::BuildContext& context, std::shared_ptr<const editor_ui::EditorLocalizations> texts,
    const std::string& initialName, const std::string& title) {
  // Made outside the builder, so building the dialog again does not reset the text to the initial
  // name.
  auto name = std::make_shared<quillon::TextEditingController>(initialName);
  quillon::DialogRoute::Builder builder = [name, title,
                                           texts](quillon::BuildContext& inner) -> quillon::ViewRef {
    const auto& colors = project::TovikEditorTheme::of(inner).colors;
    quillon::Element* at = &inner;
    // Enter and the primary button share this callback. It closes the dialog even when the text is
    // blank, so the caller can receive an empty string and must check for it.
    auto accept = [at, name] { quillon::Navigator::pop(*at, trimmedText(name->text())); };
    return card(
        inner, {editor::studio_style::label(title, 14, colors.textPrimary, true),
                std::make_shared<editor_ui::SubmitOnEnter>(
                    accept, field(name, texts->workspacesWorkspaceName(), true, colors.textPrimary)),
                buttons({std::make_shared<editor_ui::TovikButton>(
                             texts->cancel(), [at] { quillon::Navigator::pop(*at); },
                             editor_ui::TovikButtonVariant::ghost),
                         std::make_shared<editor_ui::TovikButton>(texts->projectsCreate(), accept,
                                                                  editor_ui::TovikButtonVariant::primary)})});
  };
  base::Future<std::any> shown = quillon::showDialog(context, std::move(builder));
  const std::any result = co_await shown;
  // The pointer form of any_cast gives null instead of throwing when the result holds no string,
  // as after Cancel, which pops without a value. So none means cancelled, while an empty string
  // means accepted but blank.
  const auto* text = std::any_cast<std::string>(&result);
  co_return text ? std::optional<std::string>(*text) : std::nullopt;
}

}  // namespace tovik::product_ui
