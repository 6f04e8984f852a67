/*
 * Builds the image settings from environment variables, then a JSON file under the home folder,
 * then built-in defaults. The variables are fixed when the store is constructed, but the file is
 * opened again on each read, so an edit counts from the next read on. Readers see a missing or
 * damaged file as an empty object, while the writers look at its state, so that they create a
 * missing file and leave a damaged one alone.
 */
#include "platform/client/image_gen/image_gen_config.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "base/files/file_system.h"
#include "base/json/json.h"

// POSIX leaves the declaration of this variable to the program; processEnvironment walks it.
extern char** environ;

namespace tovik::platform {
namespace {

// The difference between missing and damaged matters to writeField_ alone.
enum class FileState { usable, missing, damaged };

struct ConfigFile {
  base::Json object = base::Json::object();
  FileState state = FileState::missing;
};

// The parsed value is moved into the result only once it is known to be an object, so `object` can
// be searched by key whatever the state.
ConfigFile readConfigFile(const std::string& path) {
  ConfigFile file;
  if (!base::pathExists(path)) return file;
  try {
    base::Json json = base::parseJson(base::readFile(path));
    if (!json.is_object()) {
      file.state = FileState::damaged;
      return file;
    }
    file.object = std::move(json);
    file.state = FileState::usable;
  } catch (...) {
    file.state = FileState::damaged;
  }
  return file;
}

// An absent key and a null both count as not set. An empty string is a value, and another type
// throws instead of falling back.
std::optional<std::string> configText(const base::Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return std::nullopt;
  if (!found->is_string())
    throw std::invalid_argument(std::string("nanobanana.json: \"") + key + "\" is not text");
  return found->get<std::string>();
}

std::int64_t configLimit(const base::Json& object, const char* key, std::int64_t fallback) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return fallback;
  if (!found->is_number())
    throw std::invalid_argument(std::string("nanobanana.json: \"") + key + "\" is not a number");
  // The fraction is cut towards zero: 4.9 becomes 4.
  return static_cast<std::int64_t>(std::trunc(found->get<double>()));
}

}  // namespace

std::string kImageRoleUrl(int port) { return "http://127.0.0.1:" + std::to_string(port); }

ImageGenConfigStore::ImageGenConfigStore(std::string home, std::map<std::string, std::string> environment,
                                         std::string proxyEndpoint)
    : home_(std::move(home)),
      environment_(std::move(environment)),
      proxyEndpoint_(std::move(proxyEndpoint)) {}

// A variable that is set wins even when it is empty: an empty NANOBANANA_MODE selects the proxy
// although the file says "local". The file's value is not looked at then, so a wrong type in it
// goes unreported.
ImageGenConfig ImageGenConfigStore::read() const {
  const base::Json file = readConfigFile(filePath()).object;
  const auto variable = [this](const char* name) -> std::optional<std::string> {
    const auto found = environment_.find(name);
    if (found == environment_.end()) return std::nullopt;
    return found->second;
  };
  ImageGenConfig config;
  const std::optional<std::string> mode =
      variable("NANOBANANA_MODE") ? variable("NANOBANANA_MODE") : configText(file, "mode");
  // The match is exact and case-sensitive; "Local" or an unknown word selects the proxy.
  config.mode = mode && (*mode == "local" || *mode == "direct") ? ImageGenBackendMode::local
                                                                : ImageGenBackendMode::proxy;
  std::optional<std::string> base;
  if (config.mode == ImageGenBackendMode::local) {
    base =
        variable("NANOBANANA_LOCAL_URL") ? variable("NANOBANANA_LOCAL_URL") : configText(file, "local_url");
    if (!base) {
      int port = kDefaultImageRolePort;
      if (const auto text = variable("TOVIK_IMAGE_ROLE_PORT")) {
        try {
          std::size_t used = 0;
          const int parsed = std::stoi(*text, &used);
          // std::stoi stops at the first character that is not a digit, so "8391x" parses with
          // used = 4 of 5 characters. Comparing the lengths rejects such text and keeps the
          // default.
          if (used == text->size()) port = parsed;
        } catch (...) {
          // Not an integer: the default port stands.
        }
      }
      base = kImageRoleUrl(port);
    }
    // The client sends this text when it has no token provider. In proxy mode the field stays
    // empty.
    config.bearerToken = "solo-mode";
  } else {
    base =
        variable("NANOBANANA_PROXY_URL") ? variable("NANOBANANA_PROXY_URL") : configText(file, "proxy_url");
    if (!base) base = proxyEndpoint_;
  }
  // uri() appends a path that begins with '/', so a final slash here would double it. Just one is
  // removed.
  if (!base->empty() && base->back() == '/') base->pop_back();
  config.baseUrl = *base;
  // These fallbacks repeat the defaults of ImageGenConfig; change both together.
  config.maxReferences = configLimit(file, "max_references", 4);
  config.maxReferenceBytes = configLimit(file, "max_reference_bytes", 8388608);
  config.timeout = std::chrono::seconds(configLimit(file, "timeout_seconds", 180));
  return config;
}

// Unlike read(), this does not throw for a value of the wrong type: whatever is not exactly
// "google" gives openAi. readQuality treats "good" and cheap the same way.
ImageVendor ImageGenConfigStore::readVendor() const {
  const base::Json file = readConfigFile(filePath()).object;
  const auto vendor = file.find("vendor");
  return vendor != file.end() && *vendor == "google" ? ImageVendor::google : ImageVendor::openAi;
}

ImageQuality ImageGenConfigStore::readQuality() const {
  const base::Json file = readConfigFile(filePath()).object;
  const auto quality = file.find("quality");
  return quality != file.end() && *quality == "good" ? ImageQuality::good : ImageQuality::cheap;
}

void ImageGenConfigStore::writeVendor(ImageVendor vendor) const {
  // The words written here and in writeQuality must stay those the readers compare with, or a
  // saved choice would be lost on the next read.
  writeField_("vendor", vendor == ImageVendor::google ? "google" : "openAi");
}

void ImageGenConfigStore::writeQuality(ImageQuality quality) const {
  writeField_("quality", quality == ImageQuality::good ? "good" : "cheap");
}

// Reads the whole file, changes one key and writes everything back, so the other settings survive.
// A missing file starts from an empty object.
void ImageGenConfigStore::writeField_(const std::string& key, const std::string& value) const {
  try {
    ConfigFile file = readConfigFile(filePath());
    // The user's own settings in a file that does not parse are never replaced by one key.
    if (file.state == FileState::damaged) return;
    file.object[key] = value;
    // The folder may not exist on a first run, and the file cannot be created without it.
    base::makeDirectories(home_ + "/.tovik");
    base::writeFileAtomically(filePath(), file.object.dump(2));
  } catch (...) {
    // Writing the chosen vendor or quality is a convenience; a failure leaves the old file.
  }
}

std::string ImageGenConfigStore::defaultHome() {
  for (const char* name : {"HOME", "USERPROFILE"}) {
    // A variable that is set but empty is passed over like an unset one.
    if (const char* value = std::getenv(name); value && *value) return value;
  }
  return base::currentDirectory();
}

std::map<std::string, std::string> ImageGenConfigStore::processEnvironment() {
  std::map<std::string, std::string> environment;
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string text = *entry;
    const std::size_t equals = text.find('=');
    // Splits at the first '=', so a value may contain more of them: "A=b=c" gives "A" and "b=c".
    // emplace keeps the first of two entries with the same name.
    if (equals != std::string::npos) environment.emplace(text.substr(0, equals), text.substr(equals + 1));
  }
  return environment;
}

}  // namespace tovik::platform
