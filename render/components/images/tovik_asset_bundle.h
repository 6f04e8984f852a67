#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"

namespace tovik::render {

// Files shipped with the program (or installed by the content runtime), read by key.
class TovikAssetBundle {
 public:
  virtual ~TovikAssetBundle() = default;
  virtual base::Future<std::optional<std::string>> loadString(const std::string& key) = 0;
  virtual base::Future<std::optional<std::vector<std::uint8_t>>> load(const std::string& key) = 0;
};

// A bundle over a folder. Keys are relative paths; a key that could leave the folder (absolute, with an
// empty, "." or ".." segment, or a backslash) reads nothing. Keys may also name files installed elsewhere
// on the system. Texts are kept once read.
class TovikFileAssetBundle : public TovikAssetBundle {
 public:
  TovikFileAssetBundle(std::filesystem::path root, std::map<std::string, std::filesystem::path> systemFiles = {});
  base::Future<std::optional<std::string>> loadString(const std::string& key) override;
  base::Future<std::optional<std::vector<std::uint8_t>>> load(const std::string& key) override;
  // Whether the key reads a file installed by the system rather than one of the folder.
  bool isSystemFile(const std::string& key) const;

  // The program's own bundle: the folder of the running executable, with the built-in icon fonts that
  // system font packages provide.
  static std::shared_ptr<TovikFileAssetBundle> root();

 private:
  std::optional<std::filesystem::path> fileFor(const std::string& key) const;
  std::filesystem::path root_;
  std::map<std::string, std::filesystem::path> systemFiles_;
  std::map<std::string, std::string> texts_;
};

// The bundle asset data loaders read from: the content runtime's when it installed one, else the root one.
std::shared_ptr<TovikAssetBundle> tovikContentBundle();

// Files larger than this are not read.
inline constexpr std::int64_t kTovikMaxAssetBytes = std::int64_t(64) << 20;

}  // namespace tovik::render
