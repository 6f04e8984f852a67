/*
 * Creates a project folder from a scaffold plan in a fixed order: adjust the plan, refuse an
 * occupied folder, write the files, then add icons, editor state and ignore entries. The manifest
 * is decoded from the adjusted plan in memory, not read back from disk, and feeds both the editor
 * state and the answer. Steps differ in how they fail: a missing icon font is skipped, file errors
 * while saving the editor state are swallowed, and .gitignore errors are printed. Assets come
 * through a loader function, so their source can be exchanged.
 */
#include "editor/services/project_commands.h"

#include "base/async/exception_text.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/root_path.h"
#include "base/json/json.h"
#include "base/text/whitespace.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/diagnostic_print.h"
#include "editor/core/project/editor_project_state.h"
#include "git/ignore/gitignore_entries.h"
#include "project/manifest/document_decoding.h"
#include "project/manifest/manifest_io.h"
#include "project/templates/scaffold_writer.h"
#include "project/templates/web_locale.h"
#include "render/components/images/tovik_asset_bundle.h"

namespace tovik::editor {
namespace {

constexpr const char* kProjectCommandIconsFolder = "data/icons";

// Compares the whole path, so "web/project.json" does not match. The pointer leads into the plan
// and is valid only while that plan lives unchanged.
const project::ScaffoldFile* manifestFileOf(const project::ScaffoldPlan& plan) {
  for (const project::ScaffoldFile& file : plan.files) {
    if (file.path == "project.json") return &file;
  }
  return nullptr;
}

}  // namespace

ProjectCommands::ProjectCommands(std::shared_ptr<LocalEditorFileSystem> fileSystem, AssetLoader loadAsset)
    : fileSystem_(std::move(fileSystem)), loadAsset_(std::move(loadAsset)) {}

ProjectCommands::AssetLoader ProjectCommands::rootBundleLoader() {
  return [](const std::string& key) -> base::Future<std::optional<std::vector<std::uint8_t>>> {
    try {
      return render::TovikFileAssetBundle::root()->load(key).then(
          [](const std::optional<std::vector<std::uint8_t>>& bytes) { return bytes; });
    } catch (...) {
      // A throw while the load is being started becomes a ready, empty answer, which the icon step
      // takes as a sign to try the next prefix.
      return base::makeReadyFuture(std::optional<std::vector<std::uint8_t>>());
    }
  };
}

project::ScaffoldPlan ProjectCommands::withTitle(const project::ScaffoldPlan& plan,
                                                 const std::optional<std::string>& title) {
  const std::string trimmed = title ? std::string(base::trim(*title)) : std::string();
  // A title of spaces alone trims to nothing, and the plan is returned without its project.json
  // being decoded at all.
  if (trimmed.empty()) return plan;
  project::ScaffoldPlan titled;
  titled.files.reserve(plan.files.size());
  for (const project::ScaffoldFile& file : plan.files) {
    if (file.path != "project.json") {
      titled.files.push_back(file);
      continue;
    }
    const base::Json old = project::decodeDocumentObject(file.content, "project.json");
    base::Json manifest = base::Json::object();
    manifest["title"] = trimmed;
    for (const auto& [key, value] : old.items()) manifest[key] = value;
    titled.files.push_back(project::ScaffoldFile::text(file.path, manifest.dump(2)));
  }
  return titled;
}

// The parameters are values because this coroutine suspends several times; references to a
// caller's temporaries could dangle by then.
base::Future<project::ProjectManifest> ProjectCommands::createProject(project::ScaffoldPlan plan, std::string root,
                                                                      std::optional<std::string> locale,
                                                                      std::optional<std::string> title) const {
  // Locale first, title second, and the result replaces the parameter, so the files on disk and
  // the returned manifest come from the same adjusted plan.
  plan = withTitle(project::withWebLocale(plan, locale), title);
  // Must come before the plan is written, because the plan brings its own project.json and the
  // test would then find that one.
  base::Future<bool> occupied = fileSystem_->exists(base::joinPath(root, "project.json"));
  if (co_await occupied) throw ProjectCommandException("This folder already contains a project.json.");
  // Checks every path against the folder first, then writes each file atomically inside it.
  project::writeScaffoldPlan(plan, root);
  const project::ScaffoldFile* manifestFile = manifestFileOf(plan);
  if (!manifestFile) throw ProjectCommandException("Project plan has no project.json.");
  const project::ProjectManifest manifest = project::decodeManifest(manifestFile->content);

  // This step has no catch of its own: an error in creating the folder or writing a font ends
  // createProject, with the plan's files already on disk.
  base::Future<void> icons = materialiseDefaultIcons_(root);
  co_await icons;
  base::Future<void> state = seedEditorState_(root, manifest);
  co_await state;
  base::Future<void> ignored = ensureGitignore(root);
  co_await ignored;
  co_return manifest;
}

base::Future<void> ProjectCommands::materialiseDefaultIcons_(std::string root) const {
  const std::string folder = base::resolveInsideRoot(root, kProjectCommandIconsFolder);
  base::Future<void> created = fileSystem_->createDirectory(folder);
  co_await created;
  base::Json records = base::Json::object();
  for (const DefaultIconFont& font : kDefaultIconFonts) {
    std::optional<std::vector<std::uint8_t>> bytes;
    // Two places are tried per font, and the first with non-empty bytes wins. `bytes` is
    // overwritten by each attempt, so after the loop it holds the last answer, which may still be
    // empty.
    for (const std::string prefix : {"packages/tovik_quillon_render/assets/icons/", "assets/icons/"}) {
      base::Future<std::optional<std::vector<std::uint8_t>>> loaded = loadAsset_(prefix + font.file);
      bytes = co_await loaded;
      if (bytes && !bytes->empty()) break;
    }
    // A font that could not be loaded gets neither a file nor a record, so icons.json names only
    // fonts that were written.
    if (!bytes || bytes->empty()) continue;
    const std::string target = base::resolveInsideRoot(folder, font.file);
    base::writeFileAtomically(target, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    base::Json record = base::Json::object();
    record["family"] = font.family;
    // Recorded relative to the project root, for example "data/icons/MaterialIcons.otf", so the
    // project can be moved.
    record["path"] = std::string(kProjectCommandIconsFolder) + "/" + font.file;
    record["styled"] = font.styled;
    records[font.id] = std::move(record);
  }
  // With no font loaded there is no icons.json, though the folder created above remains.
  if (records.empty()) co_return;
  base::Future<void> written = fileSystem_->writeFile(base::resolveInsideRoot(folder, "icons.json"), records.dump(2));
  co_await written;
}

base::Future<void> ProjectCommands::seedEditorState_(std::string root, project::ProjectManifest manifest) const {
  const project::BuildConfiguration* first = manifest.configurations.empty() ? nullptr : &manifest.configurations.front();
  // The fallback when neither the first configuration nor the manifest names an entry. If the
  // configuration says "a.tovik" and the manifest "b.tovik", the editor starts with "a.tovik".
  std::string entry = "tovik/main.tovik";
  if (first && first->entry) {
    entry = *first->entry;
  } else if (manifest.entry) {
    entry = *manifest.entry;
  }
  // Composed outside the try, so an error here reaches the caller; only resolving, creating and
  // writing are covered. Without configurations, kind and name are passed as none.
  const std::string text = EditorProjectState::initialStateJson(
      first ? std::optional<std::string>(first->kind) : std::nullopt,
      first ? std::optional<std::string>(first->name) : std::nullopt, entry);
  try {
    const std::string stateFolder = base::resolveInsideRoot(root, ".tovik");
    base::Future<void> created = fileSystem_->createDirectory(stateFolder);
    co_await created;
    base::Future<void> written = fileSystem_->writeFile(base::joinPath(stateFolder, "state.json"), text);
    co_await written;
  } catch (...) {
    // The project opens without a remembered state.
  }
}

base::Future<void> ProjectCommands::ensureGitignore(std::string root) const {
  try {
    const std::string path = base::resolveInsideRoot(root, ".gitignore");
    // Stays none when the file is missing, which keeps that case apart from an existing but empty
    // file.
    std::optional<std::string> old;
    base::Future<bool> present = fileSystem_->exists(path);
    if (co_await present) {
      base::Future<std::string> read = fileSystem_->readFile(path);
      old = co_await read;
    }
    // None means there is nothing to write, and the existing file is then left untouched.
    if (const std::optional<std::string> completed = git::ensureGitignoreEntries(old)) {
      base::Future<void> written = fileSystem_->writeFile(path, *completed);
      co_await written;
    }
  } catch (...) {
    printDiagnosticLine("[git] .gitignore update skipped: " + base::exceptionText(std::current_exception()));
  }
}

}  // namespace tovik::editor
