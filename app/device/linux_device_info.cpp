/*
 * Collects the machine's description from a few small text files. read() parses the os-release
 * file into a map, takes the first line of the vendor and machine id files, and passes the id
 * through deviceIdFor() so that only its keyed hash ends up in the result. A file that cannot be
 * read becomes an empty text or an empty map, so the other fields are still filled.
 */
#include "app/device/linux_device_info.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <map>

#include "base/files/file_system.h"

namespace tovik::app {

namespace {

// The program's own key: another program hashing the same machine gets another identifier.
constexpr const char* kApplicationKey = "tovik-studio-device-id";

std::string firstLineOf(const std::string& path) {
  try {
    std::string text = base::readFile(path);
    text = text.substr(0, text.find('\n'));
    // Trailing blanks must go because the machine id is hashed as it stands: a stray carriage
    // return would give another identifier.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\t'))
      text.pop_back();
    return text;
  } catch (const std::exception&) {
    return "";
  }
}

// A value of os-release: unquoted, or in single or double quotes with backslash escapes.
std::string unquote(const std::string& value) {
  if (value.size() < 2 || (value.front() != '"' && value.front() != '\'') || value.back() != value.front()) {
    return value;
  }
  std::string text;
  for (std::size_t i = 1; i + 1 < value.size(); ++i) {
    // A backslash escapes only within double quotes, and one directly before the closing quote
    // stays as text. For "a\"b" the backslash is skipped and a"b remains.
    if (value[i] == '\\' && value.front() == '"' && i + 2 < value.size()) ++i;
    text += value[i];
  }
  return text;
}

std::map<std::string, std::string> osReleaseFields(const std::string& path) {
  std::map<std::string, std::string> fields;
  std::string text;
  try {
    text = base::readFile(path);
  } catch (const std::exception&) {
    return fields;
  }
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    // The first equals sign splits the line, so a value may hold more of them; a repeated name
    // keeps its last value.
    const std::size_t equals = line.find('=');
    if (!line.empty() && line[0] != '#' && equals != std::string::npos) {
      fields[line.substr(0, equals)] = unquote(line.substr(equals + 1));
    }
    start = end + 1;
  }
  return fields;
}

}  // namespace

std::string LinuxDeviceInfo::deviceIdFor(const std::string& machineId) {
  if (machineId.empty()) return "";
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), kApplicationKey, static_cast<int>(std::char_traits<char>::length(kApplicationKey)),
       reinterpret_cast<const unsigned char*>(machineId.data()), machineId.size(), digest, &length);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  // The first 16 of the digest's 32 bytes are kept, each as two digits: 0xa7 becomes "a7".
  for (unsigned int i = 0; i < 16 && i < length; ++i) {
    id += kHex[digest[i] >> 4];
    id += kHex[digest[i] & 0xf];
  }
  return id;
}

SystemInfo LinuxDeviceInfo::read() const {
  const std::map<std::string, std::string> release = osReleaseFields(sources_.osRelease);
  const auto field = [&](const char* name) {
    const auto found = release.find(name);
    return found == release.end() ? std::string() : found->second;
  };
  SystemInfo info;
  info.deviceId = deviceIdFor(firstLineOf(sources_.machineId));
  info.osName = "Linux";
  info.osDisplayVersion = field("VERSION_ID");
  info.osProductName = field("PRETTY_NAME");
  info.manufacturer = firstLineOf(sources_.vendor);
  return info;
}

}  // namespace tovik::app
