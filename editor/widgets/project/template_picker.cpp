/*
 * Shows the built-in templates in a modal dialog and makes a project from the one chosen. The
 * state starts listing as soon as it is created, then moves between loading, idle and busy; a tap
 * instantiates the template and passes its plan to the project commands. Success closes the dialog
 * with true, while a failure shows its text and lets the user choose again. Both waits carry a
 * lifetime token, so that a result arriving after the dialog has gone touches nothing in it.
 */
#include "editor/widgets/project/template_picker.h"

#include <any>
#include <optional>
#include <vector>

#include "base/async/exception_text.h"
#include "base/async/lifetime.h"
#include "editor/builders/studio_shell_style.h"
#include "editor/services/editor_locale.h"
#include "editor/services/project_template_repository.h"
#include "editor_ui/controls/tovik_icon_button.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/foundation/key.h"
#include "quillon/material/dialog.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stateful_view.h"

namespace tovik::editor {
// Named: the unity build joins this file's helpers with other dialogs'.
namespace template_picker_parts {

namespace style = studio_style;


// Holds its own copies of the commands and the folder, but only borrows the repository, which must
// live as long as the dialog and any creation started from it.
class TemplatePicker : public quillon::StatefulView {
 public:
  TemplatePicker(ProjectCommands commands, std::string folder, ProjectTemplateRepository* repository)
      : StatefulView(quillon::makeValueKey(std::string("templatePicker"))),
        commands(std::move(commands)),
        folder(std::move(folder)),
        repository(repository) {}
  ProjectCommands commands;
  std::string folder;
  ProjectTemplateRepository* repository;
  std::unique_ptr<quillon::State> createState() const override;
};

class TemplatePickerState : public quillon::StateOf<TemplatePicker> {
 public:
  // The token is handed over at the start so that load can check it after its wait, when this may
  // no longer exist.
  void initState() override { (void)load(view().repository->list(), alive_.token()); }
  void dispose() override { alive_.end(); }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    const std::shared_ptr<const editor_ui::EditorLocalizations> texts = editor_ui::editorLocalizationsOrEnglish(context);
    // Closing is disabled while a project is being made, as the creation cannot be called off from
    // here. Otherwise it pops false, which showTemplatePicker reports as no project made.
    auto close = std::make_shared<editor_ui::TovikIconButton>(
        "✕", busy_ ? std::function<void()>() : [this] { quillon::Navigator::pop(this->context(), false); },
        quillon::makeValueKey(std::string("templatePicker.close")));
    quillon::FlexConfig column;
    column.mainAxisSize = quillon::MainAxisSize::min;
    column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    column.spacing = 12;
    quillon::FlexConfig row;
    row.crossAxisAlignment = quillon::CrossAxisAlignment::center;
    quillon::ViewList parts{quillon::makeView<quillon::Row>(
                                quillon::ViewList{quillon::makeView<quillon::Expanded>(style::label(
                                                      texts->templatesFromTemplateTitle(),
                                                      16, colors.textPrimary, true)),
                                                  close},
                                row),
                            style::label(view().folder, 11, colors.textMuted)};
    // No value means the list is still loading and leaves a blank gap; an empty list, which a
    // failed load also gives, shows the text instead. Telling the two apart is why templates_ is
    // optional.
    if (!templates_)
      parts.push_back(quillon::makeView<quillon::SizedBox>(0.0, 48.0));
    else if (templates_->empty())
      parts.push_back(
          style::paragraph(texts->templatesNoneFound(),
                           13, colors.textSecondary));
    else
      parts.push_back(quillon::makeView<quillon::Flexible>(quillon::makeView<quillon::SingleChildScrollView>(
          quillon::makeView<quillon::Column>(entries(colors), column))));
    // The error stands under the list, not in its place, so another template can be tried at once.
    if (error_) parts.push_back(style::paragraph(*error_, 12, colors.error));
    // The height is capped, so a long list scrolls inside its flexible share instead of growing
    // the dialog.
    auto body = quillon::makeView<quillon::ConstrainedBox>(
        quillon::BoxConstraints{0, 520, 0, 560},
        quillon::makeView<quillon::Padding>(quillon::EdgeInsets::all(20),
                                            quillon::makeView<quillon::Column>(parts, column)));
    auto dialog = std::make_shared<quillon::Dialog>(body);
    dialog->style.backgroundColor = quillon::Color(colors.backgroundElevated);
    return dialog;
  }

 private:
  // Reads templates_ without a test, so it may be called only once the list has loaded; build
  // calls it in its last branch.
  quillon::ViewList entries(const project::TovikColors& colors) {
    quillon::ViewList rows;
    for (const project::ProjectTemplate& each : *templates_) {
      quillon::FlexConfig texts;
      texts.mainAxisSize = quillon::MainAxisSize::min;
      texts.crossAxisAlignment = quillon::CrossAxisAlignment::start;
      texts.spacing = 4;
      quillon::ViewList lines{
          style::label(each.name, 14, busy_ ? colors.textMuted : colors.textPrimary, true)};
      if (!each.description.empty()) {
        auto description = std::make_shared<quillon::Text>(each.description, quillon::TextStyle{});
        description->style.fontSize = 12;
        description->style.color = style::color(colors.textMuted);
        description->maxLines = 2;
        description->overflow = quillon::TextOverflow::ellipsis;
        lines.push_back(description);
      }
      auto face = style::box(quillon::makeView<quillon::Column>(std::move(lines), texts),
                             {.fill = colors.backgroundSurface, .outline = colors.borderSoft, .radius = 8});
      face->padding = quillon::EdgeInsets::all(12);
      auto tap = std::make_shared<quillon::GestureDetector>(
          face, quillon::makeValueKey("templatePicker." + each.id));
      tap->behavior = quillon::HitTestBehavior::opaque;
      // While busy the rows have no handler and their names are muted, which keeps it to one
      // creation at a time. The id is copied into the handler because the handler outlives the
      // loop.
      if (!busy_) tap->onTap = [this, id = each.id] { (void)use(id, alive_.token()); };
      rows.push_back(tap);
    }
    return rows;
  }

  // Awaits the listing and stores it, as an empty list if it throws.
  base::Future<void> load(base::Future<std::vector<project::ProjectTemplate>> listing,
                          base::LifetimeToken alive) {
    std::vector<project::ProjectTemplate> listed;
    try {
      listed = co_await listing;
    } catch (...) {
      // A failing list shows as an empty one.
    }
    // The token goes first: mounted() reads this object, which may be gone once the lifetime has
    // ended.
    if (alive.ended() || !mounted()) co_return;
    // The callback takes the local list by reference, so this relies on setState running it before
    // it returns.
    setState([this, &listed] { templates_ = std::move(listed); });
  }

  // Makes the project in two steps: the repository turns the template into a plan, then the
  // commands write the plan to the folder. Each step may throw, and the first failure skips the
  // rest.
  base::Future<void> use(std::string id, base::LifetimeToken alive) {
    // Set before the first wait, so the rebuilt dialog already has its rows and close button
    // disabled while the work runs.
    setState([this] {
      busy_ = true;
      error_.reset();
    });
    // Copies: the creation goes on if the picker closes meanwhile.
    const ProjectCommands commands = view().commands;
    const std::string folder = view().folder;
    ProjectTemplateRepository* repository = view().repository;
    std::optional<std::string> failure;
    try {
      // The project is named after the folder: for "/work/shop" the template is instantiated as
      // "shop".
      base::Future<project::TemplateInstance> instantiated =
          repository->instantiate(id, templateProjectName(folder));
      const project::TemplateInstance instance = co_await instantiated;
      base::Future<project::ProjectManifest> created =
          commands.createProject(instance.plan, folder, editorLocale());
      (void)co_await created;
    } catch (const ProjectCommandException& refused) {
      // A refusal by the commands carries its own wording, shown as it is; anything else is turned
      // into text by exceptionText.
      failure = refused.what();
    } catch (...) {
      failure = base::exceptionText(std::current_exception());
    }
    // If the picker has gone, success and failure alike are dropped here, though the project may
    // well have been written.
    if (alive.ended() || !mounted()) co_return;
    if (!failure) {
      // busy_ stays set on success, so nothing can be tapped while the dialog goes away.
      quillon::Navigator::pop(context(), true);
      co_return;
    }
    setState([this, &failure] {
      error_ = failure;
      busy_ = false;
    });
  }

  base::Lifetime alive_;
  // None until load has finished; set once and not changed after that.
  std::optional<std::vector<project::ProjectTemplate>> templates_;
  bool busy_ = false;
  // Text of the last failed creation, cleared when the next one starts.
  std::optional<std::string> error_;
};

std::unique_ptr<quillon::State> TemplatePicker::createState() const {
  return std::make_unique<TemplatePickerState>();
}

}  // namespace template_picker_parts

// Walks the segments between slashes and remembers the latest that is not empty, so doubled and
// trailing slashes do no harm. "/work/shop/" yields "", "work", "shop", "" and returns "shop"; ""
// and "/" return "app".
std::string templateProjectName(const std::string& folder) {
  std::string last;
  std::size_t start = 0;
  // The start may equal the size after a trailing slash; substr then gives an empty segment and
  // the loop ends at the break.
  while (start <= folder.size()) {
    const std::size_t end = folder.find('/', start);
    const std::string segment =
        folder.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!segment.empty()) last = segment;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return last.empty() ? "app" : last;
}

// The dialog builder gets copies of the commands and folder, as it may run after this call has
// returned; the repository goes in as a pointer, so it is not copied.
base::Future<bool> showTemplatePicker(const quillon::Element& context, ProjectCommands commands,
                                      std::string folder, ProjectTemplateRepository& repository) {
  ProjectTemplateRepository* held = &repository;
  return quillon::showDialog(context,
                             [commands, folder, held](quillon::BuildContext&) {
                               return quillon::makeView<template_picker_parts::TemplatePicker>(commands,
                                                                                               folder, held);
                             })
      .then([](const std::any& result) {
        // A dismissal brings no bool, the cast gives null and the answer is false.
        const bool* made = std::any_cast<bool>(&result);
        return made && *made;
      });
}

}  // namespace tovik::editor
