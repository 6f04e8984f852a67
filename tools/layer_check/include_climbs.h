#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/layer_check/layer_order.h"

namespace tovik::layers {

struct IncludeClimb {
  std::string file;  // relative to the source root
  int line = 0;
  std::string included;  // relative to the source root
  std::string fromFolder;
  std::string toFolder;
};

// The program's composition root sees every layer.
inline constexpr const char* kCompositionRoot = "app/entry/main.cpp";

// Every quoted include in the layered folders' sources (tests too) that names a file of a later layer.
std::vector<IncludeClimb> findIncludeClimbs(const std::filesystem::path& sourceRoot, const LayerOrder& order);

std::string describe(const IncludeClimb& climb);

}  // namespace tovik::layers
