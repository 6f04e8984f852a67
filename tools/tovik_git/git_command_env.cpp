/*
 * Builds the variables that git commands get, and plays the other end when git starts this same
 * executable as its askpass. The unattended list adds to the identity one, while the remote one
 * stands alone and is appended by a caller that needs both. The credential travels from
 * remoteEnvironment through git's environment to answerAskpass, which runs in a separate process
 * and takes its answer from these variables.
 */
#include "tools/tovik_git/git_command_env.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iostream>

#include "tools/tovik_git/repo_support.h"

namespace tovik_git {
namespace {

constexpr const char* kAskpassMark = "TOVIK_GIT_ASKPASS";
constexpr const char* kAskpassUser = "TOVIK_GIT_ASKPASS_USERNAME";
constexpr const char* kAskpassToken = "TOVIK_GIT_ASKPASS_TOKEN";

// One word for a POSIX shell, which GIT_SSH_COMMAND goes through.
std::string shellWord(const std::string& text) {
  // A quote inside closes the word, adds an escaped quote and opens it again: it's becomes
  // 'it'\''s'.
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string ownExecutable() {
  char path[4096];
  // readlink writes no closing NUL, so the returned size sets the length; a failure gives an empty
  // string.
  const ssize_t size = readlink("/proc/self/exe", path, sizeof path - 1);
  return size > 0 ? std::string(path, static_cast<std::size_t>(size)) : std::string();
}

// The same ssh call the engine's own transport makes.
std::string sshCommand(const EngineConfig& config) {
  // BatchMode makes ssh fail where it would ask, since no one is there to answer.
  std::string command = shellWord(config.sshCommand.value_or("ssh")) +
                        " -o BatchMode=yes -o StrictHostKeyChecking=accept-new";
  if (config.knownHostsPath) command += " -o " + shellWord("UserKnownHostsFile=" + *config.knownHostsPath);
  // IdentitiesOnly keeps ssh from offering the agent's other keys.
  if (config.sshKeyPath) command += " -i " + shellWord(*config.sshKeyPath) + " -o IdentitiesOnly=yes";
  return command;
}

}  // namespace

GitEnvironment identityEnvironment(git_repository* repo, const OperationContext& context) {
  SignaturePtr author = authorSignature(repo, context.config);
  return {{"GIT_AUTHOR_NAME", author->name},
          {"GIT_AUTHOR_EMAIL", author->email},
          {"GIT_COMMITTER_NAME", author->name},
          {"GIT_COMMITTER_EMAIL", author->email}};
}

GitEnvironment unattendedEnvironment(git_repository* repo, const OperationContext& context) {
  GitEnvironment environment = identityEnvironment(repo, context);
  environment.insert(environment.end(), {{"GIT_EDITOR", "true"},
                                         {"GIT_SEQUENCE_EDITOR", "true"},
                                         {"GIT_MERGE_AUTOEDIT", "no"},
                                         {"GIT_TERMINAL_PROMPT", "0"}});
  return environment;
}

GitEnvironment remoteEnvironment(const OperationContext& context) {
  // Naming the variant spares git from guessing it from the program's name, which may be a
  // wrapper's.
  GitEnvironment environment = {{"GIT_TERMINAL_PROMPT", "0"}, {"GIT_SSH_COMMAND", sshCommand(context.config)},
                                {"GIT_SSH_VARIANT", "ssh"}};
  // The certificates the engine's own transfers trust, SSL_CERT_FILE and SSL_CERT_DIR, git trusts too.
  for (const auto& [from, to] : {std::pair{"SSL_CERT_FILE", "GIT_SSL_CAINFO"}, std::pair{"SSL_CERT_DIR", "GIT_SSL_CAPATH"}}) {
    const char* value = std::getenv(from);
    if (value != nullptr && *value != '\0') environment.emplace_back(to, value);
  }
  const auto auth = context.args.find("auth");
  if (auth == context.args.end() || !auth->is_object()) return environment;
  const std::string self = ownExecutable();
  // Without the path git has no askpass to start, so the credential is left out altogether.
  if (self.empty()) return environment;
  environment.insert(environment.end(), {{"GIT_ASKPASS", self},
                                         {"SSH_ASKPASS", self},
                                         {kAskpassMark, "1"},
                                         {kAskpassUser, auth->value("username", "")},
                                         {kAskpassToken, auth->value("token", "")}});
  return environment;
}

bool startedAsAskpass() {
  const char* mark = std::getenv(kAskpassMark);
  return mark != nullptr && std::strcmp(mark, "1") == 0;
}

int answerAskpass(const char* prompt) {
  // Git's prompts begin "Username for" or "Password for"; whatever is not a name prompt gets the
  // token.
  const bool asksName = std::strncmp(prompt, "Username", 8) == 0;
  const char* answer = std::getenv(asksName ? kAskpassUser : kAskpassToken);
  if (answer == nullptr) return 1;
  std::cout << answer << "\n" << std::flush;
  return 0;
}

}  // namespace tovik_git
