/*
 * Finds a runnable agent program by starting candidates with --version until one answers, and
 * remembers the outcome. resolve() takes a snapshot of the process environment and hands it to
 * search(), which tries an explicit override, the PATH, the fallback install places and lastly a
 * second program name. Each candidate ends in isInvocable, whose child runs under probeOptions.
 * The lookups read the snapshot passed to them, so one search sees the same variables across its
 * waits.
 */
#include "agents/coding_agent/claude_binary_resolver.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "agents/coding_agent/claude_pty_runner.h"
#include "base/process/process.h"
#include "base/process/run_process.h"

extern char** environ;

namespace tovik::agents {
namespace {

// Bounds one candidate, not the whole search: two that hang cost about six seconds.
constexpr auto kProbeTimeout = std::chrono::seconds(3);

// An unset variable and an empty one read the same, so callers test only for empty.
std::string variable(const EnvironmentMap& environment, const std::string& name) {
  const auto found = environment.find(name);
  return found == environment.end() ? std::string() : found->second;
}

}  // namespace

base::ProcessOptions probeOptions(const std::string& program, const std::string& argument) {
  base::ProcessOptions options;
  options.program = program;
  options.arguments = {argument};
  // The probes are the agent's program too: they get the child's environment, not the studio's.
  for (const auto& [name, value] : inheritableEnvironment(currentEnvironment())) options.environment[name] = value;
  options.environmentMode = base::EnvironmentMode::replace;
  return options;
}

// Splits at the first equals sign, so "A=b=c" gives A the value "b=c"; an entry without one is
// skipped.
EnvironmentMap currentEnvironment() {
  EnvironmentMap variables;
  for (char** entry = environ; entry && *entry; ++entry) {
    const std::string_view text(*entry);
    const auto equals = text.find('=');
    if (equals != std::string_view::npos) {
      variables.emplace(std::string(text.substr(0, equals)), std::string(text.substr(equals + 1)));
    }
  }
  return variables;
}

// The order is the order of preference, since search() takes the first that runs. Places whose
// base variable is empty are left out.
std::vector<std::string> fallbackBinaryPaths(const EnvironmentMap& environment) {
  std::string home = variable(environment, "HOME");
  if (home.empty()) home = variable(environment, "USERPROFILE");
  const std::string appData = variable(environment, "APPDATA");
  std::vector<std::string> paths;
  if (!home.empty()) {
    paths.push_back(home + "/.local/bin/claude");
    paths.push_back(home + "/.claude/local/claude");
    paths.push_back(home + "/.bun/bin/claude");
  }
  if (!appData.empty()) paths.push_back(appData + "/npm/claude");
  // npm's global bin folder on this system: its configured prefix, else the usual user prefix.
  const std::string npmPrefix = variable(environment, "NPM_CONFIG_PREFIX");
  if (!npmPrefix.empty()) {
    paths.push_back(npmPrefix + "/bin/claude");
  } else if (!home.empty()) {
    paths.push_back(home + "/.npm-global/bin/claude");
  }
  return paths;
}

base::Future<bool> isInvocable(std::string path) {
  try {
    base::Future<base::ProcessResult> run = base::runProcess(probeOptions(path, "--version"), kProbeTimeout);
    const base::ProcessResult result = co_await run;
    if (result.timedOut) co_return false;
    // 126 and 127 are the shell's codes for "cannot execute" and "not found". Other codes,
    // failures included, show that the program started, which is what is asked here.
    co_return result.exitCode != 126 && result.exitCode != 127;
  } catch (const base::ProcessError& error) {
    const int code = error.errorNumber();
    // These three errors mean the path itself cannot be run; another start error does not rule the
    // candidate out.
    co_return !(code == ENOENT || code == EACCES || code == ENOTDIR);
  } catch (...) {
    co_return false;
  }
}

base::Future<std::optional<std::string>> whichProgram(std::string name, EnvironmentMap environment) {
  const std::string pathList = variable(environment, "PATH");
  std::size_t start = 0;
  // With "/a::/b" the passes give "/a", an empty entry that is skipped, and "/b"; start then
  // becomes 7, past the size of 6, which ends the loop.
  while (start <= pathList.size()) {
    const std::size_t end = std::min(pathList.find(':', start), pathList.size());
    const std::string folder = pathList.substr(start, end - start);
    start = end + 1;
    if (folder.empty()) continue;
    const std::string candidate = folder + "/" + name;
    if (::access(candidate.c_str(), X_OK) != 0) continue;
    const bool runs = co_await isInvocable(candidate);
    if (runs) co_return candidate;
    // Like the system's lookup, only the first hit on the PATH counts.
    co_return std::nullopt;
  }
  co_return std::nullopt;
}

ClaudeBinaryResolver& ClaudeBinaryResolver::instance() {
  static ClaudeBinaryResolver resolver;
  return resolver;
}

base::Future<std::optional<std::string>> ClaudeBinaryResolver::search(EnvironmentMap environment) {
  if (variable(environment, "TOVIK_FORCE_NO_AGENT") == "1") co_return std::nullopt;
  const std::string fromVariable = variable(environment, "CLAUDE_BIN");
  // An override that does not run is passed over and the search goes on.
  if (!fromVariable.empty()) {
    const bool runs = co_await isInvocable(fromVariable);
    if (runs) co_return fromVariable;
  }
  std::optional<std::string> onPath = co_await whichProgram("claude", environment);
  if (onPath) co_return onPath;
  for (const std::string& candidate : fallbackBinaryPaths(environment)) {
    // Most of these places hold nothing: a start of a child for each would cost the loop for no answer.
    if (::access(candidate.c_str(), X_OK) != 0) continue;
    const bool runs = co_await isInvocable(candidate);
    if (runs) co_return candidate;
  }
  std::optional<std::string> open = co_await whichProgram("openclaude", environment);
  co_return open;
}

base::Future<std::optional<std::string>> ClaudeBinaryResolver::resolve() {
  if (resolved_) co_return path_;
  std::optional<std::string> found = co_await search(currentEnvironment());
  path_ = found;
  // Set after a fruitless search too, so "none found" is also remembered and later calls start no
  // probes.
  resolved_ = true;
  co_return found;
}

}  // namespace tovik::agents
