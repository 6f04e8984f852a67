#pragma once

#include <string>

#include "render/components/images/tovik_loader_functions.h"
#include "render/runtime/hosts/tovik_bytes_loader_interface.h"
#include "render/runtime/hosts/tovik_data_loader_interface.h"

namespace tovik::render {

// Reads project files from the program's content bundle under a path prefix. Never fails: every failure
// reads as nothing.
class AssetTovikDataLoader : public TovikDataLoaderInterface, public TovikBytesLoaderInterface {
 public:
  explicit AssetTovikDataLoader(std::string prefix = "") : prefix_(std::move(prefix)) {}
  base::Future<std::optional<std::string>> loadString(const std::string& path) override;
  base::Future<std::optional<std::vector<std::uint8_t>>> loadBytes(const std::string& path) override;
  // The two reads as function values, for the font registrars.
  TovikLoadString loadStringFunction();
  TovikLoadBytes loadBytesFunction();

  const std::string& prefix() const { return prefix_; }
  // The bundle key of a project path.
  std::string key(const std::string& path) const { return prefix_.empty() ? path : prefix_ + "/" + path; }

 private:
  std::string prefix_;
};

}  // namespace tovik::render
