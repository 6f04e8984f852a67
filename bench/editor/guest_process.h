#pragma once

// The preview guest a benchmark's studio started, found through /proc.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace tovik::editor::guest_process {

inline int parentOf(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  char state = 0;
  int parent = 0;
  std::sscanf(text.c_str() + close + 1, " %c %d", &state, &parent);
  return parent;
}

// The studio program this process started as its guest (it may sit below a helper process); 0 for none.
inline int guestProcess() {
  const int self = ::getpid();
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const int pid = std::atoi(name.c_str());
    std::error_code error;
    const auto exe = std::filesystem::read_symlink(entry.path() / "exe", error);
    if (error || exe.filename() != "tovik_studio") continue;
    for (int up = parentOf(pid), depth = 0; up > 1 && depth < 4; up = parentOf(up), ++depth) {
      if (up == self) return pid;
    }
  }
  return 0;
}

}  // namespace tovik::editor::guest_process
