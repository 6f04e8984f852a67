#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tovik_git::testing {

using Json = nlohmann::ordered_json;

// Runs a shell command line (fixtures only) in a folder and gives its standard output; a
// failure of the command fails the test.
std::string sh(const std::string& folder, const std::string& command);

// A temporary folder with its own HOME for git, removed at the end.
class Sandbox {
 public:
  Sandbox();
  ~Sandbox();
  const std::string& root() const { return root_; }
  std::string path(const std::string& name) const { return root_ + "/" + name; }
  // A repository made by the git command line with one commit of a.txt.
  std::string repoWithCommit(const std::string& name);
  std::map<std::string, std::string> environment() const;

 private:
  std::string root_;
};

// The engine program on pipes, answering one request at a time from a test.
class EngineProcess {
 public:
  // `launcher`, when given, is the command the engine's path is given to as its last argument.
  explicit EngineProcess(const std::map<std::string, std::string>& environment,
                         const std::vector<std::string>& launcher = {});
  ~EngineProcess();

  const Json& hello() const { return hello_; }
  int pid() const { return pid_; }
  // Sends a request and waits for its response, skipping events.
  Json request(const std::string& op, const std::string& repo, const Json& args = Json::object());
  Json requestWithoutRepo(const std::string& op, const Json& args = Json::object());
  void send(const Json& request);
  // Writes one line as it is, newline added: for bytes a JSON writer would not produce.
  void sendRaw(const std::string& line);
  Json readLine();
  // Closes the engine's input and waits for its exit code.
  int closeAndWait();
  std::vector<Json> events;

 private:
  Json waitFor(std::int64_t id);
  int pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::string buffer_;
  std::int64_t nextId_ = 1;
  Json hello_;
};

// The result of an answer that must have succeeded.
Json ok(const Json& response);
// The error code of an answer that must have failed.
std::string failure(const Json& response);

}  // namespace tovik_git::testing
