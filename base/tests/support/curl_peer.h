#pragma once

// Drives a loopback server with the curl program while the test's loop serves it: curl runs
// as a child process, and the loop runs until it has finished.

#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "base/process/process_result.h"
#include "base/process/run_process.h"

namespace tovik::curl_peer {

struct CurlAnswer {
  int status = 0;
  std::string body;
  std::string headers;
  int exitCode = 0;
};

// `arguments` go after the fixed ones; the URL is among them. The status is what curl's
// "%{http_code}" reports (0 when no answer came).
inline CurlAnswer runCurl(base::EventLoop& loop, std::vector<std::string> arguments) {
  std::vector<std::string> all{"-s", "-S", "-g", "-D", "/dev/stderr", "-o", "/dev/stdout", "-w", "\n%{http_code}",
                               "--max-time", "20"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  auto done = base::runProcess({"curl", all}, std::chrono::seconds(30));
  bool finished = false;
  (void)done.then([&](const base::ProcessResult&) {
    finished = true;
    loop.stop();
  });
  if (!finished) loop.run();
  base::ProcessResult result = done.get();
  CurlAnswer answer;
  answer.exitCode = result.exitCode;
  answer.headers = result.standardError;
  std::size_t cut = result.standardOutput.rfind('\n');
  answer.body = result.standardOutput.substr(0, cut);
  answer.status = std::stoi(result.standardOutput.substr(cut + 1));
  return answer;
}

}  // namespace tovik::curl_peer
