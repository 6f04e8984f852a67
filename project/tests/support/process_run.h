/*
 * Forks a child joined to the caller by two pipes, feeds its input, drains its output and only
 * then collects its exit status. The folder and file helpers serve the tests that exchange data
 * with such a child.
 */
#pragma once

// Runs an outside program for the peer tests: argv only, no shell; stdout captured.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tovik::project::testing {

struct ProcessResult {
  int exitCode = -1;
  std::string out;
};

// An empty optional means the pipes or the fork failed. A program that cannot be started gives
// exit code 127 instead, and one ended by a signal gives -1. argv must name at least the program.
inline std::optional<ProcessResult> runProcess(const std::vector<std::string>& argv,
                                               const std::string& workingDir = {},
                                               const std::string& input = {}) {
  int outPipe[2];
  int inPipe[2];
  if (pipe(outPipe) != 0) return std::nullopt;
  if (pipe(inPipe) != 0) return std::nullopt;
  const pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    dup2(outPipe[1], 1);
    dup2(inPipe[0], 0);
    close(outPipe[0]);
    close(outPipe[1]);
    close(inPipe[0]);
    // If the child kept this end, it would never see the end of its own input.
    close(inPipe[1]);
    if (!workingDir.empty() && chdir(workingDir.c_str()) != 0) _exit(127);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // _exit skips the exit handlers and buffered output copied from the parent.
    _exit(127);
  }
  // While the parent held this end open, the read loop below could not reach end of file.
  close(outPipe[1]);
  close(inPipe[0]);
  // Small inputs only: written before reading so a child that reads all input first works.
  std::size_t written = 0;
  while (written < input.size()) {
    const ssize_t n = write(inPipe[1], input.data() + written, input.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  close(inPipe[1]);
  ProcessResult result;
  char buffer[65536];
  ssize_t n;
  while ((n = read(outPipe[0], buffer, sizeof buffer)) > 0)
    result.out.append(buffer, static_cast<std::size_t>(n));
  close(outPipe[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

inline bool programExists(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tovik-project-test-XXXXXX").string();
    // mkdtemp fills in the X characters in place; on failure path_ stays empty and the destructor
    // removes nothing.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void writeFile(const std::filesystem::path& path, const std::string& content) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << content;
}

// A missing file reads as empty text, which installNpmPeer relies on before the first install.
inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tovik::project::testing
