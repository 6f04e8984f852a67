#pragma once

// Runs a script under node (the browser's number and string semantics) on a JSON table and
// returns what it printed. The table goes in on standard input; no shell is involved.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace tovik::language::testing {

inline constexpr const char* kNodePath = "/usr/bin/node";

inline bool nodeAvailable() { return ::access(kNodePath, X_OK) == 0; }

// The script reads the table with JSON.parse(require('fs').readFileSync(0, 'utf8')).
inline std::optional<std::string> runNode(const std::string& script, const std::string& input,
                                          const std::vector<std::string>& environment = {}) {
  int toChild[2], fromChild[2];
  if (::pipe(toChild) != 0) return std::nullopt;
  if (::pipe(fromChild) != 0) {
    ::close(toChild[0]);
    ::close(toChild[1]);
    return std::nullopt;
  }
  pid_t pid = ::fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    ::dup2(toChild[0], 0);
    ::dup2(fromChild[1], 1);
    ::close(toChild[0]);
    ::close(toChild[1]);
    ::close(fromChild[0]);
    ::close(fromChild[1]);
    std::vector<char*> argv = {const_cast<char*>(kNodePath), const_cast<char*>("-e"),
                               const_cast<char*>(script.c_str()), nullptr};
    std::vector<char*> envp;
    for (const auto& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    ::execve(kNodePath, argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(toChild[0]);
  ::close(fromChild[1]);
  std::size_t written = 0;
  while (written < input.size()) {
    ssize_t n = ::write(toChild[1], input.data() + written, input.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  ::close(toChild[1]);
  std::string output;
  char buffer[65536];
  while (true) {
    ssize_t n = ::read(fromChild[0], buffer, sizeof buffer);
    if (n <= 0) break;
    output.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fromChild[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

}  // namespace tovik::language::testing
