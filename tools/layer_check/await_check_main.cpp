// Fails when an expression that awaits builds a temporary that g++ 12 destroys twice.
#include <iostream>

#include "tools/layer_check/await_temporaries.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tovik_await_check <source root>\n";
    return 2;
  }
  const auto found = tovik::layers::findAwaitTemporaries(std::filesystem::path(argv[1]));
  for (const auto& each : found) std::cout << tovik::layers::describe(each) << "\n";
  if (!found.empty()) {
    std::cout << found.size() << " temporary(ies) built in an expression that awaits\n";
    return 1;
  }
  std::cout << "no expression that awaits builds a temporary destroyed twice\n";
  return 0;
}
