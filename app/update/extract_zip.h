#pragma once

#include <string>

#include "base/async/future.h"

namespace base {
class BlockingWorkers;
}

namespace tovik::app::update {

// Unpacks a zip archive into `destination`: entries whose path would leave it are skipped, a
// link is made only when its target stays inside, the execute bit of a file is kept, and
// AppleDouble debris ("._" files and "__MACOSX" folders) is removed afterwards. Fails with a
// FileError "no archive to unpack" when nothing is at `archivePath`, and stops at 4 GiB of
// content or 200,000 entries.
void unpackZip(const std::string& archivePath, const std::string& destination);

// The same on a short-lived thread of `workers`; completes on the loop that asked.
base::Future<void> extractZip(base::BlockingWorkers& workers, std::string archivePath,
                              std::string destination);

}  // namespace tovik::app::update
