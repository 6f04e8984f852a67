/*
 * Shows a project's builds in a panel: a filterable list on the left, and on the right either the
 * selected build or the pane that starts a new one. Changes in the builds controller and the
 * transfers redraw the panel, while selection, filter, readiness and consents live in the state.
 * After the first frame the builds are loaded and then the readiness of the chosen configuration
 * is asked; choosing another configuration, linking or sending a build asks again. Loading,
 * refreshing and downloading take a lifetime token before they suspend and test it before they
 * touch the view again.
 */
#include "editor/builds/native_project_builds_view.h"

#include <algorithm>

#include "base/async/lifetime.h"
#include "editor/builders/studio_shell_style.h"
#include "editor/builds/project_builds_rows.h"
#include "editor/widgets/project/artifact_download_message.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "platform/client/account_model/builds_controller.h"
#include "platform/client/account_model/transfers.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/foundation/key.h"
#include "quillon/material/circular_progress_indicator.h"
#include "quillon/material/dropdown_button.h"
#include "quillon/material/filled_button.h"
#include "quillon/material/linear_progress_indicator.h"
#include "quillon/material/outlined_button.h"
#include "quillon/material/popup_menu.h"
#include "quillon/material/text_button.h"
#include "quillon/navigation/navigator.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/selection/checkbox.h"
#include "quillon/views/binding.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stateless_view.h"

namespace tovik::editor {
namespace {

using platform::BuildReadiness;
using platform::BuildsAccess;
using platform::ProjectBuild;
using platform::ProjectBuildStatus;
using quillon::makeView;
using quillon::ViewList;
using quillon::ViewRef;
namespace style = studio_style;

using Texts = editor_ui::EditorLocalizations;

// Takes only the height its children need. Stretching gives them the full width; passing false
// lets buttons and chips keep their own.
ViewRef column(ViewList children, double spacing = 8, bool stretch = true) {
  quillon::FlexConfig config;
  config.spacing = spacing;
  config.mainAxisSize = quillon::MainAxisSize::min;
  config.crossAxisAlignment =
      stretch ? quillon::CrossAxisAlignment::stretch : quillon::CrossAxisAlignment::start;
  return makeView<quillon::Column>(std::move(children), config);
}

// Stretching is for the two-pane body, where the list, the upright divider and the right pane must
// fill the height; other rows keep the default alignment.
ViewRef row(ViewList children, double spacing = 8, bool stretch = false) {
  quillon::FlexConfig config;
  config.spacing = spacing;
  if (stretch) config.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  return makeView<quillon::Row>(std::move(children), config);
}

// A line of text in the studio's primary text colour, keyed for the studio's tools.
ViewRef labelled(std::string text, const std::string& key) {
  return makeView<quillon::Builder>(
      [text = std::move(text)](quillon::BuildContext& context) -> ViewRef {
        quillon::TextStyle look;
        look.fontSize = 13;
        look.color = style::color(project::TovikEditorTheme::of(context).colors.textPrimary);
        return makeView<quillon::Text>(text, look);
      },
      quillon::makeValueKey(key));
}

// Returns the concrete button rather than a view, so a caller can clear onPressed afterwards when
// the action is not available.
template <class Button>
std::shared_ptr<Button> button(std::string text, std::function<void()> onPressed, const std::string& key) {
  auto made = std::make_shared<Button>(makeView<quillon::Text>(std::move(text)), quillon::makeValueKey(key));
  made->onPressed = std::move(onPressed);
  return made;
}

// Fixes the thin side to 1 and leaves the other side open, so the parent decides how long the line
// is.
ViewRef divider(const project::TovikColors& colors, bool vertical = false) {
  return makeView<quillon::SizedBox>(vertical ? std::optional(1.0) : std::nullopt,
                                     vertical ? std::nullopt : std::optional(1.0),
                                     makeView<quillon::ColoredBox>(style::color(colors.borderSoft)));
}

// Queued and running share the muted colour, and a failure uses the palette's warning colour.
std::uint32_t statusColour(ProjectBuildStatus status, const project::TovikColors& colors) {
  if (status == ProjectBuildStatus::succeeded) return colors.success;
  if (status == ProjectBuildStatus::failed) return colors.warning;
  return colors.textMuted;
}

// Failure leaves the switch and meets the final return, so the function has a result on every
// path.
std::string statusText(ProjectBuildStatus status, const Texts& t) {
  switch (status) {
    case ProjectBuildStatus::queued:
      return t.buildsQueued();
    case ProjectBuildStatus::running:
      return t.buildsBuilding();
    case ProjectBuildStatus::succeeded:
      return t.buildsSucceeded();
    case ProjectBuildStatus::failed:
      break;
  }
  return t.buildsFailed();
}

// A content update is named by its target alone. Other builds join both parts: a configuration
// "release" with target "web" reads "release · web".
std::string buildTitle(const ProjectBuild& build, const Texts& t) {
  if (build.target == "app_content") return t.buildsContentUpdate();
  return build.configurationName + " · " + build.target;
}

// Joins the parts that are present and not empty: code "E1" with message "no disk" gives "E1 — no
// disk", the message alone gives "no disk", and neither gives an empty string.
std::string errorLineOf(const ProjectBuild& build) {
  std::string text;
  for (const std::optional<std::string>& part : {build.errorCode, build.errorMessage})
    if (part && !part->empty()) text += (text.empty() ? "" : " — ") + *part;
  return text;
}

class NativeProjectBuildsState : public quillon::StateOf<NativeProjectBuildsView> {
 public:
  void initState() override {
    const std::optional<project::ProjectManifest> manifest = view().sync.manifest();
    chosen_ = view().sync.selectedConfigurationName();
    // Falls back to the manifest's first configuration. With no configuration at all chosen_ stays
    // empty, and then refreshReadiness and start return without asking anything.
    if (!chosen_ && manifest && !manifest->configurations.empty())
      chosen_ = manifest->configurations.front().name;
    // Both sources share this callback; it only triggers a rebuild, because build reads their
    // current state itself.
    const auto redraw = [this] {
      if (mounted()) setState();
    };
    controllerListening_ = view().builds.addListener(redraw);
    transfersListening_ = view().transfers.addListener(redraw);
    const base::LifetimeToken alive = alive_.token();
    auto first = [this, alive] {
      if (alive.alive()) (void)loadThenRefresh();
    };
    // The first load waits until the view has been drawn once, and a frame is requested so that
    // the callback comes even if nothing else is drawing. Without a binding there is no frame to
    // wait for, so it runs at once.
    if (auto* binding = quillon::WidgetsQuillonBinding::instance()) {
      binding->scheduler().addPostFrameCallback([first](quillon::FrameDuration) { first(); });
      binding->scheduler().scheduleFrame();
    } else {
      first();
    }
  }
  void dispose() override {
    // Ending the lifetime first makes suspended work see that the view is gone; dropping the
    // handles then stops the redraws.
    alive_.end();
    controllerListening_.reset();
    transfersListening_.reset();
  }

  ViewRef build(quillon::BuildContext& context) override {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    const std::shared_ptr<const editor_ui::EditorLocalizations> localizations =
        editor_ui::editorLocalizationsOrEnglish(context);
    const Texts& t = *localizations;
    // Without access the whole body is replaced, but header and footer stay, so the panel can
    // still be closed.
    ViewRef body = view().builds.access() == BuildsAccess::ok
                       ? row({makeView<quillon::SizedBox>(340.0, std::nullopt, buildList(colors, t)),
                              divider(colors, true),
                              makeView<quillon::Expanded>(makeView<quillon::Padding>(
                                  quillon::EdgeInsets::all(16),
                                  makeView<quillon::SingleChildScrollView>(rightPane(colors, t))))},
                             0, true)
                       : noAccess(colors, t);
    quillon::FlexConfig stretch;
    stretch.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    auto panel = style::box(
        makeView<quillon::Column>(ViewList{header(colors, t), divider(colors),
                                           makeView<quillon::Expanded>(body), divider(colors), footer(t)},
                                  stretch),
        {.fill = colors.backgroundPage, .radius = 12});
    // The key sits on a wrapper around the panel, so the panel's own views need no key of their
    // own.
    return makeView<quillon::KeyedSubtree>(panel, quillon::makeValueKey("nativeBuilds"));
  }

 private:
  // Read afresh on each call, so a manifest changed by a sync or by adding a configuration is seen
  // at the next build.
  std::optional<project::ProjectManifest> manifest() const { return view().sync.manifest(); }
  std::vector<project::BuildConfiguration> configurations() const {
    const auto read = manifest();
    return read ? read->configurations : std::vector<project::BuildConfiguration>{};
  }
  std::vector<ProjectBuild> visible() const {
    std::vector<ProjectBuild> shown;
    for (const ProjectBuild& build : view().builds.builds())
      if (!filter_ || build.configurationName == *filter_) shown.push_back(build);
    return shown;
  }
  // Looks the build up by task id on each call instead of keeping a copy, so its details follow
  // status changes. It searches all builds, not just the filtered ones, so changing the filter
  // does not close the details. An id no longer in the list gives none, and the new-build pane
  // shows.
  std::optional<ProjectBuild> selectedBuild() const {
    if (!selectedTask_) return std::nullopt;
    for (const ProjectBuild& build : view().builds.builds())
      if (build.taskId == *selectedTask_) return build;
    return std::nullopt;
  }

  ViewRef header(const project::TovikColors& colors, const Texts& t) {
    ViewList items{style::label("▦", 14, colors.textMuted),
                   makeView<quillon::Expanded>(
                       style::label(t.buildsProjectBuilds(), 14, colors.textPrimary, true))};
    const std::vector<project::BuildConfiguration> all = configurations();
    // With one configuration or none there is nothing to filter, so the menu is left out.
    if (all.size() > 1) {
      const std::string all_ = t.buildsAllConfigurations();
      auto menu = std::make_shared<quillon::PopupMenuButton>(
          [all, all_] {
            // The empty string is the menu's value for all configurations; onSelected turns it
            // back into an unset filter.
            std::vector<quillon::PopupMenuItem> entries{{std::string(), makeView<quillon::Text>(all_)}};
            for (const auto& each : all) entries.push_back({each.name, makeView<quillon::Text>(each.name)});
            return entries;
          },
          quillon::makeValueKey("buildsFilter"));
      menu->child = row({style::label(filter_.value_or(all_), 12, colors.textPrimary),
                         style::label("▾", 12, colors.textMuted)},
                        4);
      menu->onSelected = [this](const std::any& value) {
        // The pointer form of any_cast gives null for a value of another type instead of throwing,
        // so such a value is ignored.
        const std::string* name = std::any_cast<std::string>(&value);
        if (!name || !mounted()) return;
        setState([&] { filter_ = name->empty() ? std::nullopt : std::optional(*name); });
      };
      items.push_back(menu);
    }
    return makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(16, 12), row(std::move(items)));
  }

  ViewRef centred(std::string text, const std::string& key) {
    return makeView<quillon::Center>(
        makeView<quillon::Padding>(quillon::EdgeInsets::all(16), labelled(text, key)));
  }

  // The order of the checks decides which message wins. A project that is not linked is told so
  // before anything about loading, and an error is shown before the empty text, so a failed load
  // does not read as having no builds.
  ViewRef buildList(const project::TovikColors& colors, const Texts& t) {
    const platform::BuildsController& builds = view().builds;
    const std::vector<ProjectBuild> shown = visible();
    if (!view().sync.isLinked())
      return centred(
          t.buildsLinkToBuild(),
          "buildsListNeedsLink");
    // The spinner is only for the first load; while a later one runs, the builds already known
    // stay visible.
    if (builds.loading() && builds.builds().empty())
      return makeView<quillon::Center>(makeView<quillon::CircularProgressIndicator>());
    if (builds.error()) {
      return makeView<quillon::Center>(
          column({labelled(t.buildsLoadFailed(), "buildsListFailed"),
                  button<quillon::TextButton>(
                      t.retry(), [this] { (void)view().builds.load(); }, "buildsRetry")},
                 8, false));
    }
    if (builds.historyUnavailable())
      return centred(
          t.buildsHistoryUnavailable(),
          "buildsListUnavailable");
    // Tests the filtered list, so a filter that matches nothing shows this text too.
    if (shown.empty()) return centred(t.buildsNoBuildsYet(), "buildsListEmpty");
    ViewList rows;
    for (const ProjectBuild& build : shown) {
      // A divider goes before each row but the first: three builds give three rows and two
      // dividers.
      if (!rows.empty()) rows.push_back(divider(colors));
      rows.push_back(buildRow(build, colors, t));
    }
    return makeView<quillon::SingleChildScrollView>(column(std::move(rows), 0));
  }

  ViewRef buildRow(const ProjectBuild& build, const project::TovikColors& colors, const Texts& t) {
    // A build without a revision number is told apart by its task id.
    const std::string under =
        t.buildsRevision() + (build.revision ? std::to_string(*build.revision) : build.taskId);
    // An unset selection equals no task id, so with nothing selected no row is filled.
    auto face = style::box(
        row({style::label("●", 12, statusColour(build.status, colors)),
             makeView<quillon::Expanded>(column({style::label(buildTitle(build, t), 13, colors.textPrimary),
                                                 style::label(under, 11, colors.textMuted)},
                                                2))}),
        {.fill = selectedTask_ == build.taskId ? std::optional(colors.backgroundElevated) : std::nullopt});
    face->padding = quillon::EdgeInsets::symmetric(12, 8);
    auto tap =
        std::make_shared<quillon::GestureDetector>(face, quillon::makeValueKey("buildRow-" + build.taskId));
    tap->behavior = quillon::HitTestBehavior::opaque;
    // Captures the id by value, since the reference to the build ends with this build pass.
    tap->onTap = [this, id = build.taskId] {
      if (mounted()) setState([&] { selectedTask_ = id; });
    };
    return tap;
  }

  // The selection alone switches the pane: tapping a row or sending a build sets it, and the
  // footer's new-build button clears it.
  ViewRef rightPane(const project::TovikColors& colors, const Texts& t) {
    if (const std::optional<ProjectBuild> build = selectedBuild()) return details(*build, colors, t);
    return newBuildPane(colors, t);
  }

  ViewRef details(const ProjectBuild& build, const project::TovikColors& colors, const Texts& t) {
    const std::uint32_t tint = statusColour(build.status, colors);
    // Keeps the tint's red, green and blue and replaces its alpha with 0x26, 38 of 255 or about
    // 15%: 0xFF336699 becomes 0x26336699. The chip's background is thus a faint version of its
    // text colour.
    auto chip = style::box(style::label(statusText(build.status, t), 11, tint),
                           {.fill = (tint & 0x00FFFFFFu) | 0x26000000u, .radius = 4});
    chip->padding = quillon::EdgeInsets::symmetric(8, 2);
    quillon::TextStyle mono;
    mono.fontFamily = "monospace";
    mono.fontSize = 12;
    mono.color = style::color(colors.textSecondary);
    ViewList fields;
    if (build.revision)
      fields.push_back(
          makeView<quillon::Text>(t.buildsRevision() + std::to_string(*build.revision), mono));
    fields.push_back(makeView<quillon::Text>(build.taskId, mono));
    if (build.finishedAt)
      fields.push_back(makeView<quillon::Text>(buildLocalTimeText(*build.finishedAt), mono));
    ViewList lines{style::label(buildTitle(build, t), 15, colors.textPrimary, true), row({chip}),
                   column(fields, 2)};
    if (build.errorCode || build.errorMessage)
      lines.push_back(style::paragraph(errorLineOf(build), 12, colors.warning));
    // An artifact gets the download control. A success without one says where the result went
    // instead, and a queued, running or failed build without one adds no line here.
    if (build.hasArtifact())
      lines.push_back(downloadControl(build, t));
    else if (build.status == ProjectBuildStatus::succeeded)
      lines.push_back(labelled(build.target == "app_content"
                                   ? t.buildsSentToInstalledApps()
                                   : t.buildsPublishedAsSite(),
                               "buildResult"));
    return column(std::move(lines), 10, false);
  }

  // Has three faces: a bar while a transfer is known and has not failed, a retry button after a
  // failure, and otherwise a download button. The transfer is looked up by task id, so a panel
  // opened again picks up the progress of a download that is still recorded there.
  ViewRef downloadControl(const ProjectBuild& build, const Texts& t) {
    const std::optional<platform::TransferProgress> transfer = view().transfers.progressOf(build.taskId);
    const std::string label = t.buildsDownloadArtifact();
    if (transfer && transfer->phase != platform::TransferPhase::failed) {
      const std::optional<int> percent = ProjectBuildsSession::percentOf(transfer->done, transfer->total);
      auto bar = std::make_shared<quillon::LinearProgressIndicator>();
      bar->value = transfer->fraction();
      bar->minHeight = 4;
      // When no percentage can be worked out, the label takes its place above the bar.
      return makeView<quillon::SizedBox>(
          180.0, std::nullopt,
          column({labelled(percent ? std::to_string(*percent) + "%" : label, "buildDownloadProgress"), bar},
                 4));
    }
    // Any transfer that has not failed has returned above, so one that is still present here has
    // failed.
    const bool failed = transfer.has_value();
    auto pressed = std::make_shared<quillon::FilledButton>(
        row({makeView<quillon::Text>(failed ? "↻" : "↓"), makeView<quillon::Text>(label)}, 6),
        quillon::makeValueKey("buildDownload"));
    // While this panel runs a download, other builds' buttons get no action; a failed one can be
    // retried even then.
    if (failed || !downloading_) pressed->onPressed = [this, build] { (void)download(build); };
    return pressed;
  }

  // Takes the build by value, so the coroutine keeps its own copy across the suspensions whatever
  // happens to the list.
  base::Future<void> download(ProjectBuild build) {
    if (!view().hooks.saveLocation) co_return;
    const base::LifetimeToken alive = alive_.token();
    // Fetched before the first suspension, because the transfer has to be settled through them
    // even when the panel has been closed meanwhile.
    platform::BuildsController* builds = &view().builds;
    platform::Transfers* transfers = &view().transfers;
    base::Future<std::optional<std::string>> asked =
        view().hooks.saveLocation(builds->artifactFileNameFor(build));
    const std::optional<std::string> place = co_await asked;
    // No place chosen means the user backed out: no transfer is recorded and no failure is shown.
    if (!place || alive.ended()) co_return;
    transfers->start(build.taskId);
    setState([this] { downloading_ = true; });
    bool saved = false;
    try {
      // The progress callback holds the transfers and the id but not `this`, so progress is still
      // recorded after the panel is gone.
      base::Future<bool> saving = builds->saveArtifactTo(
          build, *place,
          [transfers, id = build.taskId](std::int64_t done, std::optional<std::int64_t> total) {
            transfers->update(id, done, total);
          });
      saved = co_await saving;
    } catch (...) {
      // An exception counts as a failed save, so the transfer below is settled instead of staying
      // in progress.
      saved = false;
    }
    // Settled before the lifetime test: returning first would leave the transfer looking active
    // after the panel closes.
    if (saved)
      transfers->done(build.taskId);
    else
      transfers->failed(build.taskId);
    if (alive.ended() || !mounted()) co_return;
    setState([this] { downloading_ = false; });
    if (!saved) showArtifactDownloadFailed(context());
  }

  // Until the project is linked only the explanation and the link button are shown, as the rest
  // depends on a linked project.
  ViewRef newBuildPane(const project::TovikColors& colors, const Texts& t) {
    if (!view().sync.isLinked()) {
      return column({style::paragraph(t.buildsLinkToBuild(),
                                      13, colors.textSecondary),
                     button<quillon::FilledButton>(
                         t.buildsLinkProject(), [this] { (void)link(); }, "buildsLink")},
                    12, false);
    }
    ViewList lines{style::label(t.buildsConfiguration(), 12, colors.textMuted),
                   configurationPicker()};
    // The hook may be unset, so it is tested before it is called.
    if (view().sync.canAddStoreConfiguration && view().sync.canAddStoreConfiguration())
      lines.push_back(button<quillon::TextButton>(
          t.buildsAddGooglePlay(),
          [this] { (void)addStoreConfiguration(); }, "buildsAddStore"));
    if (added_)
      lines.push_back(style::paragraph(
          t.buildsConfigurationAdded(*added_),
          12, colors.textSecondary));
    if (const std::string line = readinessLine(t); !line.empty())
      lines.push_back(labelled(line, "buildsReadiness"));
    // The checklist view is null when there are no checks, and a null must not enter the column.
    if (ViewRef checks = checklistView(colors, t)) lines.push_back(checks);
    lines.push_back(primaryAction(t));
    if (view().builds.canPublishContent()) {
      auto publish = button<quillon::OutlinedButton>(
          t.buildsPublishUpdate(), [this] { (void)publishContent(); },
          "buildsPublishContent");
      // Publishing content waits for the same consents as a build, and for the controller to
      // finish what it is doing.
      if (view().builds.busy() || !checklist_.canPublish()) publish->onPressed = nullptr;
      lines.push_back(row({publish}));
      lines.push_back(style::paragraph(
          t.buildsPublishUpdateDetail(),
          11, colors.textMuted));
    }
    if (actionError_) {
      lines.push_back(
          style::label(t.buildsPublishFailed(), 12, colors.warning, true));
      lines.push_back(style::paragraph(*actionError_, 12, colors.textSecondary));
    }
    return column(std::move(lines), 10, false);
  }

  ViewRef configurationPicker() {
    // This one copy feeds both the entries and the callback, so an index refers to the
    // configuration that was shown even if the manifest changes before the choice.
    const std::vector<project::BuildConfiguration> all = configurations();
    ViewList entries;
    std::optional<int> selected;
    for (std::size_t i = 0; i < all.size(); ++i) {
      entries.push_back(
          makeView<quillon::Text>(all[i].name + " · " + all[i].target + " · " + buildArtifactKindOf(all[i])));
      // If the chosen name is not in the manifest, nothing is marked as selected.
      if (chosen_ == all[i].name) selected = static_cast<int>(i);
    }
    auto picker = std::make_shared<quillon::DropdownButton>(std::move(entries),
                                                            quillon::makeValueKey("buildsConfiguration"));
    picker->selectedIndex = selected;
    picker->onChanged = [this, all](int index) {
      if (!mounted() || index < 0 || index >= static_cast<int>(all.size())) return;
      // The choice is stored first, because refreshReadiness, called next, reads chosen_ when it
      // starts.
      setState([&] { chosen_ = all[index].name; });
      (void)refreshReadiness();
    };
    return picker;
  }

  // An empty result means there is no line to show, which covers readiness not yet known and a
  // project that is not linked.
  std::string readinessLine(const Texts& t) const {
    if (!readiness_) return "";
    const std::string label = readiness_->revisionLabel.value_or("");
    switch (readiness_->state) {
      case BuildReadiness::dirty:
        return t.buildsLocalChangesFirst();
      case BuildReadiness::building:
        return t.buildsThisRevisionIsBuilding();
      case BuildReadiness::built:
        return t.syncRevisionBuilt(label);
      case BuildReadiness::synced:
        return t.syncRevisionUploaded(label);
      case BuildReadiness::notLinked:
        break;
    }
    return "";
  }

  // Gives null when there is nothing to confirm, so the caller can leave out the heading as well.
  ViewRef checklistView(const project::TovikColors& colors, const Texts& t) {
    if (checklist_.checks().empty()) return nullptr;
    ViewList lines{style::label(t.buildsBeforeBuilding(), 13, colors.textPrimary, true)};
    for (const PrePublishCheck& check : checklist_.checks()) {
      lines.push_back(style::paragraph(check.title, 12, colors.warning));
      lines.push_back(style::paragraph(check.detail, 12, colors.textSecondary));
      auto box = std::make_shared<quillon::Checkbox>(checklist_.isConsented(check),
                                                     quillon::makeValueKey("buildsConsent-" + check.id));
      // Consent is recorded by check id. The checklist gives back a changed copy, which replaces
      // the old one, and a checkbox value of none counts as no consent.
      box->onChanged = [this, id = check.id](std::optional<bool> value) {
        if (mounted()) setState([&] { checklist_ = checklist_.withConsent(id, value.value_or(false)); });
      };
      lines.push_back(row({box, makeView<quillon::Text>(t.buildsIUnderstand())}, 4));
    }
    return column(std::move(lines), 6, false);
  }

  // A revision that is already built shows its result with a secondary button to build again; any
  // other state gets the one main button.
  ViewRef primaryAction(const Texts& t) {
    const bool starting = view().builds.busy();
    if (readiness_ && readiness_->state == BuildReadiness::built) {
      ViewRef left;
      if (readiness_->build && readiness_->build->hasArtifact())
        left = downloadControl(*readiness_->build, t);
      else
        left = labelled(t.buildsPublishedAsSite(), "buildResult");
      auto again = button<quillon::TextButton>(
          t.buildsBuildAgain(), [this] { (void)start(); }, "buildsStart");
      if (starting) again->onPressed = nullptr;
      return row({left, again}, 12);
    }
    // The first match wins: local changes ask for an upload, a running build is named as such, and
    // earlier attempts turn the label into building again. While readiness is unknown the plain
    // label stays.
    std::string label = t.buildsBuild();
    if (readiness_ && readiness_->state == BuildReadiness::dirty)
      label = t.buildsUploadAndBuild();
    else if (readiness_ && readiness_->state == BuildReadiness::building)
      label = t.buildsThisRevisionIsBuilding();
    else if (readiness_ && readiness_->attempts > 0)
      label = t.buildsBuildAgain();
    ViewRef face = starting ? makeView<quillon::SizedBox>(
                                  16.0, 16.0, makeView<quillon::CircularProgressIndicator>(std::nullopt, 2.0))
                            : makeView<quillon::Text>(label);
    auto pressed = std::make_shared<quillon::FilledButton>(face, quillon::makeValueKey("buildsStart"));
    // Unknown readiness also disables the button, so nothing can be started before the first
    // readiness answer has arrived.
    const bool enabled =
        !starting && readiness_ && readiness_->state != BuildReadiness::building && checklist_.canPublish();
    if (enabled) pressed->onPressed = [this] { (void)start(); };
    return row({pressed});
  }

  ViewRef noAccess(const project::TovikColors& colors, const Texts& t) {
    std::string text;
    // Set for the two cases that a plan can resolve; only those get the button that opens the
    // plans.
    bool plans = false;
    switch (view().builds.access()) {
      case BuildsAccess::signedOut:
        text = t.buildsSignInNeeded();
        break;
      case BuildsAccess::subscriptionRequired:
        text =
            t.buildsPaidPlanNeeded();
        plans = true;
        break;
      case BuildsAccess::publicationLimitReached:
        text =
            t.buildsSiteCapReached();
        plans = true;
        break;
      case BuildsAccess::forbidden:
      // build() comes here only when access is not ok; the case is listed so that the switch names
      // it too.
      case BuildsAccess::ok:
        text = t.buildsOtherAccount();
        break;
    }
    ViewList lines{style::label("🔒", 28, colors.textMuted), labelled(text, "buildsNoAccess")};
    if (plans)
      lines.push_back(button<quillon::FilledButton>(t.buildsOpenPlans(), view().hooks.openPlans,
                                                    "buildsOpenPlans"));
    return makeView<quillon::Center>(
        makeView<quillon::SizedBox>(480.0, std::nullopt, column(std::move(lines), 12, false)));
  }

  ViewRef footer(const Texts& t) {
    ViewList items;
    // Offered only while a build is selected, since clearing the selection is what brings the
    // new-build pane back.
    if (selectedTask_)
      items.push_back(button<quillon::TextButton>(
          t.buildsNewBuild(),
          [this] {
            if (mounted()) setState([this] { selectedTask_.reset(); });
          },
          "buildsNew"));
    // An empty view that takes the free width, pushing the close button to the far end.
    items.push_back(makeView<quillon::Expanded>(makeView<quillon::SizedBox>(0.0, 0.0)));
    items.push_back(button<quillon::TextButton>(
        t.tabClose(),
        [this] {
          if (mounted()) quillon::Navigator::pop(context());
        },
        "buildsClose"));
    return makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(12, 8), row(std::move(items)));
  }

  // Readiness is asked only after the builds have loaded, and not at all if the view went away in
  // between.
  base::Future<void> loadThenRefresh() {
    const base::LifetimeToken alive = alive_.token();
    base::Future<void> loaded = view().builds.load();
    co_await loaded;
    if (alive.ended()) co_return;
    base::Future<void> refreshed = refreshReadiness();
    co_await refreshed;
  }

  base::Future<void> link() {
    const base::LifetimeToken alive = alive_.token();
    // The answer of the hook is not used: builds and readiness are read again whether or not a
    // link was made, so the panel shows the actual state.
    if (view().hooks.link) {
      base::Future<std::optional<bool>> linked = view().hooks.link(context());
      (void)co_await linked;
    }
    if (alive.ended()) co_return;
    base::Future<void> loaded = view().builds.load();
    co_await loaded;
    if (alive.ended()) co_return;
    base::Future<void> refreshed = refreshReadiness();
    co_await refreshed;
  }

  // Asks for the chosen configuration's readiness, lets the runtime requirement be stamped, and
  // then builds the checks from that stamp and the manifest. Readiness and checklist are stored in
  // one setState, so the main button does not show a new state with old checks.
  base::Future<void> refreshReadiness() {
    if (!chosen_) co_return;
    const base::LifetimeToken alive = alive_.token();
    // The context is read before the first suspension, as the view may be gone later. Without
    // localizations above, the inspections use English.
    const editor_ui::EditorLocalizations* found = editor_ui::EditorLocalizations::maybeOf(context());
    const auto localizations = editor_ui::lookupEditorLocalizationsByName(found ? found->localeName : "en");
    base::Future<platform::ProjectBuildReadiness> asked = view().builds.readinessFor(*chosen_);
    platform::ProjectBuildReadiness readiness = co_await asked;
    // Tested before view() is used again for the stamp, and once more after that second wait.
    if (alive.ended()) co_return;
    std::optional<analysis::RuntimeStamp> stamp;
    if (view().sync.restampRuntimeRequirement) {
      base::Future<std::optional<analysis::RuntimeStamp>> stamped = view().sync.restampRuntimeRequirement();
      stamp = co_await stamped;
    }
    if (alive.ended() || !mounted()) co_return;
    // Reads the manifest only now, after the stamping has finished, so the checks see what it left
    // behind.
    const PrePublishContext context{std::move(stamp), manifest()};
    setState([&] {
      // The new checks go through the current checklist's replacing instead of being assigned over
      // it.
      readiness_ = std::move(readiness);
      checklist_ = checklist_.replacing(
          PrePublishChecklist::from(context, prePublishInspections(localizations)).checks());
    });
  }

  // Starts a build of the chosen configuration and leaves showing the outcome to finishSending, as
  // publishContent does.
  base::Future<void> start() {
    if (!chosen_) co_return;
    base::Future<std::optional<ProjectBuild>> started = view().builds.start(*chosen_);
    std::optional<ProjectBuild> build = co_await started;
    base::Future<void> finished = finishSending(std::move(build));
    co_await finished;
  }

  base::Future<void> publishContent() {
    base::Future<std::optional<ProjectBuild>> published = view().builds.publishContent();
    std::optional<ProjectBuild> build = co_await published;
    base::Future<void> finished = finishSending(std::move(build));
    co_await finished;
  }

  // An empty build means the request failed: the controller's error becomes the text under the
  // new-build pane. A build clears an earlier error and is selected, so the right pane turns to
  // its details. Readiness is asked again in both cases.
  base::Future<void> finishSending(std::optional<ProjectBuild> build) {
    const base::LifetimeToken alive = alive_.token();
    if (alive.ended() || !mounted()) co_return;
    setState([&] {
      actionError_ = build ? std::nullopt : ProjectBuildsSession::describeFailure(view().builds.error());
      if (build) selectedTask_ = build->taskId;
    });
    base::Future<void> refreshed = refreshReadiness();
    co_await refreshed;
  }

  base::Future<void> addStoreConfiguration() {
    if (!view().sync.addStoreConfiguration) co_return;
    const base::LifetimeToken alive = alive_.token();
    base::Future<std::optional<std::string>> adding = view().sync.addStoreConfiguration();
    const std::optional<std::string> name = co_await adding;
    if (alive.ended() || !mounted()) co_return;
    // Only a name that came back is shown as added and chosen; without one the earlier choice
    // stays, and readiness is refreshed either way.
    if (name)
      setState([&] {
        added_ = name;
        chosen_ = name;
      });
    base::Future<void> refreshed = refreshReadiness();
    co_await refreshed;
  }

  // Each is empty until it applies: no build selected, no filter, nothing to build, nothing added,
  // no failed action. The selection holds a task id, while filter, choice and added hold
  // configuration names.
  std::optional<std::string> selectedTask_, filter_, chosen_, added_, actionError_;
  // Empty until the first answer; afterwards the last answer stays until a newer one replaces it.
  std::optional<platform::ProjectBuildReadiness> readiness_;
  PrePublishChecklist checklist_;
  // Covers the downloads this panel started, while the transfers keep the progress of each build.
  bool downloading_ = false;
  quillon::ListenerHandle controllerListening_, transfersListening_;
  // Gives out the tokens that let suspended work notice the end of this state.
  base::Lifetime alive_;
};

}  // namespace

std::unique_ptr<quillon::State> NativeProjectBuildsView::createState() const {
  return std::make_unique<NativeProjectBuildsState>();
}

}  // namespace tovik::editor
