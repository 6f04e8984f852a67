/*
 * Hosts the publications document and carries out the actions its rows send. An action string is
 * split into a prefix and an argument; for all but web addresses the argument is an id, looked up
 * in the controller's current list before anything starts. Downloads and reveals run as detached
 * coroutines and are linked through the saved files registry: a finished download records its path
 * there, and a reveal reads it back under the same key. The state builds its surface once and ties
 * the save dialog to its own lifetime.
 */
#include "product_ui/screens/publications_screen.h"

#include <cctype>
#include <string_view>

#include "base/async/lifetime.h"
#include "editor/builders/studio_shell_style.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "platform/client/account_model/publication_records.h"
#include "platform/client/account_model/saved_files.h"
#include "platform/client/account_model/transfers.h"
#include "product_ui/data/product_data_definitions.h"
#include "product_ui/screens/screen_surface.h"
#include "product_ui/widgets/product_page_parts.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/foundation/key.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stateful_view.h"

namespace tovik::product_ui {
namespace {

using platform::Publication;
using platform::PublicationApp;

// A bare "unpublish:" gives an empty string rather than nothing, so it still counts as this
// screen's action. Only the prefix is cut: "download-artifact:p1:web" gives "p1:web", with the
// colon inside the id kept.
std::optional<std::string> publicationArgument(const std::string& action, std::string_view prefix) {
  if (!action.starts_with(prefix)) return std::nullopt;
  return action.substr(prefix.size());
}

// Returns a copy of the first match, so the coroutines can hold the app across their waits even if
// the controller's list changes meanwhile.
std::optional<PublicationApp> findPublicationApp(const platform::PublicationsController& publications,
                                                 const std::string& id) {
  for (const Publication& publication : publications.publications())
    for (const PublicationApp& app : publication.apps)
      if (publicationAppId(app) == id) return app;
  return std::nullopt;
}

// The arguments come by value because the caller drops the future and returns at the first wait;
// references to its locals would dangle once the dialog answers.
base::Future<void> downloadApp(PublicationsScreenInputs inputs, SaveLocationChooser choose,
                               PublicationApp app) {
  base::Future<std::optional<std::string>> asked = choose(inputs.publications->artifactFileNameFor(app));
  const std::optional<std::string> path = co_await asked;
  // Leaving before the transfer starts means that a cancelled dialog registers neither a running
  // nor a failed transfer.
  if (!path) co_return;
  const std::string key = publicationTransferId(app);
  platform::Transfers* transfers = inputs.transfers;
  transfers->start(key);
  bool saved = false;
  try {
    base::Future<bool> saving = inputs.publications->saveArtifactTo(
        app, *path, [transfers, key](std::int64_t done, std::optional<std::int64_t> total) {
          // Works on a copied pointer and key, so a progress report needs nothing from this
          // coroutine's frame.
          transfers->update(key, done, total);
        });
    saved = co_await saving;
  } catch (...) {
    // A throw counts as a failed save, so the transfer started above still gets its failed mark
    // below instead of staying open.
    saved = false;
  }
  if (!saved) {
    transfers->failed(key);
    co_return;
  }
  transfers->done(key);
  // Recorded only after a complete save: revealApp looks the path up under this key, and a failed
  // download leaves an earlier entry as it was.
  inputs.savedFiles->record(publicationSavedKey(app), *path);
}

// Does nothing for an app without a recorded path. The path is copied out of the registry before
// the wait.
base::Future<void> revealApp(PublicationsScreenInputs inputs, PublicationApp app) {
  const std::string key = publicationSavedKey(app);
  const std::optional<std::string> path = (*inputs.savedFiles)[key];
  if (!path) co_return;
  bool shown = false;
  try {
    base::Future<bool> revealing = inputs.revealInFileManager(*path);
    shown = co_await revealing;
  } catch (...) {
    shown = false;
  }
  // Both a false result and a throw drop the entry, so a further reveal stops at the missing path
  // until another download records one.
  if (!shown) inputs.savedFiles->forget(key);
}

void unpublishProject(platform::PublicationsController& publications, const std::string& projectId) {
  for (const Publication& publication : publications.publications())
    if (publication.projectId == projectId) {
      (void)publications.unpublish(publication);
      // One call per action, for the first publication of the project. Returning here also keeps
      // the loop from going on over a list that the call may have changed.
      return;
    }
}

// Loads the list once when the screen is first shown; the document's rows follow the controller.
class PublicationsScreen : public quillon::StatefulView {
 public:
  explicit PublicationsScreen(PublicationsScreenInputs inputs) : inputs(std::move(inputs)) {}
  PublicationsScreenInputs inputs;
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "PublicationsScreen"; }
};

class PublicationsScreenState : public quillon::StateOf<PublicationsScreen> {
 public:
  void initState() override {
    if (view().inputs.publications) (void)view().inputs.publications->load();
    // Built once here and returned by each build, so a rebuild keeps the same surface; it works
    // with the inputs held at this moment.
    surface_ = makeSurface();
  }
  void dispose() override { alive_.end(); }
  quillon::ViewRef build(quillon::BuildContext&) override { return surface_; }

 private:
  quillon::ViewRef makeSurface() {
    const PublicationsScreenInputs inputs = view().inputs;
    // The dialog shows over this screen while it is there; a gone screen chooses nothing.
    SaveLocationChooser choose = [this, alive = alive_.token(), inputs](const std::string& suggested) {
      // The token is tested first because `this` may already be destroyed when it has ended;
      // mounted() is reached only while the state lives. The empty answer reads as a cancelled
      // dialog, which downloadApp ends on quietly.
      if (alive.ended() || !mounted() || !inputs.chooseSaveLocation)
        return base::makeReadyFuture(std::optional<std::string>());
      return inputs.chooseSaveLocation(context(), alive, suggested);
    };
    ScreenSurfaceSetup setup;
    setup.document = "chrome/publications";
    setup.fallback = publicationsUnavailable;
    setup.onAction = [inputs, choose](const std::string& action) {
      return handlePublicationsAction(action, inputs, choose);
    };
    return screenSurface(inputs.loadMarkup, std::move(setup));
  }

  base::Lifetime alive_;
  quillon::ViewRef surface_;
};

std::unique_ptr<quillon::State> PublicationsScreen::createState() const {
  return std::make_unique<PublicationsScreenState>();
}

}  // namespace

std::string publicationAppId(const PublicationApp& app) { return app.projectId + ":" + app.target; }

bool isWebAddress(const std::string& address) {
  std::string lower;
  // Eight characters cover the longer scheme. The unsigned type matters: tolower is undefined for
  // negative char values.
  for (const unsigned char c : address.substr(0, 8)) lower += static_cast<char>(std::tolower(c));
  std::size_t rest = 0;
  if (lower.starts_with("https://"))
    rest = 8;
  else if (lower.starts_with("http://"))
    rest = 7;
  else
    return false;
  if (rest >= address.size() || address[rest] == '/') return false;
  // Spaces, control characters and DEL are refused anywhere in the address; bytes from 0x80 up
  // pass.
  for (const unsigned char c : address)
    if (c <= 0x20 || c == 0x7F) return false;
  return true;
}

// True means that the prefix belongs to this screen, not that something happened: a missing
// dependency or an unknown id also ends in true, so the action is not offered elsewhere.
bool handlePublicationsAction(const std::string& action, const PublicationsScreenInputs& inputs,
                              const SaveLocationChooser& chooseSaveLocation) {
  if (auto projectId = publicationArgument(action, "unpublish:")) {
    if (inputs.publications) unpublishProject(*inputs.publications, *projectId);
    return true;
  }
  if (auto id = publicationArgument(action, "download-artifact:")) {
    if (!inputs.publications || !inputs.transfers || !inputs.savedFiles || !chooseSaveLocation) return true;
    if (std::optional<PublicationApp> app = findPublicationApp(*inputs.publications, *id))
      (void)downloadApp(inputs, chooseSaveLocation, *app);
    return true;
  }
  if (auto id = publicationArgument(action, "reveal-artifact:")) {
    if (!inputs.publications || !inputs.savedFiles || !inputs.revealInFileManager) return true;
    if (std::optional<PublicationApp> app = findPublicationApp(*inputs.publications, *id))
      (void)revealApp(inputs, *app);
    return true;
  }
  if (auto address = publicationArgument(action, "open-url:")) {
    if (inputs.openUrl && isWebAddress(*address)) inputs.openUrl(*address);
    return true;
  }
  return false;
}

quillon::ViewRef publicationsScreen(const PublicationsScreenInputs& inputs) {
  return quillon::makeView<PublicationsScreen>(inputs);
}

quillon::ViewRef publicationsUnavailable(quillon::BuildContext& context) {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const editor_ui::EditorLocalizations& texts = *editor_ui::editorLocalizationsOrEnglish(context);
  return quillon::makeView<quillon::Padding>(
      quillon::EdgeInsets::all(24),
      quillon::makeView<quillon::Center>(quillon::makeView<quillon::KeyedSubtree>(
          page_parts::centredParagraph(texts.publicationsUnavailable(), 14, colors.textMuted),
          quillon::makeValueKey(std::string("publications-unavailable")))));
}

}  // namespace tovik::product_ui
