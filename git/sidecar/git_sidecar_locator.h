#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "git/protocol/sidecar_message.h"

namespace tovik::git {

// Where the engine lives in an installed studio: beside the studio program.
struct GitSidecarLayout {
  std::string executableName = "tovik_git";
  std::string sidecarIn(const std::string& folder) const;
};

// The engine's path without probing: TOVIK_GIT_BIN when set (and only it), else the engine beside
// the studio, else the CMake build of a development checkout at most 12 folders above the studio.
std::optional<std::string> resolveGitSidecar(const std::map<std::string, std::string>& environment,
                                             const std::string& studioExecutable,
                                             const std::function<bool(const std::string&)>& fileExists);

// Runs the engine with "--version" (3 s at most) and reads the hello it prints.
base::Future<std::optional<SidecarHello>> probeSidecar(std::string path);

// Finds and probes the engine once; later calls share the same answer.
class GitSidecarLocator {
 public:
  using Probe = std::function<base::Future<std::optional<SidecarHello>>(std::string)>;
  GitSidecarLocator(std::map<std::string, std::string> environment, std::string studioExecutable,
                    std::function<bool(const std::string&)> fileExists = {}, Probe probe = {});
  base::Future<std::optional<std::string>> resolve();
  // The path the search probes, found without probing it: what `resolve` settles on when the
  // probe succeeds.
  std::optional<std::string> candidate() const;

 private:
  base::Future<std::optional<std::string>> search();
  std::map<std::string, std::string> environment_;
  std::string studioExecutable_;
  std::function<bool(const std::string&)> fileExists_;
  Probe probe_;
  std::optional<base::Future<std::optional<std::string>>> result_;
};

}  // namespace tovik::git
