#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "agents/http/deep_seek_config.h"
#include "agents/http/deep_seek_event_stream.h"
#include "agents/http/deep_seek_stream_event.h"
#include "agents/http/project_identity.h"
#include "agents/http/request_body.h"
#include "base/async/future.h"
#include "base/json/json_fwd.h"

namespace base {
class OffLoopHttpClient;
}

namespace tovik::agents {

class CancelToken;

// Gives the platform session token; after a 401 it is asked again with the refused token and is
// expected to refresh the session and give another.
using DeepSeekTokenProvider =
    std::function<base::Future<std::optional<std::string>>(const std::optional<std::string>& staleToken)>;

// What a cancel request to the proxy achieved; it never fails.
struct CancelOutcome {
  int stopped = 0;
  // 0 when no answer came.
  int status = 0;
  std::optional<std::string> detail;

  bool operator==(const CancelOutcome&) const = default;
  std::string toString() const;
};

// The events of one streamed completion, pulled one at a time. Dropping it stops the exchange.
class DeepSeekCompletion final : public DeepSeekEventStream {
 public:
  struct State;
  explicit DeepSeekCompletion(std::shared_ptr<State> state);
  ~DeepSeekCompletion() override;
  DeepSeekCompletion(const DeepSeekCompletion&) = delete;
  DeepSeekCompletion& operator=(const DeepSeekCompletion&) = delete;

  // The next event; none once the stream has ended ("[DONE]", the end of the body, or the cancel
  // token set when a chunk came). Fails with DeepSeekApiException, DeepSeekNotSignedInException,
  // an HttpError of the transport or a Utf8DecodeError; after a failure it only gives none.
  base::Future<std::optional<DeepSeekStreamEvent>> next() override;

 private:
  std::shared_ptr<State> state_;
};

// Sends chat-completion requests to the API or the proxy the configuration names, with the
// bearer token, the session and the project's identity, and retries as planRetry says.
class DeepSeekClient {
 public:
  struct Options {
    ProjectIdentity project;
    std::optional<std::string> sessionId;
    // Only in proxy mode; without one the configuration's own token is sent.
    DeepSeekTokenProvider tokenProvider;
    // The exchanges' thread, shared by clients made one after another; without one the client
    // starts its own.
    std::shared_ptr<base::OffLoopHttpClient> http;
  };

  explicit DeepSeekClient(DeepSeekConfig config, Options options = {});
  ~DeepSeekClient();
  DeepSeekClient(const DeepSeekClient&) = delete;
  DeepSeekClient& operator=(const DeepSeekClient&) = delete;

  // One completion of `messages` (wire objects) with `tools` (function-tool definitions). Nothing
  // is sent before the first `next`. The completion may outlive the client.
  std::unique_ptr<DeepSeekCompletion> stream(const base::Json& messages, bool reasoning,
                                             const base::Json& tools,
                                             std::shared_ptr<const CancelToken> cancel = nullptr);
  // The same with the request's body given whole, written out on a worker as the first attempt
  // goes: a long history takes a while to write.
  std::unique_ptr<DeepSeekCompletion> streamBody(std::shared_ptr<const RequestBody> body,
                                                 std::shared_ptr<const CancelToken> cancel = nullptr);

  // Asks the configured proxy to stop a request. The bearer goes to the configuration's own origin
  // only, never to the proxy host a stream's response header named.
  base::Future<CancelOutcome> cancelRequest(const std::string& token, const std::string& requestId,
                                            const std::optional<std::string>& sessionId);

 private:
  DeepSeekConfig config_;
  Options options_;
  std::shared_ptr<base::OffLoopHttpClient> http_;
};

}  // namespace tovik::agents
