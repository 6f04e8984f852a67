// Fails when a coroutine reads, after a wait, what its caller or its object may have ended meanwhile.
// The second argument lists the member coroutines not yet looked at ("file function" a line): their
// member reads are let through until they are mended or justified; a line left without a read is
// named, to be taken out, without failing a change that mended it.
#include <fstream>
#include <iostream>
#include <set>
#include <utility>

#include "tools/layer_check/await_lifetimes.h"

namespace {

using Entry = std::pair<std::string, std::string>;

std::set<Entry> readPending(const std::string& path) {
  std::set<Entry> pending;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t space = line.find(' ');
    if (space != std::string::npos) pending.insert({line.substr(0, space), line.substr(space + 1)});
  }
  return pending;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::cerr << "usage: tovik_await_lifetime_check <source root> [<member coroutines not yet looked at>]\n";
    return 2;
  }
  const std::set<Entry> pending = argc == 3 ? readPending(argv[2]) : std::set<Entry>{};
  std::set<Entry> seen;
  int reported = 0;
  for (const auto& each : tovik::layers::findAwaitLifetimes(std::filesystem::path(argv[1]))) {
    const Entry entry{each.file, each.function};
    if (each.kind == "member" && pending.count(entry) != 0) {
      seen.insert(entry);
      continue;
    }
    std::cout << tovik::layers::describe(each) << "\n";
    ++reported;
  }
  for (const Entry& entry : pending)
    if (seen.count(entry) == 0)
      std::cout << entry.first << ": " << entry.second
                << " reads no member after a wait now: take its line out\n";
  if (reported > 0) {
    std::cout << reported << " read(s) after a wait of what may have ended\n";
    return 1;
  }
  std::cout << "no coroutine reads after a wait what may have ended (" << pending.size()
            << " member coroutines not yet looked at)\n";
  return 0;
}
