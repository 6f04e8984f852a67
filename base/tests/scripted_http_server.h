#pragma once

// A node loopback server that answers requests from a script and logs what it received, for the
// HTTP tests and benchmarks of every folder. Needs an event loop on the thread and
// TOVIK_SOURCE_DIR defined (test and benchmark targets have it).

#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/process/process.h"
#include "base/process/process_options.h"

namespace base::testing_http {

struct ReceivedRequest {
  std::string method;
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
};

class ScriptedHttpServer {
 public:
  // `script`: the JSON list of answers described in data/scripted_http_server.js.
  explicit ScriptedHttpServer(const Json& script) {
    writeFileAtomically(folder_.file("script.json"), writeCompactJson(script));
    ProcessOptions options;
    options.program = "node";
    options.arguments = {scriptPath(), folder_.file("script.json"), folder_.file("log.jsonl")};
    process_ = std::make_unique<Process>(Process::start(options));
    auto ready = std::make_shared<Promise<int>>();
    auto buffer = std::make_shared<std::string>();
    output_ = process_->standardOutput().listen([ready, buffer](const std::string& chunk) {
      *buffer += chunk;
      const auto end = buffer->find('\n');
      if (end != std::string::npos && !ready->isCompleted() && buffer->rfind("listening ", 0) == 0) {
        ready->setValue(std::stoi(buffer->substr(10, end - 10)));
      }
    });
    port_ = waitFor(ready->future());
  }
  ~ScriptedHttpServer() {
    output_.cancel();
    if (process_) process_->kill();
  }

  int port() const { return port_; }
  std::string url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  std::vector<ReceivedRequest> received() const {
    std::vector<ReceivedRequest> requests;
    if (!pathExists(folder_.file("log.jsonl"))) return requests;
    const std::string log = readFile(folder_.file("log.jsonl"));
    std::size_t start = 0;
    while (start < log.size()) {
      const std::size_t end = log.find('\n', start);
      const Json entry = parseJson(log.substr(start, end - start));
      ReceivedRequest request{entry["method"], entry["url"], {}, entry["body"]};
      for (const auto& pair : entry["headers"]) request.headers.emplace_back(pair[0], pair[1]);
      requests.push_back(std::move(request));
      start = end + 1;
    }
    return requests;
  }

 private:
  static std::string scriptPath() {
    return std::string(TOVIK_SOURCE_DIR) + "/base/tests/data/scripted_http_server.js";
  }

  TempDir folder_{"tovik-http-server"};
  std::unique_ptr<Process> process_;
  StreamSubscription output_;
  int port_ = 0;
};

}  // namespace base::testing_http
