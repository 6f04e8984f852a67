/*
 * Talks to the local model server over HTTP: short calls that go through post(), a health probe,
 * and a task whose events arrive as a stream. For a task, taskStream() builds the request and
 * hands it to a stream object, which sends it at the first next(). From there body chunks pass
 * through the UTF-8 decoder and the event parser into a queue, and next() hands out one event per
 * call. The stream's state is shared with a read in flight, so stop() or destruction can reach
 * that read through its flag, its cancel token and the body.
 */
#include "agents/local/http_narve_transport.h"

#include <deque>

#include "agents/interface/cancel_token.h"
#include "base/http/curl_http_client.h"
#include "base/http/http_client.h"
#include "base/http/http_error.h"
#include "base/http/http_streamed_response.h"
#include "base/json/json.h"
#include "base/text/utf8_stream_decoder.h"

namespace tovik::agents {
namespace {

NarveStreamLimitError silentStream(const NarveStreamLimits& limits) {
  return NarveStreamLimitError(NarveStreamLimitError::Kind::silent, "the local model server sent nothing for " +
                                                                        std::to_string(limits.idle.count()) + " s");
}

NarveStreamLimitError notText() {
  return NarveStreamLimitError(NarveStreamLimitError::Kind::notText, "the task stream held bytes that are not UTF-8");
}

// Bytes that are not text at the very end end the task in words the person reads, not the decoder's.
void finishText(const base::Utf8StreamDecoder& decoder) {
  try {
    decoder.finish();
  } catch (const base::Utf8DecodeError&) {
    throw notText();
  }
}

class HttpNarveTaskStream final : public NarveTaskStream {
 public:
  HttpNarveTaskStream(std::shared_ptr<base::HttpClient> client, base::HttpRequest request,
                      NarveStreamLimits limits)
      : client_(std::move(client)), request_(std::move(request)) {
    state_->limits = limits;
    state_->parser = NarveSseParser(limits);
  }
  ~HttpNarveTaskStream() override { stop(); }

  // The flag is set first, so that a next() woken by the cancellations below already finds it. The
  // token ends a wait for the response head, when there is no body yet; cancelling the body ends a
  // wait for a chunk.
  void stop() override {
    state_->dropped = true;
    state_->stopped->cancel();
    // Events that came in the same chunk as the last one taken belong to the stopped task too.
    state_->pending.clear();
    if (state_->body) state_->body->cancel();
  }

  base::Future<std::optional<NarveEvent>> next() override {
    // The state outlives this stream while a read is in flight.
    std::shared_ptr<State> state = state_;
    std::shared_ptr<base::HttpClient> client = client_;
    // The request goes out here, at the first call, and not when the stream is made.
    if (!state->started) {
      state->started = true;
      std::optional<base::HttpStreamedResponse> answered =
          co_await untilCancelled(client->sendStreamed(request_), state->stopped);
      // Stopped before the answer's head came: the task gives nothing, whatever the server does.
      if (!answered) {
        state->ended = true;
        co_return std::nullopt;
      }
      base::HttpStreamedResponse response = std::move(*answered);
      state->body = response.body;
      // A stop() during the wait above found no body to cancel, so that is made up for here.
      if (state->dropped && state->body) state->body->cancel();
      // A refusal (a wrong token, another program on the port) is no task: its body holds no events.
      if (response.statusCode < 200 || response.statusCode > 299) {
        // Set before the throw, so that a later next() gives an empty result instead of reading
        // the refused body.
        state->ended = true;
        if (state->body) state->body->cancel();
        throw base::HttpError("the server answered " + std::to_string(response.statusCode) + " to the task");
      }
    }
    // A chunk may hold several events, or a part of one. Queued events are handed out without
    // touching the body; otherwise reading goes on until an event is complete or the stream ends.
    while (state->pending.empty() && !state->ended) {
      if (!state->body || state->dropped) {
        state->ended = true;
        break;
      }
      // The body flows just while next() waits for a chunk. The pause after it holds the server's
      // data back while the consumer works on an event.
      state->body->resume();
      std::optional<std::string> chunk;
      try {
        chunk = co_await state->body->next();
      } catch (const base::HttpError&) {
        // The client's stall limit is the idle bound: a server silent that long broke it.
        if (state->silentFor() >= state->limits.idle) throw silentStream(state->limits);
        throw;
      }
      if (!chunk) {
        state->ended = true;
        // A dropped body may be cut in the middle of a character, which is no error then.
        if (!state->dropped) finishText(state->decoder);
        break;
      }
      state->body->pause();
      // Bytes that are not text end the task, after the events before them.
      const base::Utf8StreamDecoder::Prefix text = state->decoder.decodeValid(*chunk);
      for (NarveEvent& event : state->parser.addChunk(text.text)) {
        state->pending.push_back(std::move(event));
        // Moved on by finished events and not by bytes; the idle check below depends on that.
        state->lastEventAt = std::chrono::steady_clock::now();
      }
      if (text.malformed) {
        // The error waits until the queue is empty: with two good events before the bad bytes, two
        // calls give them and the third throws.
        state->malformed = state->ended = true;
        state->body->cancel();
        break;
      }
      // Bytes that make no event (a line a byte at a time) do not keep the task alive.
      if (state->pending.empty() && state->silentFor() >= state->limits.idle) {
        state->ended = true;
        if (state->body) state->body->cancel();
        throw silentStream(state->limits);
      }
    }
    if (state->pending.empty() && state->malformed) throw notText();
    if (state->pending.empty()) co_return std::nullopt;
    NarveEvent event = std::move(state->pending.front());
    state->pending.pop_front();
    // The "done" event itself still goes out below; whatever was parsed after it from the same
    // chunk is dropped.
    if (event.name == "done") {
      state->pending.clear();
      state->ended = true;
      if (state->body) state->body->cancel();
    }
    co_return event;
  }

 private:
  // Held by shared pointer, with a copy in the frame of a running next(), so destroying the stream
  // during a read leaves nothing dangling.
  struct State {
    bool started = false;
    bool ended = false;
    // The consumer has gone: nothing more is read.
    bool dropped = false;
    std::shared_ptr<CancelToken> stopped = std::make_shared<CancelToken>();
    // The body held bytes that are not text: the stream fails once its events before them are out.
    bool malformed = false;
    // Null until the response head has arrived.
    std::shared_ptr<base::HttpBodyReader> body;
    base::Utf8StreamDecoder decoder;
    NarveSseParser parser;
    std::deque<NarveEvent> pending;
    NarveStreamLimits limits;
    // Counts from the creation of the stream, so the wait for the first event falls under the idle
    // limit too.
    std::chrono::steady_clock::time_point lastEventAt = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration silentFor() const { return std::chrono::steady_clock::now() - lastEventAt; }
  };



  std::shared_ptr<base::HttpClient> client_;
  base::HttpRequest request_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

std::string trimOneSlash(std::string url) {
  if (url.ends_with('/')) url.pop_back();
  return url;
}

}  // namespace

// Without a client, the transport makes a curl client of its own.
HttpNarveTransport::HttpNarveTransport(std::string baseUrl, std::optional<std::string> token,
                                       std::shared_ptr<base::HttpClient> client, NarveStreamLimits limits)
    : baseUrl_(trimOneSlash(std::move(baseUrl))),
      token_(std::move(token)),
      client_(client ? std::move(client) : std::make_shared<base::CurlHttpClient>()),
      limits_(limits) {}

// The client is copied into the coroutine, which keeps it alive during the wait even if the
// transport goes away. The probe carries no token, so it works before one is known.
base::Future<bool> HttpNarveTransport::health() const {
  std::shared_ptr<base::HttpClient> client = client_;
  base::HttpRequest request;
  request.url = baseUrl_ + "/health";
  request.totalTimeout = kHealthTimeout;
  try {
    const base::HttpResponse response = co_await client->send(std::move(request));
    co_return response.statusCode == 200;
  } catch (const std::exception&) {
    co_return false;
  }
}

// Path and body are taken by value because attach(), postToolResult() and cancel() return the
// future without waiting for it: their temporaries are gone while the request still runs. The
// response is dropped, so a refusal looks like success to the caller, while a failure to send
// reaches it as an exception.
base::Future<void> HttpNarveTransport::post(std::string path, std::string body) const {
  std::shared_ptr<base::HttpClient> client = client_;
  base::HttpRequest request;
  request.method = "POST";
  request.url = baseUrl_ + path;
  request.headers = {{"content-type", "application/json"}};
  if (token_) request.headers.emplace_back("x-narve-token", *token_);
  request.body = std::move(body);
  request.totalTimeout = kCallTimeout;
  (void)co_await client->send(std::move(request));
}

base::Future<void> HttpNarveTransport::attach(int pid) const {
  return post("/attach", base::writeCompactJson(base::Json{{"pid", pid}}));
}

base::Future<void> HttpNarveTransport::postToolResult(const std::string& id, bool isError,
                                                      const std::string& output,
                                                      const std::string& session) const {
  return post("/tool_result",
              base::writeCompactJson(
                  base::Json{{"session", session}, {"id", id}, {"output", output}, {"is_error", isError}}));
}

base::Future<void> HttpNarveTransport::cancel(const std::string& session) const {
  return post("/cancel", base::writeCompactJson(base::Json{{"session", session}}));
}

// Session, question and locale are written even when empty. The other fields are left out when
// unset or empty, so a mode of "" gives no "mode" key.
std::string HttpNarveTransport::taskBody(const NarveTaskRequest& task) {
  base::Json body = base::Json::object();
  body["session"] = task.session;
  body["question"] = task.question;
  body["locale"] = task.locale;
  if (task.image && !task.image->empty()) body["image"] = *task.image;
  if (task.context && !task.context->empty()) body["context"] = *task.context;
  if (task.sessionsDir && !task.sessionsDir->empty()) body["sessions_dir"] = *task.sessionsDir;
  if (!task.mode.empty()) body["mode"] = task.mode;
  return base::writeCompactJson(body);
}

std::unique_ptr<NarveTaskStream> HttpNarveTransport::taskStream(const NarveTaskRequest& task) const {
  base::HttpRequest request;
  request.method = "POST";
  request.url = baseUrl_ + "/task/stream";
  request.headers = {{"content-type", "application/json"}};
  if (token_) request.headers.emplace_back("x-narve-token", *token_);
  request.body = taskBody(task);
  // The same limit next() compares with, which lets it report a stalled connection as a silent
  // server. No total timeout is set here, as a task may run long while events keep coming.
  request.stallTimeout = limits_.idle;
  return std::make_unique<HttpNarveTaskStream>(client_, std::move(request), limits_);
}

}  // namespace tovik::agents
