#include "editor/services/project_commands.h"

#include "base/async/exception_text.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/files/root_path.h"
#include "base/json/json.h"
#include "base/loop/run_on_worker.h"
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
      return base::makeReadyFuture(std::optional<std::vector<std::uint8_t>>());
    }
  };
}

project::ScaffoldPlan ProjectCommands::withTitle(const project::ScaffoldPlan& plan,
                                                 const std::optional<std::string>& title) {
  const std::string trimmed = title ? std::string(base::trim(*title)) : std::string();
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

base::Future<project::ProjectManifest> ProjectCommands::createProject(project::ScaffoldPlan plan, std::string root,
                                                                      std::optional<std::string> locale,
                                                                      std::optional<std::string> title) const {
  plan = withTitle(project::withWebLocale(plan, locale), title);
  base::Future<bool> occupied = fileSystem_->exists(base::joinPath(root, "project.json"));
  if (co_await occupied) throw ProjectCommandException("This folder already contains a project.json.");
  // Checks every path against the folder first, then writes each file atomically inside it; off
  // the loop, as every write below, so a slow disk holds no key typed meanwhile.
  base::Future<void> planned = base::runOnWorker([plan, root] { project::writeScaffoldPlan(plan, root); });
  co_await planned;
  const project::ScaffoldFile* manifestFile = manifestFileOf(plan);
  if (!manifestFile) throw ProjectCommandException("Project plan has no project.json.");
  const project::ProjectManifest manifest = project::decodeManifest(manifestFile->content);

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
  std::vector<std::pair<std::string, std::string>> fonts;
  base::Json records = base::Json::object();
  for (const DefaultIconFont& font : kDefaultIconFonts) {
    std::optional<std::vector<std::uint8_t>> bytes;
    for (const std::string prefix : {"packages/tovik_quillon_render/assets/icons/", "assets/icons/"}) {
      base::Future<std::optional<std::vector<std::uint8_t>>> loaded = loadAsset_(prefix + font.file);
      bytes = co_await loaded;
      if (bytes && !bytes->empty()) break;
    }
    if (!bytes || bytes->empty()) continue;
    fonts.emplace_back(base::resolveInsideRoot(folder, font.file), std::string(bytes->begin(), bytes->end()));
    base::Json record = base::Json::object();
    record["family"] = font.family;
    record["path"] = std::string(kProjectCommandIconsFolder) + "/" + font.file;
    record["styled"] = font.styled;
    records[font.id] = std::move(record);
  }
  base::Future<void> written =
      base::runOnWorker([files = fileSystem_->documentFileAccess(), folder, fonts = std::move(fonts),
                         index = records.empty() ? std::string() : records.dump(2)] {
        files.createDirectory(folder);
        for (const auto& [target, bytes] : fonts) base::writeFileAtomically(target, bytes);
        if (!index.empty()) files.writeFile(base::resolveInsideRoot(folder, "icons.json"), index);
      });
  co_await written;
}

base::Future<void> ProjectCommands::seedEditorState_(std::string root, project::ProjectManifest manifest) const {
  const project::BuildConfiguration* first = manifest.configurations.empty() ? nullptr : &manifest.configurations.front();
  std::string entry = "tovik/main.tovik";
  if (first && first->entry) {
    entry = *first->entry;
  } else if (manifest.entry) {
    entry = *manifest.entry;
  }
  std::string text = EditorProjectState::initialStateJson(
      first ? std::optional<std::string>(first->kind) : std::nullopt,
      first ? std::optional<std::string>(first->name) : std::nullopt, entry);
  base::Future<void> written =
      base::runOnWorker([files = fileSystem_->documentFileAccess(), root, text = std::move(text)] {
        try {
          const std::string stateFolder = base::resolveInsideRoot(root, ".tovik");
          files.createDirectory(stateFolder);
          files.writeFile(base::joinPath(stateFolder, "state.json"), text);
        } catch (...) {
          // The project opens without a remembered state.
        }
      });
  co_await written;
}

base::Future<void> ProjectCommands::ensureGitignore(std::string root) const {
  base::Future<std::optional<std::string>> ensured =
      base::runOnWorker([files = fileSystem_->documentFileAccess(), root]() -> std::optional<std::string> {
        try {
          const std::string path = base::resolveInsideRoot(root, ".gitignore");
          std::optional<std::string> old;
          if (base::statPath(path, base::FollowLinks::no)) old = files.readFile(path);
          if (const std::optional<std::string> completed = git::ensureGitignoreEntries(old))
            files.writeFile(path, *completed);
          return std::nullopt;
        } catch (...) {
          return base::exceptionText(std::current_exception());
        }
      });
  const std::optional<std::string> failure = co_await ensured;
  if (failure) printDiagnosticLine("[git] .gitignore update skipped: " + *failure);
}

}  // namespace tovik::editor
