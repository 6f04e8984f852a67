/*
 * Runs the dialog that links the open project to a platform project, either an existing one or one
 * created on the spot. After the first frame it lists the organisations, selects the first and
 * lists its projects; tapping a project or creating one ends in the same link step, which closes
 * the dialog with true. A form object holds the name, slug, error and suggestion, while the text
 * controllers mirror it. Requests are coroutines that raise a busy flag, and after each wait they
 * check that the dialog still exists before touching it.
 */
#include "editor/widgets/project/platform_link_dialog.h"

#include <any>
#include <memory>
#include <vector>

#include "base/async/lifetime.h"
#include "editor/builders/studio_shell_style.h"
#include "editor/services/editor_platform_sync_service.h"
#include "editor/services/platform/editor_platform.h"
#include "editor/services/platform_link_form.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "platform/client/api/platform_api_exception.h"
#include "platform/client/api/project_views.h"
#include "platform/client/api/projects_api.h"
#include "platform/client/api/tovik_hosting.h"
#include "platform/client/api/tovik_platform_client.h"
#include "platform/client/api/workspace_apis.h"
#include "platform/client/api/workspace_views.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/foundation/key.h"
#include "quillon/material/circular_progress_indicator.h"
#include "quillon/material/dialog.h"
#include "quillon/material/dropdown_button.h"
#include "quillon/material/filled_button.h"
#include "quillon/material/text_button.h"
#include "quillon/material/text_field.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/binding.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"

namespace tovik::editor {
namespace {

using quillon::makeView;
using quillon::ViewList;
using quillon::ViewRef;
namespace style = studio_style;

// The host of the platform's web console named in the no-organisation hint.
std::string consoleHost() {
  std::string url = EditorPlatform::kDefaultPlatformApiUrl;
  if (const auto scheme = url.find("://"); scheme != std::string::npos) url = url.substr(scheme + 3);
  return url.substr(0, url.find('/'));
}

using Texts = editor_ui::EditorLocalizations;

class PlatformLinkView : public quillon::StatefulView {
 public:
  // The language arrives as a flag, since the state looks up its texts by name and also tells the
  // form which language to use.
  PlatformLinkView(EditorPlatformSyncService& sync, bool russian) : sync(sync), russian(russian) {}
  EditorPlatformSyncService& sync;
  bool russian;
  std::unique_ptr<quillon::State> createState() const override;
};

// The body has three faces: a spinner while busy_, the project list once an organisation is
// selected, and the name and slug fields while creating_. The organisation picker stays above the
// last two.
class PlatformLinkState : public quillon::StateOf<PlatformLinkView> {
 public:
  void initState() override {
    // Texts and form come before the listeners and the first build, which dereferences texts_
    // without a check.
    texts_ = editor_ui::lookupEditorLocalizationsByName(view().russian ? "ru" : "en");
    form_ = PlatformLinkForm(view().russian);
    nameListener_ = name_->addListener([this] { onName(); });
    slugListener_ = slug_->addListener([this] { onSlug(); });
    const base::LifetimeToken alive = alive_.token();
    // The frame callback can run after the dialog has closed, so it asks the token before using
    // the state.
    auto first = [this, alive] {
      if (alive.alive()) (void)loadOrganisations();
    };
    // loadOrganisations calls setState at once, so it waits until the current frame is done. A
    // frame is requested explicitly to give the callback one to follow; without a binding the load
    // starts directly.
    if (auto* binding = quillon::WidgetsQuillonBinding::instance()) {
      binding->scheduler().addPostFrameCallback([first](quillon::FrameDuration) { first(); });
      binding->scheduler().scheduleFrame();
    } else {
      first();
    }
  }
  // Ends the tokens held by suspended requests, which then return without touching this state.
  void dispose() override { alive_.end(); }

  ViewRef build(quillon::BuildContext& context) override {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    const Texts& t = *texts_;
    ViewList body;
    // The spinner replaces the picker, list and fields, so none of them can start a second request
    // during the first. Typed text survives because it lives in the controllers and the form.
    if (busy_) {
      body.push_back(makeView<quillon::Center>(makeView<quillon::CircularProgressIndicator>()));
    } else {
      organisationPart(body, colors, t);
      if (selected_ && !creating_) projectsPart(body, colors, t);
      if (creating_) createPart(body, colors, t);
    }
    if (form_.error()) body.push_back(style::paragraph(*form_.error(), 12, colors.error));
    if (form_.suggestion() && !busy_) {
      auto take = std::make_shared<quillon::TextButton>(
          makeView<quillon::Text>(t.linkSlugTakenUse() + *form_.suggestion()),
          quillon::makeValueKey("linkSuggestion"));
      take->onPressed = [this] {
        form_.takeSuggestion();
        // The form already holds the suggestion, so the listener is silenced while the field
        // catches up; otherwise the write could be taken for typing.
        quiet_ = true;
        slug_->setText(form_.slug());
        quiet_ = false;
        setState();
      };
      body.push_back(take);
    }
    quillon::FlexConfig column;
    column.direction = quillon::Axis::vertical;
    column.mainAxisSize = quillon::MainAxisSize::min;
    column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    column.spacing = 10;
    auto dialog = std::make_shared<quillon::AlertDialog>();
    dialog->title = makeView<quillon::Text>(t.linkDialogTitle());
    dialog->content = makeView<quillon::SizedBox>(
        440.0, std::nullopt, makeView<quillon::SingleChildScrollView>(makeView<quillon::Flex>(column, body)));
    auto cancel = std::make_shared<quillon::TextButton>(makeView<quillon::Text>(t.cancel()),
                                                        quillon::makeValueKey("linkCancel"));
    cancel->onPressed = [this] {
      // Cancel answers false, which the caller can tell from a dialog closed without an answer.
      if (mounted()) quillon::Navigator::pop(this->context(), false);
    };
    dialog->actions = {cancel};
    if (creating_) {
      auto create = std::make_shared<quillon::FilledButton>(
          makeView<quillon::Text>(t.linkCreateAndLink()),
          quillon::makeValueKey("linkCreate"));
      // Without a handler the button does nothing while busy, so a second press cannot create a
      // second project.
      if (!busy_) create->onPressed = [this] { (void)createAndLink(); };
      dialog->actions.push_back(create);
    }
    return dialog;
  }

 private:
  void organisationPart(ViewList& body, const project::TovikColors& colors, const Texts& t) {
    if (organisations_.empty()) {
      body.push_back(style::paragraph(
          t.linkNoOrganizations(consoleHost()),
          13, colors.textMuted));
      return;
    }
    ViewList entries;
    // Stays empty when nothing is selected, and the picker then has its hint to show. The match
    // goes by orgId, not by the displayed name.
    std::optional<int> chosen;
    for (std::size_t i = 0; i < organisations_.size(); ++i) {
      entries.push_back(
          makeView<quillon::Text>(organisations_[i].name + " (" + organisations_[i].slug + ")"));
      if (selected_ && selected_->orgId == organisations_[i].orgId) chosen = static_cast<int>(i);
    }
    auto picker = std::make_shared<quillon::DropdownButton>(std::move(entries),
                                                            quillon::makeValueKey("linkOrganization"));
    picker->selectedIndex = chosen;
    picker->isExpanded = true;
    picker->hint = makeView<quillon::Text>(t.linkOrganization());
    picker->onChanged = [this](int index) {
      if (index < 0 || index >= static_cast<int>(organisations_.size())) return;
      setState([&] {
        selected_ = organisations_[index];
        // Another organisation leaves the create form and returns to the list, which loadProjects
        // then fills for the new selection.
        creating_ = false;
      });
      (void)loadProjects();
    };
    body.push_back(style::label(t.linkOrganization(), 12, colors.textMuted));
    body.push_back(picker);
  }

  void projectsPart(ViewList& body, const project::TovikColors& colors, const Texts& t) {
    body.push_back(style::label(t.linkProjectLabel(), 13, colors.textPrimary, true));
    if (projects_.empty()) {
      body.push_back(
          style::paragraph(t.linkNoProjectsYet(), 12,
                           colors.textMuted));
    } else {
      ViewList rows;
      for (const platform::ProjectView& project : projects_) {
        quillon::FlexConfig lines;
        lines.direction = quillon::Axis::vertical;
        lines.crossAxisAlignment = quillon::CrossAxisAlignment::start;
        // The second line is the project's default domain, or its slug when it has none.
        auto face = makeView<quillon::Padding>(
            quillon::EdgeInsets::symmetric(8, 6),
            makeView<quillon::Flex>(lines, ViewList{style::label(project.name, 13, colors.textPrimary),
                                                    style::label(project.defaultDomain.value_or(project.slug),
                                                                 11, colors.textMuted)}));
        auto tap = std::make_shared<quillon::GestureDetector>(
            face, quillon::makeValueKey("linkProject-" + project.slug));
        // Opaque hit testing makes the blank parts of the row react to taps as well as the text.
        tap->behavior = quillon::HitTestBehavior::opaque;
        // The project is captured by value, so the handler does not depend on projects_, which a
        // later load replaces.
        tap->onTap = [this, project] { (void)link(project); };
        rows.push_back(tap);
      }
      quillon::FlexConfig list;
      list.direction = quillon::Axis::vertical;
      list.mainAxisSize = quillon::MainAxisSize::min;
      list.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
      // The list grows with its rows up to a height of 220 and scrolls inside that, which keeps
      // the create button below it within reach.
      body.push_back(makeView<quillon::ConstrainedBox>(
          quillon::BoxConstraints(0, quillon::kInfinity, 0, 220),
          makeView<quillon::SingleChildScrollView>(makeView<quillon::Flex>(list, rows))));
    }
    auto create = std::make_shared<quillon::TextButton>(
        makeView<quillon::Text>(t.linkCreateNewProject()),
        quillon::makeValueKey("linkNew"));
    create->onPressed = [this] { openCreate(); };
    body.push_back(create);
  }

  void createPart(ViewList& body, const project::TovikColors& colors, const Texts& t) {
    auto name = std::make_shared<quillon::TextField>(quillon::makeValueKey("linkName"));
    // The controllers belong to the state, so the fields keep their text when a rebuild makes new
    // field views.
    name->controller = name_;
    name->decoration = quillon::InputDecoration{};
    name->decoration->labelText = t.linkNameLabel();
    auto slug = std::make_shared<quillon::TextField>(quillon::makeValueKey("linkSlug"));
    slug->controller = slug_;
    slug->decoration = quillon::InputDecoration{};
    slug->decoration->labelText = t.linkSlugLabel();
    slug->decoration->helperText =
        t.linkSlugHelper();
    slug->decoration->errorText = form_.slugFieldError();
    body.push_back(name);
    body.push_back(slug);
    if (const auto note = form_.addressNote()) body.push_back(style::label(*note, 11, colors.textMuted));
  }

  void onName() {
    // Ignores writes made by the dialog itself and notifications that leave the text as the form
    // knows it.
    if (quiet_ || name_->text() == form_.name()) return;
    form_.typeName(name_->text());
    // Typing a name may change the slug in the form, so the result is written back to the fields.
    syncSlugField();
  }
  void onSlug() {
    if (quiet_ || slug_->text() == form_.slug()) return;
    form_.typeSlug(slug_->text());
    // Unlike onName this writes nothing back, so the field keeps what was typed and only the
    // error, note and suggestion are redrawn.
    if (mounted()) setState();
  }
  void syncSlugField() {
    // Setting a controller's text notifies its listener, which would feed the form's own values
    // back as typing. The flag covers both writes, and a field that already matches is not
    // written.
    quiet_ = true;
    if (slug_->text() != form_.slug()) slug_->setText(form_.slug());
    if (name_->text() != form_.name()) name_->setText(form_.name());
    quiet_ = false;
    if (mounted()) setState();
  }

  void openCreate() {
    creating_ = true;
    // The form starts from the name of the open project folder, and syncSlugField then fills both
    // fields and triggers the rebuild that shows them.
    form_.open(view().sync.openProjectFolderName());
    syncSlugField();
  }

  base::Future<void> loadOrganisations() {
    const base::LifetimeToken alive = alive_.token();
    setState([this] {
      busy_ = true;
      form_.setError(std::nullopt);
    });
    // An empty optional means the request failed; an empty vector means it succeeded and there are
    // no organisations.
    std::optional<std::vector<platform::OrganizationView>> listed;
    try {
      base::Future<std::vector<platform::OrganizationView>> asked =
          view().sync.client().organizations().list();
      listed = co_await asked;
    } catch (const platform::PlatformApiException&) {
    }
    // The dialog may have closed during the wait, so this check comes before any use of the state.
    if (alive.ended() || !mounted()) co_return;
    if (!listed) {
      setState([this] {
        form_.setError(
            texts_->linkFailedToLoadOrganizations());
        busy_ = false;
      });
      co_return;
    }
    setState([&] {
      organisations_ = std::move(*listed);
      // The first organisation is preselected, so its projects appear without a choice; an empty
      // list leaves nothing selected and skips the project load.
      selected_ = organisations_.empty() ? std::nullopt : std::optional(organisations_.front());
      busy_ = false;
    });
    if (selected_) {
      base::Future<void> projects = loadProjects();
      co_await projects;
    }
  }

  base::Future<void> loadProjects() {
    // Without an organisation there is nothing to list, and busy_ is left as it was.
    if (!selected_) co_return;
    const base::LifetimeToken alive = alive_.token();
    setState([this] {
      busy_ = true;
      form_.setError(std::nullopt);
    });
    // Tells a failed request from an organisation that has no projects, as in loadOrganisations.
    std::optional<std::vector<platform::ProjectView>> listed;
    try {
      base::Future<std::vector<platform::ProjectView>> asked =
          view().sync.client().projects().listInOrg(selected_->orgId);
      listed = co_await asked;
    } catch (const platform::PlatformApiException&) {
    }
    if (alive.ended() || !mounted()) co_return;
    setState([&] {
      if (listed)
        projects_ = std::move(*listed);
      else
        form_.setError(texts_->linkFailedToLoadProjects());
      busy_ = false;
    });
  }

  base::Future<void> createAndLink() {
    if (!selected_) co_return;
    auto request = form_.request();
    // The form answers with either a string or a request. A string means that nothing may be sent,
    // so the dialog is only redrawn with the form's current state.
    if (std::holds_alternative<std::string>(request)) {
      setState();
      co_return;
    }
    const PlatformLinkForm::Request made = std::get<PlatformLinkForm::Request>(request);
    const base::LifetimeToken alive = alive_.token();
    setState([this] { busy_ = true; });
    std::optional<platform::ProjectView> created;
    // Stays empty unless the platform rejects the request with a code; the form receives it either
    // way.
    std::optional<std::string> code;
    try {
      base::Future<platform::ProjectView> asked =
          view().sync.client().projects().create(selected_->orgId, made.name, made.slug);
      created = co_await asked;
    } catch (const platform::PlatformApiException& problem) {
      code = problem.code;
    }
    if (alive.ended() || !mounted()) co_return;
    if (!created) {
      setState([&] {
        busy_ = false;
        // The form turns the code into the messages that build shows, and with busy_ cleared the
        // fields return with their text for another try.
        form_.failed(code);
      });
      co_return;
    }
    // busy_ is still set here, so the spinner stays up until link closes the dialog.
    base::Future<void> linked = link(*created);
    co_await linked;
  }

  // The project is taken by value, so the coroutine keeps its own copy across the wait whatever
  // happens to the caller's.
  base::Future<void> link(platform::ProjectView project) {
    const base::LifetimeToken alive = alive_.token();
    // The organisation id is read before the wait and stays empty when none is selected.
    CloudProjectLink made{project.projectId, selected_ ? std::optional(selected_->orgId) : std::nullopt,
                          project.name, project.slug,
                          platform::TovikHosting::contentBaseUrlFor(project.slug)};
    base::Future<void> written = view().sync.linkProject(std::move(made));
    co_await written;
    // Popping waits until linkProject has finished and is skipped if the dialog was closed
    // meanwhile, as it would then hit another route.
    if (alive.alive() && mounted()) quillon::Navigator::pop(context(), true);
  }

  // The form is the reference for name and slug; the listeners compare the fields with it to
  // detect real typing.
  PlatformLinkForm form_;
  std::shared_ptr<quillon::TextEditingController> name_ = std::make_shared<quillon::TextEditingController>();
  std::shared_ptr<quillon::TextEditingController> slug_ = std::make_shared<quillon::TextEditingController>();
  quillon::ListenerHandle nameListener_, slugListener_;
  std::vector<platform::OrganizationView> organisations_;
  std::optional<platform::OrganizationView> selected_;
  std::vector<platform::ProjectView> projects_;
  // busy_ starts true, so the first build shows the spinner before any request has begun. quiet_
  // is set only while the dialog writes to its own fields.
  bool busy_ = true, creating_ = false, quiet_ = false;
  base::Lifetime alive_;
  std::shared_ptr<const Texts> texts_;
};

std::unique_ptr<quillon::State> PlatformLinkView::createState() const {
  return std::make_unique<PlatformLinkState>();
}

}  // namespace

// Resolves to true after a link, to false after Cancel and to nothing when the dialog closes
// without a bool. The sync service is held by reference and must outlive the dialog.
base::Future<std::optional<bool>> showPlatformLinkDialog(quillon::BuildContext& context,
                                                         EditorPlatformSyncService& sync) {
  // The language is taken from the opening context before the dialog exists; without localisations
  // there it is English.
  const editor_ui::EditorLocalizations* opener = editor_ui::EditorLocalizations::maybeOf(context);
  const auto texts = editor_ui::lookupEditorLocalizationsByName(opener ? opener->localeName : "en");
  quillon::DialogOptions options;
  options.useRootNavigator = false;
  base::Future<std::any> shown = quillon::showDialog(
      context,
      [&sync, texts](quillon::BuildContext&) -> quillon::ViewRef {
        // The scope gives views inside the dialog the same texts as the opener when they look them
        // up by context.
        return makeView<editor_ui::EditorLocalizationsScope>(
            texts, makeView<PlatformLinkView>(sync, texts->isRussian()));
      },
      options);
  const std::any answer = co_await shown;
  // The pointer form of any_cast gives null for an empty or differently typed answer instead of
  // throwing.
  const bool* linked = std::any_cast<bool>(&answer);
  co_return linked ? std::optional(*linked) : std::nullopt;
}

}  // namespace tovik::editor
