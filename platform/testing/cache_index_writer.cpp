// tovik_cache_index_writer INDEX PREFIX COUNT [hang]: puts COUNT entries "<PREFIX>/<n>" into the
// cache index one after another, as another studio process would. With "hang" it stops for
// good just before its first rename, holding the lock, until it is killed.

#include <unistd.h>

#include <cstdio>
#include <string>

#include "base/async/future.h"
#include "base/loop/event_loop.h"
#include "platform/store/cache_index.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: tovik_cache_index_writer INDEX PREFIX COUNT [hang]\n");
    return 2;
  }
  const bool hang = argc > 4 && std::string(argv[4]) == "hang";
  base::EventLoop loop;
  tovik::platform::CacheIndex index(argv[1], [hang](const std::string&) {
    if (!hang) return;
    std::printf("renaming\n");
    std::fflush(stdout);
    while (true) ::pause();
  });
  const int count = std::stoi(argv[3]);
  for (int i = 0; i < count; ++i) {
    tovik::platform::CacheEntry entry;
    entry.file = std::string(argv[2]) + "/" + std::to_string(i) + "/file";
    entry.size = i;
    base::waitFor(index.put(std::string(argv[2]) + "/" + std::to_string(i), entry));
  }
  return 0;
}
