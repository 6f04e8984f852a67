/*
 * Finds out which project a folder holds and expresses it as request headers.
 * ProjectIdentity::read starts from the folder's own name and then lays the values of the "remote"
 * object in project.json over it. headers() leaves out absent fields and encodes the rest, so a
 * name in any script travels as ASCII.
 */
#include "agents/http/project_identity.h"

#include "base/files/file_system.h"
#include "base/json/json.h"
#include "base/text/ascii.h"

namespace tovik::agents {
namespace {

// Accepts both kinds of slash and skips empty segments, so "/work/shop/" gives "shop" and "/"
// gives nothing.
std::optional<std::string> lastSegment(const std::string& path) {
  std::optional<std::string> last;
  std::size_t start = 0;
  // After a trailing slash `start` equals the size; substr allows that and yields an empty
  // segment, which ends the loop.
  while (start <= path.size()) {
    const std::size_t end = path.find_first_of("/\\", start);
    const std::string segment =
        path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!segment.empty()) last = segment;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return last;
}

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string::npos) return "";
  const std::size_t last = text.find_last_not_of(" \t\r\n\f\v");
  return text.substr(first, last - first + 1);
}

// A missing key, a value that isn't a string and a blank string all come back as absent.
std::optional<std::string> remoteText(const base::Json& remote, const char* key) {
  auto found = remote.find(key);
  if (found == remote.end() || !found->is_string()) return std::nullopt;
  std::string value = trimmed(found->get<std::string>());
  if (value.empty()) return std::nullopt;
  return value;
}

}  // namespace

// The presence of project.json is what makes a folder a project. If it exists but can't be read or
// parsed, the folder and the name taken from it are still returned.
ProjectIdentity ProjectIdentity::read(const std::string& folder) {
  if (folder.empty()) return {};
  const std::string manifest = folder + "/project.json";
  if (!base::pathExists(manifest)) return {};
  ProjectIdentity identity;
  identity.folder = lastSegment(folder);
  identity.name = identity.folder;
  std::optional<base::Json> parsed;
  try {
    parsed = base::tryParseJson(base::readFile(manifest));
  } catch (const std::exception&) {
  }
  if (parsed && parsed->is_object()) {
    auto remote = parsed->find("remote");
    if (remote != parsed->end() && remote->is_object()) {
      identity.id = remoteText(*remote, "projectId");
      // Replaces the folder's name only when the manifest has a usable one.
      if (std::optional<std::string> name = remoteText(*remote, "name")) identity.name = name;
      identity.slug = remoteText(*remote, "slug");
    }
  }
  return identity;
}

std::vector<std::pair<std::string, std::string>> ProjectIdentity::headers() const {
  std::vector<std::pair<std::string, std::string>> headers;
  const std::pair<const char*, const std::optional<std::string>*> fields[] = {
      {"x-tovik-project-id", &id},
      {"x-tovik-project-name", &name},
      {"x-tovik-project-slug", &slug},
      {"x-tovik-project-dir", &folder}};
  for (const auto& [header, value] : fields) {
    if (*value) headers.emplace_back(header, encodeUriComponent(**value));
  }
  return headers;
}

// Works byte by byte, so a UTF-8 character becomes several escapes: "é" gives "%C3%A9".
std::string encodeUriComponent(const std::string& text) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  // The byte must be unsigned: with a signed char, values from 0x80 up would be negative and index
  // before the digit table.
  for (unsigned char c : text) {
    const bool kept = base::isAsciiLetter(static_cast<char>(c)) || base::isAsciiDigit(static_cast<char>(c)) ||
                      std::string_view("-_.!~*'()").find(static_cast<char>(c)) != std::string_view::npos;
    if (kept) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 15];
    }
  }
  return out;
}

}  // namespace tovik::agents
