#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/async/future.h"

namespace tovik::app {

class SqliteBox;

// The folder a store keeps its box in, asked on the first use.
using DirectoryProvider = std::function<base::Future<std::string>()>;

// One store's memoised opening of its box: concurrent first uses share it, and `reset` closes
// the box so that the next use opens it again. A failed opening is not kept.
// survives-wait(this): a member of the render host's cache and record store, installed once at start and kept
// for the process's run.
class BoxOpener {
 public:
  BoxOpener(std::string boxName, DirectoryProvider directory);
  ~BoxOpener();

  // Fails with BoxError when the box cannot be opened.
  base::Future<std::shared_ptr<SqliteBox>> box();
  // Closes the box; failures on the way are ignored.
  base::Future<void> reset();

  const std::string& boxName() const { return boxName_; }

 private:
  base::Future<std::shared_ptr<SqliteBox>> openNow();

  std::string boxName_;
  DirectoryProvider directory_;
  base::Future<std::shared_ptr<SqliteBox>> opening_;
};

}  // namespace tovik::app
