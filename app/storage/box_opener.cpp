/*
 * Opens a store's box on first use and shares that one opening through the future in opening_,
 * which box fills and reset empties.
 */
#include "app/storage/box_opener.h"

#include <utility>

#include "app/storage/sqlite_box.h"
#include "base/files/file_system.h"

namespace tovik::app {

BoxOpener::BoxOpener(std::string boxName, DirectoryProvider directory)
    : boxName_(std::move(boxName)), directory_(std::move(directory)) {}

BoxOpener::~BoxOpener() = default;

base::Future<std::shared_ptr<SqliteBox>> BoxOpener::box() {
  // A pending opening is valid and has no error, so callers arriving meanwhile share it; after a
  // failure the next call tries again.
  if (!opening_.isValid() || opening_.hasError()) opening_ = openNow();
  return opening_;
}

base::Future<std::shared_ptr<SqliteBox>> BoxOpener::openNow() {
  const std::string folder = co_await directory_();
  try {
    // The folder has to exist before SqliteBox::open is called on it.
    base::makeDirectories(folder);
  } catch (const std::exception& error) {
    throw BoxError("Cannot make the folder of the box " + boxName_ + ": " + error.what());
  }
  co_return std::shared_ptr<SqliteBox>(SqliteBox::open(folder, boxName_));
}

base::Future<void> BoxOpener::reset() {
  // opening_ is emptied before the wait, so a call to box() during it starts a new opening instead
  // of getting the one being let go.
  base::Future<std::shared_ptr<SqliteBox>> opening = std::exchange(opening_, {});
  if (!opening.isValid()) co_return;
  try {
    std::shared_ptr<SqliteBox> box = co_await opening;
    // The box closes when the last operation holding it lets go.
  } catch (...) {
  }
}

}  // namespace tovik::app
