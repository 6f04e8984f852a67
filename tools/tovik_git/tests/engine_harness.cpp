/*
 * Runs fixtures through the shell and talks to the engine program over two pipes. A Sandbox comes
 * first, because its constructor points HOME of the test process at a temporary folder, and the
 * shells started by sh() inherit it. A request then goes out as one line of JSON with a fresh id,
 * and lines are read back through a shared buffer until the answer with that id arrives. ok() and
 * failure() unpack the answer and record a test failure when the outcome is the opposite one.
 */
#include "tools/tovik_git/tests/engine_harness.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace tovik_git::testing {

std::string sh(const std::string& folder, const std::string& command) {
  // The parentheses make 2>&1 cover a whole && chain, so error text is part of the returned string
  // too.
  const std::string line = "cd '" + folder + "' && (" + command + ") 2>&1";
  FILE* pipe = popen(line.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  std::string output;
  std::array<char, 4096> chunk{};
  while (size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) output.append(chunk.data(), n);
  const int status = pclose(pipe);
  // Not fatal: the test goes on and the caller still gets the output.
  if (status != 0) ADD_FAILURE() << command << " failed:\n" << output;
  return output;
}

Sandbox::Sandbox() {
  char pattern[] = "/tmp/tovik-git-engine-XXXXXX";
  root_ = mkdtemp(pattern);
  std::filesystem::create_directories(path("home"));
  sh(root_,
     "printf '[user]\\n\\tname = Tester\\n\\temail = tester@example.com\\n[init]\\n\\tdefaultBranch = "
     "main\\n'"
     " > home/.gitconfig");
  setenv("HOME", path("home").c_str(), 1);
  setenv("GIT_CONFIG_NOSYSTEM", "1", 1);
}

Sandbox::~Sandbox() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

std::string Sandbox::repoWithCommit(const std::string& name) {
  const std::string repo = path(name);
  std::filesystem::create_directories(repo);
  sh(repo, "git init -q && echo one > a.txt && git add a.txt && git commit -qm 'first commit'");
  return repo;
}

// These are additions, not a full environment: the engine inherits the rest, PATH included, unless
// a test sets it.
std::map<std::string, std::string> Sandbox::environment() const {
  return {{"HOME", path("home")}, {"GIT_CONFIG_NOSYSTEM", "1"}};
}

EngineProcess::EngineProcess(const std::map<std::string, std::string>& environment,
                             const std::vector<std::string>& launcher) {
  // An engine that dies mid-request must fail the test at its answer, not end the test binary.
  signal(SIGPIPE, SIG_IGN);
  int toChild[2];
  int fromChild[2];
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe");
  pid_ = fork();
  if (pid_ == 0) {
    dup2(toChild[0], 0);
    dup2(fromChild[1], 1);
    // If the child kept this write end, it would hold its own input open and never see its end in
    // closeAndWait().
    close(toChild[1]);
    close(fromChild[0]);
    for (const auto& [key, value] : environment) setenv(key.c_str(), value.c_str(), 1);
    std::vector<char*> command;
    for (const std::string& word : launcher) command.push_back(const_cast<char*>(word.c_str()));
    command.push_back(const_cast<char*>(TOVIK_GIT_ENGINE));
    command.push_back(nullptr);
    execvp(command[0], command.data());
    // Reached only when exec fails; _exit skips the exit handlers and buffered output copied from
    // the test process.
    _exit(127);
  }
  close(toChild[0]);
  // With this copy open, a dead engine would not show as end of output in readLine().
  close(fromChild[1]);
  in_ = toChild[1];
  out_ = fromChild[0];
  // The engine speaks first, so construction waits for its greeting.
  hello_ = readLine();
}

EngineProcess::~EngineProcess() {
  if (in_ >= 0) close(in_);
  if (out_ >= 0) close(out_);
  // After closeAndWait() the pid is -1, which kill() would take as every process it may signal.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void EngineProcess::send(const Json& request) { sendRaw(request.dump()); }

void EngineProcess::sendRaw(const std::string& line) {
  const std::string text = line + "\n";
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = write(in_, text.data() + written, text.size() - written);
    if (n <= 0) throw std::runtime_error("write");
    written += static_cast<size_t>(n);
  }
}

Json EngineProcess::readLine() {
  while (true) {
    // One read may bring several lines or part of one; what follows the newline stays for the next
    // call.
    const size_t end = buffer_.find('\n');
    if (end != std::string::npos) {
      std::string line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      return Json::parse(line);
    }
    // A generous bound so that a hung engine fails the test instead of hanging it: past the
    // engine's own 120 s bounds, which a test may wait out.
    pollfd ready{out_, POLLIN, 0};
    if (poll(&ready, 1, 300000) <= 0) throw std::runtime_error("the engine did not answer");
    char chunk[65536];
    const ssize_t n = read(out_, chunk, sizeof chunk);
    if (n <= 0) throw std::runtime_error("the engine closed its output");
    buffer_.append(chunk, static_cast<size_t>(n));
  }
}

Json EngineProcess::waitFor(std::int64_t id) {
  while (true) {
    Json line = readLine();
    if (line.contains("event")) {
      events.push_back(line);
      continue;
    }
    // An answer with another id is dropped.
    if (line.value("id", -1) == id) return line;
  }
}

Json EngineProcess::request(const std::string& op, const std::string& repo, const Json& args) {
  const std::int64_t id = nextId_++;
  send(Json{{"id", id}, {"op", op}, {"repo", repo}, {"args", args}});
  return waitFor(id);
}

Json EngineProcess::requestWithoutRepo(const std::string& op, const Json& args) {
  const std::int64_t id = nextId_++;
  send(Json{{"id", id}, {"op", op}, {"args", args}});
  return waitFor(id);
}

int EngineProcess::closeAndWait() {
  close(in_);
  in_ = -1;
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  // An engine ended by a signal gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Json ok(const Json& response) {
  // A missing "ok" counts as false here and as true in failure(), so such an answer fails either
  // check.
  EXPECT_TRUE(response.value("ok", false)) << response.dump();
  return response.value("result", Json::object());
}

std::string failure(const Json& response) {
  EXPECT_FALSE(response.value("ok", true)) << response.dump();
  if (!response.contains("error")) return "";
  return response["error"].value("code", "");
}

}  // namespace tovik_git::testing
