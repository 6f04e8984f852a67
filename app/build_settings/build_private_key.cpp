/*
 * Locates and loads the machine's build private key. defaultPath() only chooses a path, and read()
 * then checks the file's type, permissions and content in that order. A missing file is a normal
 * case and stays silent, while a file that is present but unusable is reported with its path and
 * reason.
 */
#include "app/build_settings/build_private_key.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "base/files/file_system.h"

namespace tovik::app {

namespace {

constexpr std::size_t kKeyDigits = 64;

// Returns the empty result so that callers can report and leave in one statement. The file's
// content is never part of the message.
std::optional<std::string> refuse(const std::string& path, const std::string& why) {
  std::cerr << "[build_settings] refused the build private key " << path << ": " << why << std::endl;
  return std::nullopt;
}

}  // namespace

std::string BuildPrivateKey::besideProgram() {
  std::error_code error;
  // The link gives the path of the running binary itself, so starting the program through a
  // symlink still looks beside the real file.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return (self.parent_path() / "build_private_key").string();
}

std::string BuildPrivateKey::defaultPath() {
  // A path named explicitly wins even if nothing exists there, whereas the file beside the program
  // is chosen only when present.
  if (const char* file = std::getenv("TOVIK_BUILD_PRIVATE_KEY_FILE"); file && *file) return file;
  if (const std::string beside = besideProgram(); !beside.empty() && base::pathExists(beside)) return beside;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/') {
    return std::string(config) + "/tovik/build_private_key";
  }
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/nonexistent") + "/.config/tovik/build_private_key";
}

std::optional<std::string> BuildPrivateKey::read(const std::string& path) {
  const std::optional<base::FileStatus> status = base::statPath(path);
  if (!status) return std::nullopt;
  if (status->type != base::FileType::file) return refuse(path, "not a file");
  // The mask covers all group and other bits: 0600 leaves 0, but 0640 leaves 040 and is refused.
  if (status->permissions & 077) return refuse(path, "others can read it (make it mode 0600)");
  std::string text;
  try {
    text = base::readFile(path);
  } catch (const std::exception& error) {
    return refuse(path, error.what());
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  // Trailing whitespace such as a final newline is already gone; leading whitespace counts towards
  // the 64.
  if (text.size() != kKeyDigits) return refuse(path, "it must hold 64 hexadecimal digits");
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c)))
      return refuse(path, "it must hold 64 hexadecimal digits");
  }
  return text;
}

}  // namespace tovik::app
