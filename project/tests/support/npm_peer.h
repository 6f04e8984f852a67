#pragma once

// Installs a pinned npm package set (package.json and package-lock.json kept in the test
// data) beside the test binary, once, with integrity checks and without install scripts.

#include <filesystem>
#include <optional>
#include <string>

#include "project/tests/support/process_run.h"

namespace tovik::project::testing {

// The folder holding node_modules, or absent (with `why` set) when npm cannot install.
inline std::optional<std::filesystem::path> installNpmPeer(const std::string& dataFolder, std::string& why) {
  namespace fs = std::filesystem;
  if (!programExists("/usr/bin/node") || !programExists("/usr/bin/npm")) {
    why = "node or npm is not installed";
    return std::nullopt;
  }
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  const fs::path target = (ec ? fs::temp_directory_path() : exe.parent_path()) / "npm-peers" / dataFolder;
  const fs::path source = fs::path(TOVIK_TEST_DATA_DIR) / dataFolder;
  const std::string lock = readFile(source / "package-lock.json");
  if (readFile(target / "package-lock.json") == lock && fs::exists(target / "node_modules")) return target;
  fs::create_directories(target);
  fs::copy_file(source / "package.json", target / "package.json", fs::copy_options::overwrite_existing);
  fs::copy_file(source / "package-lock.json", target / "package-lock.json",
                fs::copy_options::overwrite_existing);
  auto result = runProcess({"npm", "ci", "--ignore-scripts", "--no-audit", "--no-fund", "--loglevel=error",
                            "--fetch-timeout=20000", "--fetch-retries=1"},
                           target.string());
  if (!result || result->exitCode != 0) {
    fs::remove(target / "package-lock.json", ec);
    why = "npm could not install the pinned peer package (is the npm registry reachable?)";
    return std::nullopt;
  }
  return target;
}

}  // namespace tovik::project::testing
