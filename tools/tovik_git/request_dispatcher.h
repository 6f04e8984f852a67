#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <initializer_list>
#include <thread>
#include <vector>

#include "tools/tovik_git/certificate_trust.h"
#include "tools/tovik_git/git_command_needs_cache.h"
#include "tools/tovik_git/history_order_cache.h"
#include "tools/tovik_git/operation_answer.h"
#include "tools/tovik_git/operation_context.h"
#include "tools/tovik_git/repository_cache.h"

namespace tovik_git {

// Reads request lines and runs each operation on a worker; answers go out in whatever order
// the operations end. "configure", "cancel" and "shutdown" are answered on the reading thread.
class RequestDispatcher {
 public:
  explicit RequestDispatcher(int workers);
  ~RequestDispatcher();

  enum class Next { readMore, stop };
  Next handleLine(const std::string& line);
  enum class Pending { complete, cancel };
  // Waits for every worker to end, after letting queued work complete or cancelling it.
  void finish(Pending pending);

  void writeLine(const Json& message);
  // What the last "configure" set.
  EngineConfig currentConfig();
  // The bundle libgit2's start left for the first network operation; before the first request.
  void setSystemCertificates(std::optional<std::string> file) { certificates_.setSystemBundle(std::move(file)); }

 private:
  void respondOk(std::int64_t id, OperationAnswer result);
  // One line of the given pieces.
  void writeText(std::initializer_list<std::string_view> pieces);
  // Without an id the answer carries none: a line whose id could not be read is still answered.
  void respondError(std::optional<std::int64_t> id, const std::string& code, const std::string& message,
                    const Json& detail = Json::object());
  void enqueue(OperationContext context);
  void workerLoop();
  void run(OperationContext& context);
  void applyConfig(const Json& args);

  std::mutex outputMutex_;
  std::mutex stateMutex_;
  std::condition_variable wake_;
  std::deque<OperationContext> queue_;
  std::map<std::int64_t, std::shared_ptr<std::atomic<bool>>> running_;
  EngineConfig config_;
  bool stopping_ = false;
  RepositoryCache repositories_;
  HistoryOrderCache histories_;
  GitCommandNeedsCache needs_;
  CertificateTrust certificates_;
  std::vector<std::thread> workers_;
};

}  // namespace tovik_git
