#include "app/content/safe_mode.h"

#include <filesystem>
#include <set>

namespace tovik::app {

bool SafeMode::claim() const {
  const std::filesystem::path request = std::filesystem::path(supportFolder_) / "SAFE_MODE";
  std::error_code error;
  const bool requested = std::filesystem::exists(request, error);
  if (error) return false;
  if (requested) return std::filesystem::remove(request, error) && !error;
  auto found = environment_.find("TOVIK_SAFE_MODE");
  if (found == environment_.end()) return false;
  const char* blank = " \t\r\n\f\v";
  std::string value = found->second;
  const std::size_t first = value.find_first_not_of(blank);
  value = first == std::string::npos ? std::string() : value.substr(first, value.find_last_not_of(blank) - first + 1);
  for (char& c : value) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  static const std::set<std::string> kOff{"", "0", "false", "no", "off"};
  return kOff.count(value) == 0;
}

}  // namespace tovik::app
