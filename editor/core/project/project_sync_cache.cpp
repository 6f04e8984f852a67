/*
 * Reads and writes a project's sync record, three optional texts in a JSON file, through the given
 * file system or the shared one. Reading gives an empty record when the file is absent and also
 * when it cannot be read or parsed, so callers cannot tell these cases apart. Writing replaces the
 * record as a whole.
 */
#include "editor/core/project/project_sync_cache.h"

#include <stdexcept>

#include "base/json/json.h"
#include "editor/core/fs/local_editor_file_system.h"

namespace tovik::editor {
namespace {

std::optional<std::string> syncCacheText(const base::Json& object, const char* key) {
  const base::Json* member = base::getMember(object, key);
  // Null counts as absent; another type throws, and read() then drops the whole record rather than
  // keep part of it.
  if (!member || member->is_null()) return std::nullopt;
  if (!member->is_string()) throw std::runtime_error(std::string(key) + " is not a string");
  return member->get<std::string>();
}

}  // namespace

ProjectSyncCache::ProjectSyncCache(std::shared_ptr<LocalEditorFileSystem> fileSystem)
    : fileSystem_(fileSystem ? std::move(fileSystem) : LocalEditorFileSystem::shared()) {}

base::Future<SyncCacheData> ProjectSyncCache::read(const std::string& projectRoot) const {
  // Worked out before the first wait, as projectRoot is a reference that may not outlive it.
  const std::string file = filePath(projectRoot);
  base::Future<bool> exists = fileSystem_->exists(file);
  if (!co_await exists) co_return SyncCacheData{};
  SyncCacheData data;
  try {
    base::Future<std::string> read = fileSystem_->readFile(file);
    const std::string text = co_await read;
    const base::Json object = base::parseJson(text);
    if (!object.is_object()) throw std::runtime_error("not an object");
    data = {syncCacheText(object, "lastSyncedRevisionId"), syncCacheText(object, "revisionLabel"),
            syncCacheText(object, "contentHash")};
  } catch (...) {
    data = SyncCacheData{};
  }
  co_return data;
}

base::Future<void> ProjectSyncCache::write(const std::string& projectRootGiven, const SyncCacheData& dataGiven) const {
  // Copied before the first wait, since the referenced objects may be gone when the coroutine goes
  // on.
  const SyncCacheData data = dataGiven;
  const std::string projectRoot = projectRootGiven;
  base::Future<void> folder = fileSystem_->createDirectory(projectRoot + "/.tovik");
  co_await folder;
  base::Json object = base::Json::object();
  // An unset text is left out of the file and reads back as none.
  if (data.lastSyncedRevisionId) object["lastSyncedRevisionId"] = *data.lastSyncedRevisionId;
  if (data.revisionLabel) object["revisionLabel"] = *data.revisionLabel;
  if (data.contentHash) object["contentHash"] = *data.contentHash;
  base::Future<void> written = fileSystem_->writeFile(filePath(projectRoot), base::writePrettyJson(object));
  co_await written;
}

}  // namespace tovik::editor
