/*
 * Builds the set of callbacks through which the brand kit screens reach the editor plug-in's kit
 * repository, font libraries, project history and logo upload. To save, remove or view a kit, or
 * to place its logo, a coroutine lists the library, matches the uid and goes on with the kit or
 * folder it found. studioBrandKitHost fills the callbacks, which hold the plug-in by reference, so
 * the plug-in must outlive them. The callbacks look their service up when they are called, while
 * the two change notifiers are bound at once.
 */
#include "product_ui/registration/studio_brand_kit_host.h"

#include "base/files/file_system.h"
#include "base/json/json.h"
#include "editor/host/brand_kit_context.h"
#include "editor/host/tovik_editor_plugin.h"
#include "editor/core/project/project_history.h"
#include "editor/plugin/brand_kit_logo_upload.h"
#include "editor/plugin/file_path_dialog.h"
#include "editor/plugin/studio_brand_kits.h"
#include "editor/plugin/studio_font_libraries.h"
#include "editor/services/design_system/brand_kit_repository.h"
#include "product_ui/brandkit/brand_kit_save.h"
#include "project/manifest/project_manifest.h"

namespace tovik::product_ui {
namespace {

// The uid comes by value because the coroutine may go on after the caller's string is gone; a
// reference could dangle across the wait. Removing, saving and viewing a kit share this lookup.
base::Future<std::optional<editor::LibraryBrandKit>> hostKitOf(editor::BrandKitRepository& library,
                                                               std::string uid) {
  base::Future<std::vector<editor::LibraryBrandKit>> listing = library.list();
  std::vector<editor::LibraryBrandKit> kits = co_await listing;
  // The listing belongs to this call, so the match is moved out instead of copied. If two kits
  // carry the same uid, the first listed wins.
  for (editor::LibraryBrandKit& each : kits)
    if (each.kit.uid == uid) co_return std::move(each);
  co_return std::nullopt;
}

// The new kit's uid.
base::Future<std::string> hostCreate(editor::BrandKitRepository& library, std::string name) {
  // survives-wait(library): the studio's brand kit library, kept for the studio's whole run
  base::Future<std::string> creating = library.create(std::move(name));
  // Creating answers with the kit's folder, not its uid, so the kit is loaded back from that
  // folder to learn it.
  const std::string folder = co_await creating;
  base::Future<std::optional<project::BrandKit>> loading = library.load(folder);
  const std::optional<project::BrandKit> kit = co_await loading;
  // An empty string means that the new folder gave no kit when loaded.
  co_return kit ? kit->uid : std::string();
}

base::Future<void> hostRemove(editor::BrandKitRepository& library, std::string uid) {
  // survives-wait(library): the studio's brand kit library, kept for the studio's whole run
  base::Future<std::optional<editor::LibraryBrandKit>> finding = hostKitOf(library, uid);
  const std::optional<editor::LibraryBrandKit> found = co_await finding;
  // An unknown uid ends the call without an error, so the caller cannot tell it from a finished
  // removal.
  if (!found) co_return;
  base::Future<void> removing = library.remove(found->root);
  co_await removing;
}

// The request is owned by the coroutine: its uid is needed for the lookup, and the whole of it
// again after the wait.
base::Future<void> hostSave(editor::BrandKitRepository& library, BrandKitSaveRequest request) {
  // survives-wait(library): the studio's brand kit library, kept for the studio's whole run
  base::Future<std::optional<editor::LibraryBrandKit>> finding = hostKitOf(library, request.uid);
  const std::optional<editor::LibraryBrandKit> found = co_await finding;
  if (!found) co_return;
  // The request is combined with the kit as it was just listed, so the caller need not hand over
  // the full kit.
  base::Future<void> saving = library.save(found->root, savedBrandKit(found->kit, request));
  co_await saving;
}

base::Future<std::optional<BrandKitDraftView>> hostLoadView(editor::BrandKitRepository& library,
                                                            std::string uid) {
  base::Future<std::optional<editor::LibraryBrandKit>> finding = hostKitOf(library, uid);
  const std::optional<editor::LibraryBrandKit> found = co_await finding;
  if (!found) co_return std::nullopt;
  co_return brandKitDraftViewOf(found->kit, uid);
}

std::string hostProjectName(const std::string& path) {
  // Trailing slashes are skipped first. For "/home/a/site/" end is 11 and slash is 7, so the
  // result is the 4 characters from 8, "site". "site/" has no slash before its end and gives
  // "site"; "" and "//" have no other character and come back as they are.
  std::string::size_type end = path.find_last_not_of('/');
  if (end == std::string::npos) return path;
  const std::string::size_type slash = path.rfind('/', end);
  if (slash == std::string::npos) return path.substr(0, end + 1);
  return path.substr(slash + 1, end - slash);
}

// Turns the editor's answer into the screen's own type once the copying is done; "nothing placed"
// passes through as an empty optional. It takes the future by value, so the coroutine owns what it
// waits for.
base::Future<std::optional<VendoredKitFile>> hostVendored(
    base::Future<std::optional<editor::VendoredKitPath>> copying) {
  const std::optional<editor::VendoredKitPath> placed = co_await copying;
  if (!placed) co_return std::nullopt;
  co_return VendoredKitFile{placed->family, placed->relPath};
}

// The editor goes on with the imported font's slug.
base::Future<std::optional<std::string>> hostImportedSlug(
    base::Future<std::optional<editor::AiFontEntry>> importing) {
  const std::optional<editor::AiFontEntry> entry = co_await importing;
  if (!entry) co_return std::nullopt;
  co_return entry->slug;
}

// The kit folder of a uid, found among the listed kits so that a uid never becomes a path.
base::Future<std::optional<std::string>> libraryKitRoot(editor::BrandKitRepository& library,
                                                        std::string uid) {
  base::Future<std::vector<editor::LibraryBrandKit>> listing = library.list();
  const std::vector<editor::LibraryBrandKit> kits = co_await listing;
  // Copies out just the folder, since the logo upload needs no other part of the kit.
  for (const editor::LibraryBrandKit& each : kits)
    if (each.kit.uid == uid) co_return each.root;
  co_return std::nullopt;
}

}  // namespace

// Reads the manifests one after another on the calling thread, so the time grows with the number
// of projects. Names follow the order of the paths, and two projects whose folders share a name
// are both listed.
std::vector<std::string> brandKitUsage(const std::vector<std::string>& paths, const std::string& uid) {
  std::vector<std::string> names;
  for (const std::string& path : paths) {
    try {
      // Reading, parsing and converting share one try, so an exception from one project skips that
      // project and the loop goes on.
      const project::ProjectManifest manifest =
          project::ProjectManifest::fromJson(base::parseJson(base::readTextFile(path + "/project.json")));
      if (manifest.brandKit && manifest.brandKit->uid == uid) names.push_back(hostProjectName(path));
    } catch (const std::exception&) {
      // A project that cannot be read uses no kit.
    }
  }
  return names;
}

BrandKitHostOperations studioBrandKitHost(editor::TovikEditorPlugin& plugin) {
  BrandKitHostOperations host;
  // Asks the plug-in for the repository at each call. The callbacks below copy this closure, which
  // holds no more than the plug-in reference, so they stay usable after this function returns.
  auto library = [&plugin]() -> editor::BrandKitRepository& { return plugin.brandKits().repository(); };
  host.create = [library](const std::string& name) { return hostCreate(library(), name); };
  host.remove = [library](const std::string& uid) { return hostRemove(library(), uid); };
  host.save = [library](const BrandKitSaveRequest& request) { return hostSave(library(), request); };
  host.loadView = [library](const std::string& uid) { return hostLoadView(library(), uid); };
  host.usage = [&plugin](const std::string& uid) {
    // The usage is worked out before the future is made, so the caller gets one that is already
    // complete, and its optional is filled even when no project uses the kit.
    return base::makeReadyFuture(
        std::optional<std::vector<std::string>>(brandKitUsage(plugin.projectHistory().paths(), uid)));
  };
  // Read when a kit is published: the slots are made before the editor's services.
  host.publishContext = [&plugin](const std::optional<language::TovikValue>& snapshot) {
    editor::publishBrandKitContext({&plugin.brandKits(), &plugin.projectState(), &plugin.workspaceContext()},
                                   snapshot);
  };
  // Read when the screen builds: the composition root sets the builder after the registration.
  host.chatPane = [&plugin](quillon::BuildContext& context) -> quillon::ViewRef {
    // Without a builder the pane is a null view.
    return plugin.brandKitChatPane() ? plugin.brandKitChatPane()(context) : nullptr;
  };
  // These two addresses are taken now, unlike the lookups inside the callbacks, so both notifiers
  // must exist when this function runs and stay in place afterwards.
  host.projectDataRevision = &plugin.projectDataChanges();
  host.kitsChangedElsewhere = &plugin.brandKits().changes();
  host.vendorFont = [&plugin](const std::string& uid, const std::string& slug) {
    return hostVendored(plugin.fontLibraries().vendorFont(uid, slug));
  };
  host.vendorIcon = [&plugin](const std::string& uid, const std::string& slug) {
    return hostVendored(plugin.fontLibraries().vendorIcon(uid, slug));
  };
  host.importLocalFont = [&plugin] { return hostImportedSlug(plugin.fontLibraries().importLocalFont()); };
  // The wiring gives the upload two steps: finding the kit's folder by uid and choosing a file.
  // Both closures own copies of what they need, because they may run after this call has returned.
  host.uploadLogo = [library](const std::string& uid, ShownContext screen) {
    editor::BrandKitLogoUploadWiring wiring;
    wiring.kitRootByUid = [library](std::string id) { return libraryKitRoot(library(), std::move(id)); };
    wiring.chooseFile = [screen](editor::FileChooserRequest request) {
      return editor::chooseFileWithPortal(
          std::move(request),
          [screen](const editor::FileChooserRequest& asked) -> base::Future<std::optional<std::string>> {
            // The screen's element is asked for when the dialog is about to open, not when the
            // upload starts, since the screen may have closed in between. With no element the
            // answer is an empty path and no dialog opens.
            quillon::Element* shown = screen ? screen() : nullptr;
            if (!shown) return base::makeReadyFuture(std::optional<std::string>());
            return editor::showFilePathDialog(*shown, asked);
          });
    };
    return editor::uploadLogoAsset(std::move(wiring), uid);
  };
  return host;
}

}  // namespace tovik::product_ui
