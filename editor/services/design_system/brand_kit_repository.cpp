/*
 * Keeps brand kits as folders inside "brand-kits" under the default projects folder; a folder
 * counts as a kit when its brandkit.json loads. Creating a kit makes a folder with a fresh uid and
 * has the injected callback fill it from the generator's plan. The folder path is the handle that
 * loading, saving and removing take.
 */
#include "editor/services/design_system/brand_kit_repository.h"

#include <random>

#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/json/json.h"
#include "base/loop/run_on_worker.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "project/templates/project_generator.h"
#include "project/templates/scaffold_plan.h"

namespace tovik::editor {
namespace {

// A free function, so that list can use it on a worker without touching the repository.
std::string brandKitLibraryIn(const std::string& projectsFolder) { return base::joinPath(projectsFolder, "brand-kits"); }

}  // namespace

// The folder function must not be empty, as it is called without a check. It runs on a worker in
// list and on the caller's thread in libraryFolder, so it has to work on both.
BrandKitRepository::BrandKitRepository(std::shared_ptr<LocalEditorFileSystem> files, CreateProject createProject,
                                       std::function<std::string()> defaultProjectsFolder)
    : files_(std::move(files)),
      createProject_(std::move(createProject)),
      defaultProjectsFolder_(std::move(defaultProjectsFolder)) {}

std::string BrandKitRepository::libraryFolder() const {
  return brandKitLibraryIn(defaultProjectsFolder_());
}

std::string BrandKitRepository::newUid() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device seed;
  std::mt19937 random(seed());
  // Both bounds are included, which matches the sixteen digits of kHex. A uid looks like
  // "bk_0f3a91c7".
  std::uniform_int_distribution<int> digit(0, 15);
  std::string uid = "bk_";
  for (int i = 0; i < 8; ++i) uid += kHex[digit(random)];
  return uid;
}

base::Future<std::optional<project::BrandKit>> BrandKitRepository::load(std::string folder) const {
  const std::string file = base::joinPath(folder, "brandkit.json");
  if (!base::pathExists(file)) co_return std::nullopt;
  // Covers reading, parsing and fromJson, so a damaged kit gives none, just like a missing one,
  // and cannot stop a listing.
  try {
    base::Future<std::string> reading = files_->readFile(file);
    const base::Json object = base::parseJson(co_await reading);
    if (!object.is_object()) co_return std::nullopt;
    co_return project::BrandKit::fromJson(object);
  } catch (...) {
    co_return std::nullopt;
  }
}

base::Future<std::vector<LibraryBrandKit>> BrandKitRepository::list() const {
  std::vector<LibraryBrandKit> kits;
  // The default folder may come from a child program: the loop goes on drawing while it runs.
  base::Future<std::string> finding =
      base::runOnWorker([folderOf = defaultProjectsFolder_] { return brandKitLibraryIn(folderOf()); });
  // The worker got its own copy of the folder function and uses nothing else of this object.
  const std::string library = co_await finding;
  // Before the first kit is created there may be no library folder, which is an empty list and not
  // an error.
  if (!base::isDirectory(library)) co_return kits;
  std::vector<base::DirectoryEntry> entries;
  try {
    // Only direct children are listed, since each kit is one folder in the library.
    entries = base::listDirectory(library, base::Recursion::none);
  } catch (...) {
    co_return kits;
  }
  for (const base::DirectoryEntry& entry : entries) {
    const std::string root = base::joinPath(library, entry.path);
    if (!base::isDirectory(root)) continue;
    base::Future<std::optional<project::BrandKit>> loading = load(root);
    // A folder whose kit does not load is left out without a word. The path goes along with the
    // kit, for later calls to save or remove.
    if (std::optional<project::BrandKit> kit = co_await loading) kits.push_back({std::move(*kit), root});
  }
  co_return kits;
}

base::Future<void> BrandKitRepository::save(std::string folder, project::BrandKit kit) const {
  // Replaces the whole file that load reads, so the kit passed in must be complete.
  return files_->writeBytes(base::joinPath(folder, "brandkit.json"), base::writePrettyJson(kit.toJson()));
}

base::Future<std::string> BrandKitRepository::create(std::string name) const {
  // The same uid names the folder and goes into the generated kit, so the two agree.
  const std::string uid = newUid();
  const std::string folder = base::joinPath(libraryFolder(), uid);
  base::Future<void> made = files_->createDirectory(folder);
  // The folder must be there before the project callback gets its path.
  co_await made;
  base::Future<void> written = createProject_(project::ProjectGenerator::brandKit(name, uid), folder);
  co_await written;
  co_return folder;
}

base::Future<void> BrandKitRepository::remove(std::string folder) const {
  // A folder that is already gone counts as removed, so removing twice is no error.
  if (!base::pathExists(folder)) return base::makeReadyFuture();
  return files_->deletePath(folder);
}

}  // namespace tovik::editor
