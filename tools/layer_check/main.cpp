// Fails when a source includes a file of a library that the root build file adds after its own.
#include <iostream>

#include "tools/layer_check/include_climbs.h"
#include "tools/layer_check/layer_order.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tovik_layer_check <source root>\n";
    return 2;
  }
  const std::filesystem::path root = argv[1];
  const auto order = tovik::layers::LayerOrder::fromRootBuildFile(root);
  if (!order) {
    std::cerr << "no layer order (foreach(folder ...)) in " << (root / "CMakeLists.txt").string() << "\n";
    return 2;
  }
  const auto climbs = tovik::layers::findIncludeClimbs(root, *order);
  for (const auto& climb : climbs) std::cout << tovik::layers::describe(climb) << "\n";
  if (!climbs.empty()) {
    std::cout << climbs.size() << " include(s) climb a layer\n";
    return 1;
  }
  std::cout << "no include climbs a layer (" << order->folders().size() << " layers)\n";
  return 0;
}
