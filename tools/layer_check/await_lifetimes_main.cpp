// Fails when a coroutine reads, after a wait, what its caller or its object may have ended meanwhile.
#include <iostream>

#include "tools/layer_check/await_lifetimes.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tovik_await_lifetime_check <source root>\n";
    return 2;
  }
  const auto found = tovik::layers::findAwaitLifetimes(std::filesystem::path(argv[1]));
  for (const auto& each : found) std::cout << tovik::layers::describe(each) << "\n";
  if (!found.empty()) {
    std::cout << found.size() << " read(s) after a wait of what may have ended\n";
    return 1;
  }
  std::cout << "no coroutine reads after a wait what may have ended\n";
  return 0;
}
