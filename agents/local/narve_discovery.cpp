/*
 * Works out from environment variables how to find, start and authenticate to the local model
 * server. The functions take the environment as a map, which processEnvironment fills from the
 * real one, so a caller can pass any other map. The home folder from narveHomeFolder leads both to
 * the discovery file with the token and to the default executables. For a launch,
 * resolveNarveBinary picks the executable, deriveLlmRoot gets the root folder from its path, and
 * buildNarveArgs and narveChildEnvironment prepare the command line and variables.
 */
#include "agents/local/narve_discovery.h"

#include <sys/random.h>

#include <charconv>
#include <stdexcept>

#include "base/files/file_system.h"
#include "base/json/json.h"
#include "base/process/child_environment.h"
#include "base/text/whitespace.h"

extern char** environ;

namespace tovik::agents {
namespace {

// An unset variable gives none while one set to nothing gives an empty string, so callers decide
// for themselves whether empty counts as missing.
std::optional<std::string> variableOf(const NarveEnvironment& environment, const std::string& name) {
  const auto found = environment.find(name);
  if (found == environment.end()) return std::nullopt;
  return found->second;
}

}  // namespace

NarveEnvironment processEnvironment() {
  NarveEnvironment environment;
  // The array ends with a null pointer, and environ itself can be null once the environment has
  // been cleared.
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string text = *entry;
    const std::size_t equals = text.find('=');
    // Only the first equals sign splits, so "A=b=c" gives A the value "b=c". If a name occurs
    // twice, emplace keeps the first entry.
    if (equals != std::string::npos) environment.emplace(text.substr(0, equals), text.substr(equals + 1));
  }
  return environment;
}

int resolveNarvePort(const NarveEnvironment& environment) {
  const std::string given = variableOf(environment, "TOVIK_NARVE_PORT").value_or("");
  const std::string_view text = base::trim(given);
  int port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  // The number must use up the whole text: "8080" is taken, while "8080x", "+8080" and a value too
  // large for int fall back to the default.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return kDefaultNarvePort;
  return port;
}

std::optional<std::string> narveHomeFolder(const NarveEnvironment& environment) {
  if (std::optional<std::string> home = variableOf(environment, "HOME")) return home;
  return variableOf(environment, "USERPROFILE");
}

NarveDiscovery::NarveDiscovery(const NarveEnvironment& environment)
    : file_(narveHomeFolder(environment).value_or(".") + "/.tovik/llm/narve.json") {}

std::optional<std::string> NarveDiscovery::readToken() const {
  // The file belongs to another program and may vanish or change between the check and the read,
  // so an exception here means the same as no token.
  try {
    if (!base::isFile(file_)) return std::nullopt;
    const std::optional<base::Json> json = base::tryParseJson(base::readFile(file_));
    if (!json) return std::nullopt;
    std::optional<std::string> token = base::getString(*json, "token");
    if (!token || token->empty()) return std::nullopt;
    return token;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string NarveDiscovery::generateToken() {
  unsigned char bytes[32];
  std::size_t filled = 0;
  // getrandom may deliver fewer bytes than asked for, so the loop continues from where the last
  // call stopped until all 32 are filled.
  while (filled < sizeof bytes) {
    const ssize_t got = getrandom(bytes + filled, sizeof bytes - filled, 0);
    if (got < 0) throw std::runtime_error("no secure random source");
    filled += static_cast<std::size_t>(got);
  }
  static const char digits[] = "0123456789abcdef";
  std::string token;
  // Each byte gives its high half first, so 0xA7 becomes "a7" and the token is 64 characters long.
  for (const unsigned char byte : bytes) {
    token += digits[byte >> 4];
    token += digits[byte & 0xFu];
  }
  return token;
}

std::vector<std::string> narveBinaryCandidates(const NarveEnvironment& environment) {
  const std::optional<std::string> home = narveHomeFolder(environment);
  if (!home) return {};
  // The order matters, because resolveNarveBinary takes the first that exists: a release build
  // wins over a debug build.
  return {*home + "/my_projects/llm/rust/target/release/narve-server",
          *home + "/my_projects/llm/rust/target/debug/narve-server"};
}

std::optional<std::string> resolveNarveBinary(const std::vector<std::string>& candidates,
                                              const NarveEnvironment& environment,
                                              const std::function<bool(const std::string&)>& exists) {
  // A named executable that does not exist gives none instead of falling through to the
  // candidates, so a mistyped path does not silently start another build. A blank value counts as
  // unset.
  if (std::optional<std::string> named = variableOf(environment, "LM_ENGINE_BIN");
      named && !base::trim(*named).empty()) {
    if (exists(*named)) return named;
    return std::nullopt;
  }
  for (const std::string& candidate : candidates) {
    if (exists(candidate)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> deriveLlmRoot(const std::string& executablePath) {
  const std::size_t at = executablePath.find("/rust/target/");
  // A match at the very start would leave an empty root, so it is refused.
  // "/home/u/llm/rust/target/debug/narve-server" gives "/home/u/llm".
  if (at == std::string::npos || at == 0) return std::nullopt;
  return executablePath.substr(0, at);
}

std::vector<std::string> buildNarveArgs(const std::string& address, const std::string& device,
                                        const std::string& root) {
  std::vector<std::string> arguments = {root, "--addr", address};
  // An empty device leaves out the flag and its value together, so the flag never takes the next
  // argument as its value.
  if (!device.empty()) {
    arguments.push_back("--device");
    arguments.push_back(device);
  }
  arguments.push_back("--host-tools");
  return arguments;
}

NarveEnvironment narveChildEnvironment(const NarveEnvironment& environment, const std::string& token) {
  NarveEnvironment child;
  for (const auto& [name, value] : environment)
    if (!base::isWithheldFromChildren(name)) child.emplace(name, value);
  // The token is assigned and so replaces an inherited one. The two emplace calls below only fill
  // gaps: a NARVE_THINK of "0" that passed the filter above stays "0".
  child["NARVE_TOKEN"] = token;
  child.emplace("NARVE_AGENT", "gemma");
  child.emplace("NARVE_THINK", "1");
  return child;
}

}  // namespace tovik::agents
