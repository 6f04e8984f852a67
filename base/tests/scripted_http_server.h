#pragma once

// A node loopback server that answers requests from a script and logs what it received, for the
// HTTP tests and benchmarks of every folder. Needs an event loop on the thread and
// TOVIK_SOURCE_DIR defined (test and benchmark targets have it). With TLS it serves https under a
// certificate authority made for this run by the openssl program; clients trust `caFile()`.

#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/process/process.h"
#include "base/process/process_options.h"
#include "base/process/run_process.h"

namespace base::testing_http {

struct ReceivedRequest {
  std::string method;
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
};

enum class Transport { http, https };

class ScriptedHttpServer {
 public:
  // `script`: the JSON list of answers described in data/scripted_http_server.js.
  explicit ScriptedHttpServer(const Json& script, Transport transport = Transport::http)
      : transport_(transport) {
    writeFileAtomically(folder_.file("script.json"), writeCompactJson(script));
    ProcessOptions options;
    options.program = "node";
    options.arguments = {scriptPath(), folder_.file("script.json"), folder_.file("log.jsonl"),
                         folder_.file("stats.json")};
    if (transport == Transport::https) {
      makeCertificates();
      options.arguments.push_back(folder_.file("server.key"));
      options.arguments.push_back(folder_.file("server.pem"));
    }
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
    return std::string(transport_ == Transport::https ? "https" : "http") +
           "://127.0.0.1:" + std::to_string(port_) + path;
  }
  // The certificate authority of an https server.
  std::string caFile() const { return folder_.file("ca.pem"); }
  // The most requests that were being answered at one time.
  int maxConcurrent() const {
    if (!pathExists(folder_.file("stats.json"))) return 0;
    return parseJson(readFile(folder_.file("stats.json")))["maxConcurrent"].get<int>();
  }

  std::vector<ReceivedRequest> received() const {
    std::vector<ReceivedRequest> requests;
    if (!pathExists(folder_.file("log.jsonl"))) return requests;
    const std::string log = readFile(folder_.file("log.jsonl"));
    std::size_t start = 0;
    while (start < log.size()) {
      const std::size_t end = log.find('\n', start);
      // The server may be writing its last line just now: only whole lines are read.
      if (end == std::string::npos) break;
      const Json entry = parseJson(log.substr(start, end - start));
      ReceivedRequest request{entry["method"], entry["url"], {}, entry["body"]};
      for (const auto& pair : entry["headers"]) request.headers.emplace_back(pair[0], pair[1]);
      requests.push_back(std::move(request));
      start = end + 1;
    }
    return requests;
  }

 private:
  void openssl(std::vector<std::string> arguments) const {
    ProcessOptions options;
    options.program = "openssl";
    options.arguments = std::move(arguments);
    const ProcessResult result = waitFor(runProcess(options, std::chrono::seconds(60)));
    if (result.exitCode != 0) throw std::runtime_error("openssl failed: " + result.standardError);
  }

  void makeCertificates() const {
    const auto file = [this](const char* name) { return folder_.file(name); };
    openssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
             file("ca.key"), "-out", file("ca.pem"), "-days", "2", "-subj", "/CN=Tovik test authority",
             "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
             "keyUsage=critical,keyCertSign,cRLSign"});
    openssl({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
             file("server.key"), "-out", file("server.csr"), "-subj", "/CN=127.0.0.1"});
    writeFileAtomically(file("server.ext"),
                        "subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
                        "extendedKeyUsage=serverAuth\n");
    openssl({"x509", "-req", "-in", file("server.csr"), "-CA", file("ca.pem"), "-CAkey", file("ca.key"),
             "-CAcreateserial", "-out", file("server.pem"), "-days", "2", "-extfile", file("server.ext")});
  }

  static std::string scriptPath() {
    return std::string(TOVIK_SOURCE_DIR) + "/base/tests/data/scripted_http_server.js";
  }

  Transport transport_ = Transport::http;
  TempDir folder_{"tovik-http-server"};
  std::unique_ptr<Process> process_;
  StreamSubscription output_;
  int port_ = 0;
};

}  // namespace base::testing_http
