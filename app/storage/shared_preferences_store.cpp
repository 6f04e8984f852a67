/*
 * Holds the settings in memory and writes changes back to a JSON file that several processes may
 * share. set and remove update values_ at once, so get sees them immediately, and note the change
 * in pending_. A flush posted to the event loop then merges just those changes into the file's
 * current content under a lock.
 */
#include "app/storage/shared_preferences_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <iostream>

#include "app/storage/application_support.h"
#include "base/files/file_system.h"
#include "base/json/json.h"

namespace tovik::app {

namespace {

std::map<std::string, StorageValue> readValues(const std::string& path) {
  std::map<std::string, StorageValue> values;
  if (!base::pathExists(path)) return values;
  std::optional<base::Json> json;
  try {
    json = base::tryParseJson(base::readTextFile(path));
  } catch (const std::exception& error) {
    throw StorageError("Cannot read the preferences " + path + ": " + error.what());
  }
  // A damaged file is not taken for an empty one, because flush would then write over its content.
  if (!json || !json->is_object()) throw StorageError("The preferences " + path + " are not a JSON object");
  for (const auto& [key, value] : json->items()) {
    if (value.is_string()) {
      values[key] = value.get<std::string>();
    } else if (value.is_boolean()) {
      values[key] = value.get<bool>();
    } else if (value.is_number_integer()) {
      values[key] = value.get<std::int64_t>();
    } else if (value.is_number()) {
      values[key] = value.get<double>();
    }
  }
  return values;
}

base::Json toJson(const std::map<std::string, StorageValue>& values) {
  base::Json json = base::Json::object();
  for (const auto& [key, value] : values) {
    std::visit([&](const auto& held) { json[key] = held; }, value);
  }
  return json;
}

// Holds an exclusive lock on "<path>.lock" while processes merge their changes.
class FileLock {
 public:
  explicit FileLock(const std::string& path)
      : fd_(::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    // flock waits until other holders let go; closing the descriptor in the destructor releases
    // the lock.
    if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0) throw StorageError("Cannot lock the preferences " + path);
  }
  ~FileLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_;
};

}  // namespace

base::Future<std::shared_ptr<SharedPreferencesStore>> SharedPreferencesStore::getInstance() {
  static std::shared_ptr<SharedPreferencesStore> instance;
  if (!instance) {
    const std::string folder = applicationSupportDirectory();
    try {
      base::makeDirectories(folder);
    } catch (const std::exception& error) {
      throw StorageError(std::string("Cannot make the application-support folder: ") + error.what());
    }
    // If reading the file throws, instance stays null and the next call tries again.
    instance = std::make_shared<SharedPreferencesStore>(folder + "/shared_preferences.json");
  }
  co_return instance;
}

SharedPreferencesStore::SharedPreferencesStore(std::string path)
    : path_(std::move(path)), values_(readValues(path_)) {}

SharedPreferencesStore::~SharedPreferencesStore() {
  // Ends the token first so that a flush still queued in the loop does not touch the destroyed
  // store, then writes what is pending.
  alive_.end();
  flush();
}

std::optional<StorageValue> SharedPreferencesStore::get(const std::string& key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

void SharedPreferencesStore::set(const std::string& key, StorageValue value) {
  values_[key] = value;
  pending_[key] = std::move(value);
  scheduleFlush();
}

void SharedPreferencesStore::remove(const std::string& key) {
  values_.erase(key);
  // An empty optional marks a removal, which flush has to repeat on the file.
  pending_[key] = std::nullopt;
  scheduleFlush();
}

void SharedPreferencesStore::scheduleFlush() {
  base::EventLoop* loop = base::EventLoop::currentOrNull();
  // Without a loop nothing could run the flush later, so it happens now.
  if (!loop) {
    flush();
    return;
  }
  // Changes made before the posted flush runs share one write.
  if (flushScheduled_) return;
  flushScheduled_ = true;
  loop->post([this, alive = alive_.token()] {
    if (alive.alive()) flush();
  });
}

void SharedPreferencesStore::flush() {
  // Reset before anything can fail, so that a later change can schedule another flush.
  flushScheduled_ = false;
  if (pending_.empty()) return;
  try {
    FileLock lock(path_);
    // Read again under the lock: if another process added "b" while "a" is pending here, the file
    // ends up with both.
    std::map<std::string, StorageValue> onDisk = readValues(path_);
    for (const auto& [key, change] : pending_) {
      if (change) {
        onDisk[key] = *change;
      } else {
        onDisk.erase(key);
      }
    }
    base::writeFileAtomically(path_, base::writePrettyJson(toJson(onDisk)));
    // Reached after a successful write; on failure the changes stay pending for the next flush.
    pending_.clear();
  } catch (const std::exception& error) {
    std::cerr << "[shared_preferences] writing " << path_ << " failed: " << error.what() << std::endl;
  }
}

}  // namespace tovik::app
