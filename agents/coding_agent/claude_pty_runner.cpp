/*
 * Starts the command-line agent in a pseudo-terminal. spawn takes one snapshot of the studio's
 * environment, derives the debug file and the child's filtered variables from it, builds the
 * arguments from the request and the detected capabilities, and hands the running process to a
 * session object. The order matters for the environment: filtering comes first, then the variables
 * meant for this run are set.
 */
#include "agents/coding_agent/claude_pty_runner.h"

#include <cstdlib>

#include "agents/coding_agent/claude_pty_session.h"
#include "base/process/process.h"
#include "base/process/pty_process.h"

namespace tovik::agents {
namespace {

// Converts ASCII letters only and so does not depend on the locale.
std::string upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

// Drops variables whose name starts with CLAUDE in any letter case, so settings of a surrounding
// agent session do not leak into the child. The one exception, the configuration folder, is
// matched in its exact spelling.
EnvironmentMap inheritableEnvironment(const EnvironmentMap& environment) {
  EnvironmentMap inherited;
  for (const auto& [name, value] : environment) {
    const std::string key = upper(name);
    if (key.rfind("CLAUDE", 0) == 0 && name != "CLAUDE_CONFIG_DIR") continue;
    if (name == "DEEPSEEK_APP_TOKEN") continue;
    inherited.emplace(name, value);
  }
  return inherited;
}

// Options the capabilities do not report are left out without an error, so a caller cannot assume
// that extra directories or allowed tools took effect.
std::vector<std::string> ClaudePtyRunner::buildArgs(const ClaudeCapabilities& capabilities,
                                                    const ClaudeSpawnRequest& request,
                                                    const std::optional<std::string>& debugFile) {
  std::vector<std::string> args;
  if (debugFile) args.insert(args.end(), {"--debug-file", *debugFile});
  // Both branches pass the same id: one continues that session, the other starts a new session
  // under it.
  if (request.resume) {
    args.insert(args.end(), {capabilities.resumeFlag, request.sessionId});
  } else {
    args.insert(args.end(), {"--session-id", request.sessionId});
  }
  // Absent, empty and "default" all mean that no option is passed and the agent picks its own
  // model.
  if (request.model && !request.model->empty() && *request.model != "default") {
    args.insert(args.end(), {"--model", *request.model});
  }
  args.insert(args.end(), {"--permission-mode", request.permissionMode});
  // The built-in question tool is turned off; the rule file sends questions through the editor's
  // own tool instead.
  args.insert(args.end(), {"--disallowedTools", "AskUserQuestion"});
  if (capabilities.supportsSettingSources) args.insert(args.end(), {"--setting-sources", "user,project,local"});
  if (capabilities.supportsAddDir && !request.extraDirectories.empty()) {
    // This option takes several values, up to the next option. The test for an empty list keeps it
    // from standing there without a value.
    args.push_back("--add-dir");
    args.insert(args.end(), request.extraDirectories.begin(), request.extraDirectories.end());
  }
  if (capabilities.supportsAllowedTools && !request.allowedTools.empty()) {
    args.push_back("--allowedTools");
    args.insert(args.end(), request.allowedTools.begin(), request.allowedTools.end());
  }
  return args;
}

// Produces a line for reading: {"--model", "a b"} becomes --model 'a b'. spawn passes the argument
// list itself, not this text.
std::string ClaudePtyRunner::previewArgs(const std::vector<std::string>& arguments) {
  std::string preview;
  for (const std::string& argument : arguments) {
    if (!preview.empty()) preview += ' ';
    const bool quote = argument.find(' ') != std::string::npos || argument.find('"') != std::string::npos;
    preview += quote ? "'" + argument + "'" : argument;
  }
  return preview;
}

std::unique_ptr<ClaudePtySession> ClaudePtyRunner::spawn(const std::string& executable,
                                                          const ClaudeCapabilities& capabilities,
                                                          const std::string& workingDirectory,
                                                          const ClaudeSpawnRequest& request) const {
  const EnvironmentMap studio = currentEnvironment();
  std::optional<std::string> debugFile;
  if (const auto found = studio.find("TOVIK_AGENT_DEBUG_FILE"); found != studio.end()) debugFile = found->second;
  base::PtyOptions options;
  options.program = executable;
  options.arguments = buildArgs(capabilities, request, debugFile);
  options.environment = inheritableEnvironment(studio);
  // Has to be set after the filter, which would remove it because of its prefix.
  options.environment["CLAUDE_CODE_CHILD_SESSION"] = "";
  // Only this run's server token reaches the child, never one the studio itself was started with.
  options.environment.erase("TOVIK_MCP_TOKEN");
  // The token travels in the environment and not as an argument, so it does not show up in the
  // text of previewArgs.
  if (request.mcpToken) options.environment["TOVIK_MCP_TOKEN"] = *request.mcpToken;
  // The studio's TERM and LANG, when it has them, win over the terminal's defaults.
  options.environmentMode = base::EnvironmentMode::replace;
  options.workingDirectory = workingDirectory;
  options.rows = 50;
  options.columns = 400;
  try {
    // The session takes ownership of the process object.
    return std::make_unique<ClaudePtySession>(std::make_unique<base::PtyProcess>(base::PtyProcess::start(options)));
  } catch (const base::ProcessError& error) {
    // Rethrown with the same type and error number, so callers can still tell causes apart; only
    // the message gains a prefix.
    throw base::ProcessError(std::string("Failed to create PTY: ") + error.what(), error.errorNumber());
  }
}

}  // namespace tovik::agents
