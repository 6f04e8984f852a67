/*
 * Stores key-value pairs as one JSON file, with an in-memory map in front of it. Reads and changes
 * go through the map, which is loaded when first needed and again when the path function names
 * another file. A change marks a flush as pending, and a microtask later writes the whole map.
 */
#include "preview_engine/client/project_file_storage.h"

#include <filesystem>

#include "base/files/file_system.h"
#include "base/loop/event_loop.h"
#include "language/values/tovik_json.h"

namespace tovik::preview_engine {

ProjectFileStorage::ProjectFileStorage(PathFunction path) : path_(std::move(path)) {}

language::TovikMap& ProjectFileStorage::map() {
  const std::string path = path_();
  if (cached_ && cachedPath_ == path) return *cached_;
  cachedPath_ = path;
  // The path and an empty map are in place before the read, so a failed read, bad JSON or JSON
  // that is not a map leaves an empty cache, and the file is not read again on each call.
  cached_.emplace();
  try {
    const language::TovikJsonResult read = language::tovikJsonDecode(base::readFile(path));
    if (read.ok && read.value.isMap()) cached_ = *read.value.asMap();
  } catch (const std::exception&) {
    // A missing or unreadable file holds nothing.
  }
  return *cached_;
}

base::Future<language::TovikValue> ProjectFileStorage::getValue(const std::string& key) {
  co_return map().get(key);
}

base::Future<void> ProjectFileStorage::setValue(const std::string& key, const language::TovikValue& value) {
  language::TovikMap& values = map();
  // Storing none removes the key. The future does not wait for the file to be written.
  if (value.isNone()) {
    values.erase(key);
  } else {
    values.set(key, value);
  }
  scheduleFlush();
  co_return;
}

void ProjectFileStorage::reset() {
  cached_.reset();
  cachedPath_.reset();
}

std::vector<std::pair<std::string, language::TovikValue>> ProjectFileStorage::entries() {
  std::vector<std::pair<std::string, language::TovikValue>> out;
  for (const auto& [key, value] : map().entries()) out.emplace_back(language::tovikTextForm(key), value);
  return out;
}

void ProjectFileStorage::scheduleFlush() {
  // Several changes before the microtask runs share one write.
  if (flushPending_) return;
  flushPending_ = true;
  base::EventLoop::current().scheduleMicrotask([this] { flush(); });
}

void ProjectFileStorage::flush() {
  // Cleared first, so that a change after this write, even a failed one, can schedule the next.
  flushPending_ = false;
  if (!cached_ || !cachedPath_) return;
  const language::TovikJsonResult written =
      language::tovikJsonEncode(language::TovikValue(std::make_shared<language::TovikMap>(*cached_)));
  // Values that cannot be encoded leave the existing file as it was.
  if (!written.ok) return;
  try {
    const std::string folder = std::filesystem::path(*cachedPath_).parent_path().string();
    // A bare file name has an empty parent, and then there is no folder to make.
    if (!folder.empty()) base::makeDirectories(folder);
    base::writeFileAtomically(*cachedPath_, written.value.asText());
  } catch (const std::exception&) {
    // The values stay in memory; the next change tries again.
  }
}

}  // namespace tovik::preview_engine
