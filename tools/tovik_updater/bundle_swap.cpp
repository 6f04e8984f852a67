#include "tools/tovik_updater/bundle_swap.h"

#include <filesystem>
#include <system_error>

namespace tovik::updater {

namespace fs = std::filesystem;

void moveFolder(const std::string& from, const std::string& to) {
  std::error_code error;
  fs::rename(from, to, error);
  if (!error) return;
  if (error != std::errc::cross_device_link) throw fs::filesystem_error("rename", from, to, error);
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  fs::remove_all(from);
}

void swapIn(const std::string& current, const std::string& fresh, const std::string& aside) {
  fs::remove_all(aside);
  fs::rename(current, aside);
  try {
    moveFolder(fresh, current);
  } catch (...) {
    std::error_code ignored;
    fs::remove_all(current, ignored);
    fs::rename(aside, current);
    throw;
  }
}

void restore(const std::string& current, const std::string& aside) {
  const std::string broken = current + ".failed";
  std::error_code ignored;
  fs::remove_all(broken, ignored);
  fs::rename(current, broken);
  fs::rename(aside, current);
  fs::remove_all(broken, ignored);
}

}  // namespace tovik::updater
