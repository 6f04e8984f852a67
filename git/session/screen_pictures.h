#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "git/session/snapshot_types.h"

namespace tovik::editor {

// What draws the git session's pictures of a changed screen: before, after and the pixels that
// differ. The studio's offscreen renderer is one; a session without it shows no pictures.
class ScreenPictures {
 public:
  virtual ~ScreenPictures() = default;

  // None for the application shell and when no state could be drawn; `before` is none for an
  // added screen. Imports are read from the disk inside `projectRoot`.
  virtual base::Future<std::optional<SnapshotDiffResult>> compare(SnapshotSide after,
                                                                  std::optional<SnapshotSide> before,
                                                                  std::string path,
                                                                  std::string projectRoot) = 0;
  virtual std::optional<std::vector<std::uint8_t>> bytes(const std::string& key) const = 0;

  // A line starting with "AppMainBuilder" as a whole word.
  static bool isAppShellSource(const std::string& source);
};

}  // namespace tovik::editor
