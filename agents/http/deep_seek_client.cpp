#include "agents/http/deep_seek_client.h"

#include <deque>
#include <utility>

#include "agents/interface/cancel_token.h"
#include "agents/http/request_body.h"
#include "agents/http/deep_seek_config_store.h"
#include "agents/http/deep_seek_errors.h"
#include "agents/http/deep_seek_payload_decoder.h"
#include "agents/http/deep_seek_retry_plan.h"
#include "agents/http/deep_seek_sse_parser.h"
#include "base/http/http_client.h"
#include "base/http/off_loop_http_client.h"
#include "base/http/http_error.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/run_on_worker.h"
#include "base/text/ascii.h"
#include "base/text/utf8_stream_decoder.h"

namespace tovik::agents {
namespace {

// A stream silent this long has failed; the proxy sends keep-alive comments well within it. A
// stream that sends only those comments, no event, for this long has failed as well.
constexpr std::chrono::seconds kIdleLimit{120};

// True once the wait is over.
base::Future<bool> waitOnLoop(std::chrono::milliseconds wait) {
  auto promise = std::make_shared<base::Promise<bool>>();
  base::EventLoop::current().startTimer(wait, [promise] { promise->setValue(true); });
  return promise->future();
}

// A whole, non-negative number of seconds; anything else is none.
std::optional<std::chrono::seconds> parseRetryAfter(const std::optional<std::string>& header) {
  if (!header) return std::nullopt;
  const std::size_t first = header->find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const std::string value = header->substr(first, header->find_last_not_of(" \t") - first + 1);
  if (value.empty() || value.size() > 9) return std::nullopt;
  for (char c : value) {
    if (!base::isAsciiDigit(c)) return std::nullopt;
  }
  return std::chrono::seconds(std::stol(value));
}

}  // namespace

std::string CancelOutcome::toString() const {
  if (status == 200) return "cancel stopped " + std::to_string(stopped) + " stream(s)";
  return "cancel refused (" + std::to_string(status) + "): " + detail.value_or("");
}

struct DeepSeekCompletion::State {
  DeepSeekConfig config;
  DeepSeekClient::Options options;
  std::shared_ptr<base::OffLoopHttpClient> http;
  std::shared_ptr<const CancelToken> cancel;
  // Written out on a worker before the first attempt; each attempt sends a copy made there too.
  std::shared_ptr<const RequestBody> body;

  int attempt = 0;
  bool refreshed = false;
  std::optional<std::string> staleToken;
  std::shared_ptr<base::HttpBodyReader> reader;
  DeepSeekSseParser parser;
  base::Utf8StreamDecoder utf8;
  std::deque<DeepSeekStreamEvent> pending;
  // When the body began or its last event came, on the loop's clock.
  base::TimePoint lastEventAt{};
  bool finished = false;
  // A finish reason came: a body ending after it without "[DONE]" is still a whole reply.
  bool finishSeen = false;
  std::exception_ptr failure;

  bool cancelled() const { return cancel && cancel->cancelled(); }

  void stopReading() {
    if (reader) reader->cancel();
    reader.reset();
    finished = true;
  }

  // None once the turn is stopped while the token is asked for.
  base::Future<std::optional<std::string>> bearer() {
    if (!options.tokenProvider) co_return config.app_token;
    std::optional<std::optional<std::string>> token = co_await untilCancelled(options.tokenProvider(staleToken), cancel);
    if (!token) co_return std::nullopt;
    if (!*token || (*token)->empty()) throw DeepSeekNotSignedInException();
    co_return **token;
  }

  base::HttpRequest request(const std::string& token, std::string text) const {
    base::HttpRequest request;
    request.method = "POST";
    request.url = config.completionsUri();
    request.headers = {{"Authorization", "Bearer " + token},
                       {"Content-Type", "application/json"},
                       {"Accept", "text/event-stream"}};
    if (options.sessionId && !options.sessionId->empty())
      request.headers.emplace_back("x-session-id", *options.sessionId);
    for (auto& header : options.project.headers()) request.headers.push_back(std::move(header));
    request.body = std::move(text);
    request.stallTimeout = kIdleLimit;
    return request;
  }

  // Sends the next attempt; leaves a body to read, a retry to make, or the stream finished.
  base::Future<void> attempt_() {
    if (cancelled()) {
      finished = true;
      co_return;
    }
    if (!mayCarryToken(config.base_url)) {
      throw base::HttpError("Refused to send a token to an origin that is neither https nor this machine");
    }
    // Written, and copied for this attempt, off the loop: a long history takes a while.
    std::function<std::shared_ptr<std::string>()> copy = [written = body] {
      return std::make_shared<std::string>(written->text());
    };
    std::shared_ptr<std::string> sent = co_await base::runOnWorker(std::move(copy));
    // Stopped while it was written: nothing is sent.
    if (cancelled()) {
      finished = true;
      co_return;
    }
    const std::optional<std::string> token = co_await bearer();
    // A stop ends the wait for the answer's head at once, whatever the server does, and the
    // exchange with it: a long body still being sent is sent no further.
    std::optional<base::HttpStreamedResponse> answered;
    if (token) {
      auto giveUp = std::make_shared<base::HttpGiveUp>();
      if (cancel) cancel->whenCancelled([giveUp] { giveUp->giveUp(); });
      answered = co_await untilCancelled(http->sendStreamed(request(*token, std::move(*sent)), giveUp), cancel);
    }
    if (!answered) {
      finished = true;
      co_return;
    }
    base::HttpStreamedResponse response = std::move(*answered);
    if (response.statusCode == 200) {
      if (std::optional<std::string> id = response.header("x-request-id"); id && !id->empty()) {
        pending.push_back(ProxyHandleEvent{*id, response.header("x-proxy-host")});
      }
      reader = response.body;
      if (cancel) {
        // A stop drops the body at once, whether or not the sender sends more.
        cancel->whenCancelled([weakReader = std::weak_ptr<base::HttpBodyReader>(reader)] {
          if (std::shared_ptr<base::HttpBodyReader> body = weakReader.lock()) body->cancel();
        });
      }
      lastEventAt = base::EventLoop::current().now();
      co_return;
    }
    const std::optional<std::string> said = co_await untilCancelled(response.readAll(), cancel);
    if (!said) {
      if (response.body) response.body->cancel();
      finished = true;
      co_return;
    }
    const std::string text = std::move(*said);
    DeepSeekApiException failure(response.statusCode, text, parseRetryAfter(response.header("retry-after")));
    const RetryDecision decision = planRetry(attempt, static_cast<bool>(options.tokenProvider), failure.code,
                                             refreshed, failure.retryAfter, failure.statusCode);
    ++attempt;
    if (std::holds_alternative<SurfaceError>(decision)) throw failure;
    if (std::holds_alternative<RefreshTokenThenRetry>(decision)) {
      refreshed = true;
      staleToken = *token;
      co_return;
    }
    if (!co_await untilCancelled(waitOnLoop(std::get<WaitThenRetry>(decision).wait), cancel)) finished = true;
  }

  // Bytes that are not text at the very end: the same words.
  void finishText() const {
    try {
      utf8.finish();
    } catch (const base::Utf8DecodeError&) {
      throw DeepSeekStreamException::notText();
    }
  }

  // Reads one chunk of the body into events.
  base::Future<void> read() {
    std::optional<std::string> chunk = co_await reader->next();
    if (!chunk) {
      reader.reset();
      finished = true;
      // A stop cuts the body anywhere, inside a character too.
      if (cancelled()) co_return;
      finishText();
      if (!finishSeen && !cancelled()) throw DeepSeekStreamException::interrupted();
      co_return;
    }
    if (cancelled()) {
      stopReading();
      co_return;
    }
    // Bytes that are not text end the reply in words the person reads, after the events before them.
    const base::Utf8StreamDecoder::Prefix text = utf8.decodeValid(*chunk);
    const std::vector<std::string> payloads = parser.addChunk(text.text);
    const base::TimePoint now = base::EventLoop::current().now();
    if (!payloads.empty()) lastEventAt = now;
    else if (!text.malformed && now - lastEventAt > kIdleLimit) throw DeepSeekStreamException::silent();
    for (const std::string& payload : payloads) {
      if (payload == "[DONE]") {
        stopReading();
        co_return;
      }
      for (DeepSeekStreamEvent& event : decodeDeepSeekPayload(payload)) {
        finishSeen = finishSeen || std::holds_alternative<FinishEvent>(event);
        pending.push_back(std::move(event));
      }
    }
    if (text.malformed) {
      stopReading();
      failure = std::make_exception_ptr(DeepSeekStreamException::notText());
    }
  }

  static base::Future<std::optional<DeepSeekStreamEvent>> next(std::shared_ptr<State> self) {
    while (true) {
      if (!self->pending.empty()) {
        DeepSeekStreamEvent event = std::move(self->pending.front());
        self->pending.pop_front();
        co_return event;
      }
      // A failure comes after the events that arrived before it.
      if (self->failure) std::rethrow_exception(std::exchange(self->failure, nullptr));
      if (self->finished) co_return std::nullopt;
      std::exception_ptr failure;
      try {
        if (self->reader) {
          co_await self->read();
        } else {
          co_await self->attempt_();
        }
      } catch (...) {
        failure = std::current_exception();
      }
      if (failure) {
        self->stopReading();
        self->failure = failure;
      }
    }
  }
};

DeepSeekCompletion::DeepSeekCompletion(std::shared_ptr<State> state) : state_(std::move(state)) {}

DeepSeekCompletion::~DeepSeekCompletion() {
  if (state_->reader) state_->reader->cancel();
  state_->finished = true;
  // A long history's body is let go of on a worker: freeing megabytes holds the loop too.
  if (state_->body && base::EventLoop::currentOrNull()) {
    std::function<void()> drop = [body = std::move(state_->body)]() mutable { body.reset(); };
    base::detach(base::runOnWorker(std::move(drop)));
  }
}

base::Future<std::optional<DeepSeekStreamEvent>> DeepSeekCompletion::next() { return State::next(state_); }

DeepSeekClient::DeepSeekClient(DeepSeekConfig config, Options options)
    : config_(std::move(config)),
      options_(std::move(options)),
      http_(options_.http ? options_.http : std::make_shared<base::OffLoopHttpClient>()) {}

DeepSeekClient::~DeepSeekClient() = default;

std::unique_ptr<DeepSeekCompletion> DeepSeekClient::stream(const base::Json& messages, bool reasoning,
                                                           const base::Json& tools,
                                                           std::shared_ptr<const CancelToken> cancel) {
  return streamBody(std::make_shared<const RequestBody>(
                        [text = base::writeCompactJson(config_.buildBody(messages, reasoning, tools))] { return text; }),
                    std::move(cancel));
}

std::unique_ptr<DeepSeekCompletion> DeepSeekClient::streamBody(std::shared_ptr<const RequestBody> body,
                                                               std::shared_ptr<const CancelToken> cancel) {
  auto state = std::make_shared<DeepSeekCompletion::State>();
  state->config = config_;
  state->options = options_;
  state->http = http_;
  state->cancel = std::move(cancel);
  state->body = std::move(body);
  return std::make_unique<DeepSeekCompletion>(std::move(state));
}

base::Future<CancelOutcome> DeepSeekClient::cancelRequest(const std::string& token,
                                                          const std::string& requestId,
                                                          const std::optional<std::string>& sessionId) {
  if (!config_.abort_path) co_return CancelOutcome{0, 0, "direct has no cancel endpoint"};
  // The bearer goes only where the configuration points: a host that a stream's response header
  // names could be anyone's.
  const std::string origin = config_.base_url;
  base::Json body = {{"requestId", requestId}};
  if (sessionId && !sessionId->empty()) body["sessionId"] = *sessionId;
  base::HttpRequest request;
  request.method = "POST";
  request.url = origin + *config_.abort_path;
  request.headers = {{"Authorization", "Bearer " + token}, {"Content-Type", "application/json"}};
  request.body = base::writeCompactJson(body);
  request.totalTimeout = std::chrono::seconds(10);
  std::shared_ptr<base::HttpClient> http = http_;
  std::string failure;
  try {
    if (!mayCarryToken(origin))
      throw base::HttpError("Refused to send a token to an origin that is neither https nor this machine");
    const base::HttpResponse response = co_await http->send(std::move(request));
    if (response.statusCode != 200) co_return CancelOutcome{0, response.statusCode, response.body};
    const base::Json answer = base::parseJson(response.body);
    int stopped = 0;
    if (answer.is_object()) {
      auto cancelled = answer.find("cancelled");
      if (cancelled != answer.end() && cancelled->is_number())
        stopped = static_cast<int>(cancelled->get<double>());
    }
    co_return CancelOutcome{stopped, 200, std::nullopt};
  } catch (const std::exception& error) {
    failure = error.what();
  }
  co_return CancelOutcome{0, 0, failure};
}

}  // namespace tovik::agents
