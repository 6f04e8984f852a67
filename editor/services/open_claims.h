#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace tovik::editor {

// Claims on opening a project, shared by every studio process of this user, so that a link
// delivered twice (or to two windows) opens its project once. A claim is a file named by a hash of
// the project path in a folder only this user can enter; it is made exclusively and never through
// a symbolic link.
class OpenClaims {
 public:
  static constexpr std::chrono::seconds kClaimLifetime{10};
  using WallClock = std::function<std::chrono::system_clock::time_point()>;

  // `folder` empty: the default claim folder (see defaultFolder).
  explicit OpenClaims(std::string folder = {}, WallClock now = nullptr);

  // False when a claim for the same project is younger than the lifetime, or another process made
  // one at the same moment; otherwise true (an older claim is replaced; a failure of the claim
  // folder answers true, so a link is never lost to it).
  [[nodiscard]] bool claimOpenProject(const std::string& projectPath) const;

  // "$XDG_RUNTIME_DIR/tovik-open-claims", else "~/.tovik/open-claims".
  static std::string defaultFolder();
  // The claim file's name for a project path: "open-" and the path's 32-bit FNV-1a hash in
  // lower-case hexadecimal without leading zeros.
  static std::string claimNameFor(const std::string& projectPath);
  const std::string& folder() const { return folder_; }

 private:
  bool prepareFolder() const;
  std::optional<std::chrono::system_clock::time_point> claimTime(const std::string& file) const;
  bool createClaim(const std::string& file) const;

  std::string folder_;
  WallClock now_;
};

}  // namespace tovik::editor
