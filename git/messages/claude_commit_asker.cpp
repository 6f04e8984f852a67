#include <chrono>
#include <stdexcept>

#include "base/process/run_process.h"
#include "git/messages/commit_askers.h"

namespace tovik::git {
namespace {

// The service stops waiting after 45 s; a program that never ends is still ended at last.
constexpr std::chrono::minutes kProgramLimit{10};

std::string trimmed(const std::string& text) {
  const size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return "";
  return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

base::Future<std::string> askProgram(std::function<base::Future<std::optional<std::string>>()> program,
                                     std::string system, std::string user) {
  auto found = program();
  const std::optional<std::string> path = co_await found;
  if (!path) throw CommitProgramMissing("claude is not installed");
  // The prompt goes on the program's input and its arguments as a vector: no shell reads either.
  base::ProcessOptions options;
  options.program = *path;
  options.arguments = {"--print", "--model", "haiku", "--output-format", "text"};
  options.endsWithParent = true;
  auto ran = base::runProcess(std::move(options), kProgramLimit, system + "\n\n" + user + "\n");
  const base::ProcessResult result = co_await ran;
  if (result.exitCode != 0 || result.timedOut) {
    throw std::runtime_error("claude exited with " + std::to_string(result.exitCode) + ": " +
                             trimmed(result.standardError));
  }
  co_return result.standardOutput;
}

}  // namespace

CommitAsker claudeCommitAsker(std::function<base::Future<std::optional<std::string>>()> program) {
  return [program = std::move(program)](std::string system, std::string user) {
    return askProgram(program, std::move(system), std::move(user));
  };
}

}  // namespace tovik::git
