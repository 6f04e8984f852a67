/*
 * Finds project templates among the bundled assets, lists them for choosing and makes project
 * files from one. Templates are recognised purely by asset key: the first folder below the
 * template root is the id. Listing reads just the template.json files and skips what it cannot
 * use, whereas loading reads all the files of one template and throws on a failure. Loaded content
 * is cached by id and shared, so making several projects from one template reads its assets once
 * it is cached no more.
 */
#include "editor/services/project_template_repository.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "base/json/json.h"
#include "base/text/case_mapping.h"
#include "base/text/utf8.h"
#include "project/templates/template_instantiator.h"
#include "render/components/images/tovik_asset_bundle.h"

namespace tovik::editor {
namespace {

// The key must be longer than the prefix, so a key equal to the folder itself is not taken for a
// file in it.
bool templateKeyStartsWith(const std::string& key, const std::string& prefix) {
  return key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

ProjectTemplateRepository::ProjectTemplateRepository(BundleSource bundle,
                                                     AssetKeySource assetKeys, const std::string& interfaceRoot)
    : bundle_(std::move(bundle)), assetKeys_(std::move(assetKeys)), templateRoot_(interfaceRoot + "/project_templates") {}

// Wraps a fixed bundle as a source; the other constructor takes a function that is asked anew at
// each read.
ProjectTemplateRepository::ProjectTemplateRepository(std::shared_ptr<render::TovikAssetBundle> bundle,
                                                     AssetKeySource assetKeys, const std::string& interfaceRoot)
    : ProjectTemplateRepository([bundle = std::move(bundle)] { return bundle; }, std::move(assetKeys),
                                interfaceRoot) {}

std::vector<std::string> ProjectTemplateRepository::templateIdsAmong_(const std::vector<std::string>& keys) const {
  const std::string prefix = templateRoot_ + "/";
  std::vector<std::string> ids;
  std::set<std::string> seen;
  for (const std::string& key : keys) {
    if (!templateKeyStartsWith(key, prefix)) continue;
    const std::string rest = key.substr(prefix.size());
    const std::string id = rest.substr(0, rest.find('/'));
    if (!id.empty() && seen.insert(id).second) ids.push_back(id);
  }
  return ids;
}

base::Future<std::vector<project::ProjectTemplate>> ProjectTemplateRepository::list() const {
  base::Future<std::vector<std::string>> listed = assetKeys_();
  const std::vector<std::string> keys = co_await listed;
  std::vector<project::ProjectTemplate> templates;
  for (const std::string& id : templateIdsAmong_(keys)) {
    std::optional<std::string> text;
    try {
      base::Future<std::optional<std::string>> read = bundle_()->loadString(templateRoot_ + "/" + id + "/template.json");
      text = co_await read;
    } catch (...) {
      // One unreadable template does not hide the others.
      continue;
    }
    if (!text) continue;
    const std::optional<base::Json> object = base::tryParseJson(*text);
    if (!object || !object->is_object()) continue;
    try {
      templates.push_back(project::ProjectTemplate::fromJson(*object));
    } catch (...) {
      // A template without a usable id is not offered.
    }
  }
  // Names that differ only in case compare equal and keep the order of the asset keys.
  std::stable_sort(templates.begin(), templates.end(),
                   [](const project::ProjectTemplate& a, const project::ProjectTemplate& b) {
                     return base::toLowerCase(a.name) < base::toLowerCase(b.name);
                   });
  co_return templates;
}

// The result is shared and read-only. Only a complete load reaches the cache, so after a failure
// the next call reads the assets again. The repository must outlive the returned future, since
// members are used after the waits.
base::Future<std::shared_ptr<const TemplateContent>> ProjectTemplateRepository::load(std::string id) {
  if (const auto cached = cache_.find(id); cached != cache_.end()) co_return cached->second;
  base::Future<std::vector<std::string>> listed = assetKeys_();
  const std::vector<std::string> keys = co_await listed;
  const std::string prefix = templateRoot_ + "/" + id + "/";
  auto content = std::make_shared<TemplateContent>();
  for (const std::string& key : keys) {
    if (!templateKeyStartsWith(key, prefix)) continue;
    base::Future<std::optional<std::vector<std::uint8_t>>> read = bundle_()->load(key);
    std::optional<std::vector<std::uint8_t>> bytes = co_await read;
    if (!bytes) throw std::runtime_error("The template file " + key + " could not be read.");
    std::string relative = key.substr(prefix.size());
    std::string text(bytes->begin(), bytes->end());
    // The bytes decide, not the file name: valid UTF-8 is text, the rest binary. The text is a
    // copy, so the original bytes are still whole when moved into the binaries. The template.json
    // is collected like the other files.
    if (base::isValidUtf8(text)) {
      content->texts.emplace_back(std::move(relative), std::move(text));
    } else {
      content->binaries.emplace_back(std::move(relative), std::move(*bytes));
    }
  }
  // No file under the prefix means the id is unknown.
  if (content->texts.empty() && content->binaries.empty())
    throw std::runtime_error("There is no project template \"" + id + "\".");
  // A load that finished first keeps its answer, so every caller sees the same files.
  const auto entry = cache_.emplace(id, std::move(content)).first;
  co_return entry->second;
}

// Works from the cached content without changing it, so a later project starts from the same
// files. An unknown id or unreadable file throws from load() before anything is made.
base::Future<project::TemplateInstance> ProjectTemplateRepository::instantiate(std::string id, std::string projectId) {
  base::Future<std::shared_ptr<const TemplateContent>> loaded = load(id);
  const std::shared_ptr<const TemplateContent> content = co_await loaded;
  co_return project::TemplateInstantiator::instantiate(content->binaries, content->texts, projectId);
}

}  // namespace tovik::editor
