/*
 * Builds one DeepSeekConfig from a JSON file and an environment map, and writes single keys back
 * to that file. Where a variable exists for a setting, the environment wins over the file, and the
 * file wins over a built-in default. The file is parsed again on each read, so a stored key shows
 * in the next one, while the environment stays as the constructor received it. A file that holds
 * no JSON object reads as empty, but a write refuses to replace it unless it is blank.
 */
#include "agents/http/deep_seek_config_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "base/files/file_system.h"
#include "base/json/json.h"
#include "base/text/ascii.h"

extern char** environ;

namespace tovik::agents {
namespace {

// The proxy serves this one model; anything else asked of it falls back to it.
constexpr const char* kProxyModel = "deepseek-v4-flash";

// A JSON null counts as a missing key, so the typed readers below fall back in both cases. The
// pointer refers into `file` and is good only while that object lives unchanged.
const base::Json* present(const base::Json& file, const char* key) {
  auto found = file.find(key);
  if (found == file.end() || found->is_null()) return nullptr;
  return &*found;
}

// A value of another type is treated as absent, not converted: "mode": 5 gives none.
std::optional<std::string> textIn(const base::Json& file, const char* key) {
  const base::Json* value = present(file, key);
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

// Fractions are cut toward zero, so 4096.9 gives 4096; a number written as text gives the
// fallback.
int integerIn(const base::Json& file, const char* key, int fallback) {
  const base::Json* value = present(file, key);
  if (!value || !value->is_number()) return fallback;
  return static_cast<int>(std::trunc(value->get<double>()));
}

// Absent and mistyped values answer false here and in isJsonFalse alike, so the caller picks a
// flag's default by picking the test.
bool isJsonTrue(const base::Json& file, const char* key) {
  const base::Json* value = present(file, key);
  return value && value->is_boolean() && value->get<bool>();
}

bool isJsonFalse(const base::Json& file, const char* key) {
  const base::Json* value = present(file, key);
  return value && value->is_boolean() && !value->get<bool>();
}

// The file as an object; anything else (missing, unreadable, not JSON, not an object) is empty.
base::Json readObject(const std::string& path) {
  try {
    if (!base::pathExists(path)) return base::Json::object();
    std::optional<base::Json> parsed = base::tryParseJson(base::readFile(path));
    if (parsed && parsed->is_object()) return *parsed;
  } catch (const std::exception&) {
  }
  return base::Json::object();
}

// Expects a lower-case host without its port. The prefix "127." alone proves nothing, since
// 127.example.com is an ordinary name; hence the rest must be digits and dots.
bool isLoopbackHost(const std::string& host) {
  if (host == "localhost" || host == "[::1]") return true;
  if (host.rfind("127.", 0) != 0) return false;
  for (char c : host) {
    if (c != '.' && !base::isAsciiDigit(c)) return false;
  }
  return true;
}

}  // namespace

bool mayCarryToken(const std::string& origin) {
  const std::size_t separator = origin.find("://");
  if (separator == std::string::npos) return false;
  const std::string scheme = base::asciiLowercase(origin.substr(0, separator));
  if (scheme == "https") return separator + 3 < origin.size();
  if (scheme != "http") return false;
  std::string authority = origin.substr(separator + 3);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (authority.find('@') != std::string::npos) return false;
  std::string host = authority;
  // An IPv6 host has colons of its own, so it is cut after the bracket: "[::1]:8080" gives
  // "[::1]". Without a closing bracket npos + 1 wraps to 0, and the empty host is refused.
  if (!host.empty() && host.front() == '[') {
    host = host.substr(0, host.find(']') + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  return isLoopbackHost(base::asciiLowercase(host));
}

DeepSeekConfigStore::DeepSeekConfigStore(std::string home, Environment environment, DeepSeekOrigins origins,
                                         Notes notes)
    : home_(std::move(home)),
      environment_(std::move(environment)),
      origins_(std::move(origins)),
      notes_(std::move(notes)) {}

std::string DeepSeekConfigStore::defaultHome(const Environment& environment) {
  for (const char* name : {"HOME", "USERPROFILE"}) {
    auto found = environment.find(name);
    if (found != environment.end()) return found->second;
  }
  return std::filesystem::current_path().string();
}

// Splits at the first "=", so A=b=c gives the name A and the value b=c. If a name occurs twice,
// emplace keeps the first.
DeepSeekConfigStore::Environment DeepSeekConfigStore::processEnvironment() {
  Environment environment;
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string line = *entry;
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos) environment.emplace(line.substr(0, equals), line.substr(equals + 1));
  }
  return environment;
}

std::string DeepSeekConfigStore::configPath() const { return home_ + "/.tovik/deepseek.json"; }

// A variable set to the empty text still counts as present and hides the file's value.
std::optional<std::string> DeepSeekConfigStore::environmentValue(const std::string& name) const {
  auto found = environment_.find(name);
  if (found == environment_.end()) return std::nullopt;
  return found->second;
}

// The callback may be empty, and calling an empty std::function would throw.
void DeepSeekConfigStore::note(const std::string& text) const {
  if (notes_) notes_(text);
}

std::optional<DeepSeekConfig> DeepSeekConfigStore::read() const {
  const base::Json file = readObject(configPath());
  DeepSeekConfig config;
  const std::string mode = environmentValue("DEEPSEEK_MODE").value_or(textIn(file, "mode").value_or(""));
  // Only the exact text "direct" selects direct mode; "Direct", an unknown word or nothing at all
  // means proxy.
  config.mode = mode == "direct" ? DeepSeekBackendMode::direct : DeepSeekBackendMode::proxy;
  const bool direct = config.mode == DeepSeekBackendMode::direct;
  if (direct) {
    config.app_token =
        environmentValue("DEEPSEEK_APP_TOKEN").value_or(textIn(file, "app_token").value_or(""));
    // Direct mode cannot work without a token, so the read ends here, and without a note.
    if (config.app_token.empty()) return std::nullopt;
    config.base_url =
        environmentValue("DEEPSEEK_BASE_URL").value_or(textIn(file, "base_url").value_or(origins_.api));
    config.chat_path = textIn(file, "chat_path").value_or("/chat/completions");
    config.abort_path = textIn(file, "abort_path");
  } else {
    // Proxy mode sets no app_token and ignores the file's chat_path and abort_path.
    config.base_url =
        environmentValue("DEEPSEEK_PROXY_URL").value_or(textIn(file, "proxy_url").value_or(origins_.proxy));
    config.chat_path = "/v1/chat/completions";
    config.abort_path = "/v1/cancel";
  }
  // Checked after the sources are merged and for both modes, so an origin from the environment,
  // the file or the defaults meets the same rule.
  if (!mayCarryToken(config.base_url)) {
    note(std::string("Not configured: the ") + (direct ? "API" : "proxy") +
         " origin is neither https nor this machine, and no token is sent there");
    return std::nullopt;
  }
  const std::string transport = textIn(file, "reasoning_transport").value_or("");
  if (transport == "thinkingParam") {
    config.reasoning_transport = ReasoningTransport::thinkingParam;
  } else if (transport == "model") {
    config.reasoning_transport = ReasoningTransport::model;
  } else {
    // A missing or unknown transport name falls back by mode: model when direct, thinkingParam
    // through the proxy.
    config.reasoning_transport = direct ? ReasoningTransport::model : ReasoningTransport::thinkingParam;
  }
  config.chat_model = textIn(file, "chat_model").value_or(kProxyModel);
  // Direct mode keeps whatever model the file names.
  if (!direct && config.chat_model != kProxyModel) config.chat_model = kProxyModel;
  config.reasoner_model = textIn(file, "reasoner_model").value_or("deepseek-v4-flash");
  config.max_tokens = integerIn(file, "max_tokens", 8192);
  config.max_steps = integerIn(file, "max_steps", 50);
  config.context_window = integerIn(file, "context_window", 1048565);
  config.reasoning_default = isJsonTrue(file, "reasoning_default");
  config.terse_prompt = isJsonTrue(file, "terse_prompt");
  config.bounded_prompt = isJsonTrue(file, "bounded_prompt");
  // On unless the file says false, the reverse of the three flags above, which are off unless it
  // says true.
  config.auto_escalate_reasoning = !isJsonFalse(file, "auto_escalate_reasoning");
  if (const base::Json* temperature = present(file, "temperature"); temperature && temperature->is_number()) {
    config.temperature = temperature->get<double>();
  }
  config.reasoning_effort = textIn(file, "reasoning_effort").value_or("high");
  return config;
}

void DeepSeekConfigStore::writeField(const std::string& key, const base::Json& value) const {
  const std::string path = configPath();
  try {
    base::Json file = base::Json::object();
    if (base::pathExists(path)) {
      const std::string text = base::readFile(path);
      // Blank text is not valid JSON, yet it holds nothing to lose, so it starts as an empty
      // object instead of being refused.
      std::optional<base::Json> parsed = text.find_first_not_of(" \t\r\n") == std::string::npos
                                             ? std::optional<base::Json>(base::Json::object())
                                             : base::tryParseJson(text);
      if (!parsed || !parsed->is_object()) {
        note("Left " + path + " alone: it does not hold a JSON object, so " + key + " was not stored");
        return;
      }
      file = std::move(*parsed);
    } else {
      // The folder must come first, because O_CREAT does not create missing parents.
      base::makeDirectories(home_ + "/.tovik");
      // The file may come to hold a token: it is made private before anything is written to it.
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      // The descriptor served only to create the file. A failed open is passed over, for example
      // when the file appeared after the check and O_EXCL refused it.
      if (fd >= 0) ::close(fd);
    }
    // A token never goes into a file others may read, whoever made it.
    if (key == "app_token") ::chmod(path.c_str(), 0600);
    // Adds or replaces this key only; the others are written back as parsed. A stored null reads
    // back as absent.
    file[key] = value;
    base::writeFileAtomically(path, base::writePrettyJson(file));
  } catch (const std::exception& error) {
    note("Could not store " + key + " in " + path + ": " + error.what());
  }
}

}  // namespace tovik::agents
