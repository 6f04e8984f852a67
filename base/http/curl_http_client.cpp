/*
 * Runs HTTP requests through curl's multi interface on the event loop of the thread that made the
 * client. Curl says which sockets and which deadline it waits for; the loop's watches and a timer
 * call back into act, which lets curl work and then collects finished transfers. A request passes
 * the checks in begin, becomes a Transfer owned by the transfers map, and ends in complete. Its
 * body goes to memory, to a file, or through a CurlBodyChannel that the consumer reads chunk by
 * chunk and can pause or cancel.
 */
#include "base/http/curl_http_client.h"

#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE
#endif

#include <curl/curl.h>
#include <unistd.h>

#include <asio/steady_timer.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "base/async/lifetime.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/http/content_charset.h"
#include "base/http/http_error.h"
#include "base/http/http_streamed_response.h"
#include "base/http/outgoing_headers.h"
#include "base/loop/event_loop_asio.h"
#include "base/loop/fd_watch.h"
#include "base/loop/loop_end_watch.h"
#include "base/text/ascii.h"

namespace base {

namespace {

void initialiseCurlOnce() {
  // curl_global_init has to come before other curl use and was not always thread-safe, so clients
  // made on several threads share one guarded call.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The scheme of a URL as curl's own parser reads it, in lower case; empty when it has none.
std::string schemeOf(const std::string& url) {
  // CURLU_NON_SUPPORT_SCHEME lets the parser accept schemes this curl cannot send, so the caller
  // can tell them from unparsable text. A URL without a scheme fails to parse and gives an empty
  // string, which begin refuses as well.
  CURLU* parsed = curl_url();
  std::string scheme;
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
    char* part = nullptr;
    if (curl_url_get(parsed, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) scheme = part;
    curl_free(part);
  }
  curl_url_cleanup(parsed);
  return scheme;
}

// Checks only that the method can stand in a request line: not empty, and without spaces, control
// characters or bytes from 0x7f up. "DELETE" passes; "GET /x" fails, as its space would end the
// method early.
bool isSafeMethod(const std::string& method) {
  if (method.empty()) return false;
  for (unsigned char c : method) {
    if (c <= ' ' || c >= 0x7f) return false;
  }
  return true;
}

struct Transfer;

// The reading end of a streamed answer. Chunks wait here until the consumer asks for them; the
// transfer behind it is gone once it has ended, failed or been cancelled.
class CurlBodyChannel final : public HttpBodyReader, public std::enable_shared_from_this<CurlBodyChannel> {
 public:
  // What the channel asks of the client while its transfer runs.
  struct Owner {
    virtual ~Owner() = default;
    virtual void pauseTransfer(CURL* easy, bool paused) = 0;
    virtual void abandonTransfer(CURL* easy, std::exception_ptr error) = 0;
  };

  CurlBodyChannel(Owner& owner, CURL* easy, std::optional<Duration> idle)
      : owner_(&owner), easy_(easy), idle_(idle) {}
  ~CurlBodyChannel() override { stopIdleWatch(); }

  Future<HttpStreamedResponse> head() const { return head_.future(); }
  bool headGiven() const { return headGiven_; }
  bool paused() const { return paused_; }

  // Must be called after make_shared has returned, not from the constructor: armIdle takes
  // weak_from_this, which is still empty during construction, and the timer would then never find
  // its channel.
  void startIdleWatch() {
    lastByte_ = EventLoop::current().now();
    if (idle_) armIdle(*idle_);
  }

  void giveHead(HttpStreamedResponse response) {
    if (headGiven_) return;
    headGiven_ = true;
    response.body = shared_from_this();
    // The answer holds this channel: once given, only its future keeps it, or the channel would
    // keep itself through its own promise and never go.
    Promise<HttpStreamedResponse> given = std::move(head_);
    given.setValue(std::move(response));
  }

  void heardBytes() { lastByte_ = EventLoop::current().now(); }

  // A chunk goes straight to a waiting reader, or else into the queue. Since next() waits only
  // when the queue is empty, a waiting promise and queued chunks never exist together, and order
  // is kept.
  void push(std::string chunk) {
    heardBytes();
    if (waiting_) {
      // The promise is taken out of waiting_ before it is fulfilled, so a consumer that calls
      // next() again in response does not find the old wait and get the logic_error.
      auto waiting = std::move(*waiting_);
      waiting_.reset();
      waiting.setValue(std::move(chunk));
      return;
    }
    chunks_.push_back(std::move(chunk));
  }

  // The transfer is over: with no error the body has ended.
  void finish(std::exception_ptr error) {
    // Detaching comes first because the curl handle is about to be freed: with owner_ null, later
    // calls to pause, resume or cancel no longer touch easy_.
    detach();
    // Before the head is given the consumer has no reader to ask, so the error goes to the head's
    // future. Afterwards it is kept for next().
    if (error && !headGiven_) {
      headGiven_ = true;
      head_.setError(error);
      return;
    }
    error_ = error;
    ended_ = true;
    if (!waiting_) return;
    auto waiting = std::move(*waiting_);
    waiting_.reset();
    if (error_ && chunks_.empty()) {
      waiting.setError(error_);
    } else {
      waiting.setValue(std::nullopt);
    }
  }

  Future<std::optional<std::string>> next() override {
    // Queued chunks come before the outcome. If two chunks are waiting when the connection breaks,
    // the next two calls return them and the third gives the error; after a clean end the third
    // gives an empty optional.
    if (!chunks_.empty()) {
      std::string chunk = std::move(chunks_.front());
      chunks_.pop_front();
      return makeReadyFuture(std::optional<std::string>(std::move(chunk)));
    }
    if (error_) {
      Promise<std::optional<std::string>> failed;
      failed.setError(error_);
      return failed.future();
    }
    if (ended_) return makeReadyFuture(std::optional<std::string>());
    if (waiting_) throw std::logic_error("HttpBodyReader::next called again before the last chunk came");
    waiting_.emplace();
    return waiting_->future();
  }

  void pause() override {
    if (paused_) return;
    paused_ = true;
    if (owner_) owner_->pauseTransfer(easy_, true);
  }

  void resume() override {
    if (!paused_) return;
    // Cleared before curl is told, because curl_easy_pause can deliver the held bytes during the
    // call, and collectBody would refuse them again while paused() is still true. The silence
    // count restarts here too.
    paused_ = false;
    heardBytes();
    if (owner_) owner_->pauseTransfer(easy_, false);
  }

  void cancel() override {
    // Cancelling drops unread chunks and any stored error, so later reads see a plain end of body.
    chunks_.clear();
    error_ = nullptr;
    if (owner_) {
      // Copied because detach clears owner_, while the client is still needed to take the transfer
      // down.
      Owner* owner = owner_;
      detach();
      owner->abandonTransfer(easy_, nullptr);
    }
    finish(nullptr);
  }

 private:
  void detach() {
    owner_ = nullptr;
    stopIdleWatch();
  }

  void stopIdleWatch() {
    if (!idleTimer_) return;
    // The channel belongs to whoever holds the answer and may outlive the loop, in which case
    // there is no timer left to cancel.
    if (EventLoop* loop = EventLoop::currentOrNull()) loop->cancelTimer(idleTimer_);
    idleTimer_ = 0;
  }

  void armIdle(Duration delay) {
    // A weak pointer, so a pending timer does not keep alive a channel that everyone else has
    // dropped. The lock in the callback also holds it while abandonTransfer releases the
    // transfer's share.
    std::weak_ptr<CurlBodyChannel> self = weak_from_this();
    idleTimer_ = EventLoop::current().startTimer(delay, [self] {
      if (auto channel = self.lock()) channel->checkIdle();
    });
  }

  // Paused time is the consumer's, not the server's, so it never counts as silence.
  void checkIdle() {
    idleTimer_ = 0;
    if (!owner_) return;
    const TimePoint now = EventLoop::current().now();
    if (paused_) lastByte_ = now;
    const Duration silent = now - lastByte_;
    // Arriving bytes only update lastByte_ and do not restart the timer. With a limit of 30 s and
    // the last byte 20 s after arming, the timer fires at 30 s, finds 10 s of silence and is armed
    // for the remaining 20 s.
    if (silent < *idle_) {
      armIdle(*idle_ - silent);
      return;
    }
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(*idle_).count();
    Owner* owner = owner_;
    detach();
    owner->abandonTransfer(
        easy_, std::make_exception_ptr(HttpError("No data arrived for " + std::to_string(seconds) + " s")));
  }

  Owner* owner_ = nullptr;
  CURL* easy_ = nullptr;
  std::optional<Duration> idle_;
  TimePoint lastByte_{};
  TimerId idleTimer_ = 0;
  Promise<HttpStreamedResponse> head_;
  bool headGiven_ = false;
  std::deque<std::string> chunks_;
  std::optional<Promise<std::optional<std::string>>> waiting_;
  bool ended_ = false;
  bool paused_ = false;
  std::exception_ptr error_;
};

struct Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpRequest request;
  std::string received;
  char errorText[CURL_ERROR_SIZE] = {};
  Promise<HttpResponse> promise;
  std::vector<std::pair<std::string, std::string>> receivedHeaders;
  std::optional<HttpBodySink> sink;
  std::FILE* file = nullptr;
  std::int64_t written = 0;
  // Why the body could not be taken: its file failed, or it passed the bound on answers in memory.
  std::string sinkError;
  std::shared_ptr<CurlBodyChannel> channel;

  // The easy handle has to be out of the multi handle before this runs, which is why finishDone,
  // abandonTransfer and shutDown each call curl_multi_remove_handle before letting a transfer go.
  ~Transfer() {
    if (file) std::fclose(file);
    if (headers) curl_slist_free_all(headers);
    if (easy) curl_easy_cleanup(easy);
  }

  long status() const {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    return status;
  }

  bool hasHeader(const std::string& lowered) const {
    for (const auto& header : receivedHeaders) {
      if (asciiLowercase(header.first) == lowered) return true;
    }
    return false;
  }

  // Hands the status and headers to a streamed send's consumer, once.
  void giveHead() {
    if (!channel || channel->headGiven()) return;
    HttpStreamedResponse response;
    response.statusCode = static_cast<int>(status());
    for (const auto& [name, value] : receivedHeaders) {
      if (asciiLowercase(name) == "content-type") response.contentType = value;
    }
    response.headers = receivedHeaders;
    channel->giveHead(std::move(response));
  }

  // Decides whether a sink gets the body. With a 404 the error page is collected in memory
  // instead, so it reaches the caller in the response and the sink's file is not opened.
  bool successful() const {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    return status >= 200 && status <= 299;
  }

  // Opens the sink's file (with its folder) the first time a successful body needs it.
  bool openSink() {
    if (file) return true;
    try {
      makeDirectories(parentPath(sink->file));
    } catch (const std::exception& error) {
      sinkError = error.what();
      return false;
    }
    // "wb" empties a file that already exists, so this waits until a successful answer is known.
    file = std::fopen(sink->file.c_str(), "wb");
    if (!file) sinkError = "cannot write " + sink->file + ": " + std::strerror(errno);
    return file != nullptr;
  }

  // Flushes the sink's file to disk; an empty successful body still leaves an empty file.
  bool closeSink() {
    if (!openSink()) return false;
    // fflush hands the stdio buffer to the system and fsync then forces it to disk; in the other
    // order the last buffered bytes would miss the sync.
    const bool ok = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    if (!ok) sinkError = "cannot write " + sink->file + ": " + std::strerror(errno);
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    return ok && closed;
  }
};

// The most bytes of an answer read into memory: a project list, a revision's manifest, a blob.
constexpr std::size_t kMaxAnswerBytes = std::size_t{256} << 20;

// Curl's write callback, called once per piece of body. Returning a count other than the one
// offered makes curl end the transfer with a write error, so the paths that return 0 first put the
// reason in sinkError, which failureText adds to the message.
std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t length = size * count;
  if (transfer->channel) {
    // Curl keeps the bytes of a refused chunk and offers them again once the transfer resumes.
    if (transfer->channel->paused()) return CURL_WRITEFUNC_PAUSE;
    transfer->giveHead();
    transfer->channel->push(std::string(data, length));
    return length;
  }
  if (!transfer->sink || !transfer->successful()) {
    // An answer held in memory comes from outside: one that never ends fails here, not in the
    // allocator. Larger downloads go to a file (a sink) or a stream.
    if (transfer->received.size() + length > kMaxAnswerBytes) {
      transfer->sinkError = "the answer is larger than " + std::to_string(kMaxAnswerBytes >> 20) +
                            " MB, more than the studio reads into memory";
      return 0;
    }
    transfer->received.append(data, length);
    return length;
  }
  if (!transfer->openSink()) return 0;
  if (std::fwrite(data, 1, length, transfer->file) != length) {
    transfer->sinkError = "cannot write " + transfer->sink->file + ": " + std::strerror(errno);
    return 0;
  }
  transfer->written += static_cast<std::int64_t>(length);
  if (transfer->sink->onProgress) {
    // Curl reports -1 when the server sent no length, and the progress callback then gets an empty
    // total.
    curl_off_t total = -1;
    curl_easy_getinfo(transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    transfer->sink->onProgress(transfer->written,
                               total >= 0 ? std::optional<std::int64_t>(total) : std::nullopt);
  }
  return length;
}

std::size_t collectHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  std::string line(data, size * count);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  if (transfer->channel) transfer->channel->heardBytes();
  if (line.empty() && transfer->channel) {
    // The end of one answer's headers: interim answers and redirects that curl follows are not
    // the answer the consumer waits for.
    const long status = transfer->status();
    const bool followed = transfer->request.followRedirects && status >= 300 && status <= 399 &&
                          transfer->hasHeader("location");
    // With redirects followed, a 100 or a 301 with Location is passed over and the 200 after it
    // gives the head. A 304 without Location is given at once, as there is nothing to follow.
    if (status >= 200 && !followed) transfer->giveHead();
    return size * count;
  }
  // Each status line (a redirect, an interim answer) begins the headers of another answer.
  if (line.rfind("HTTP/", 0) == 0) {
    transfer->receivedHeaders.clear();
  } else if (const std::size_t colon = line.find(':'); colon != std::string::npos) {
    const std::size_t start = line.find_first_not_of(" \t", colon + 1);
    transfer->receivedHeaders.emplace_back(line.substr(0, colon),
                                           start == std::string::npos ? "" : line.substr(start));
  }
  return size * count;
}

curl_slist* headerList(const HttpHeaderList& headers) {
  curl_slist* list = nullptr;
  for (const auto& [name, value] : headers) {
    // "Name;" is curl's way of sending a header with an empty value.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    list = curl_slist_append(list, line.c_str());
  }
  // No "Expect: 100-continue" round trip before large bodies.
  return curl_slist_append(list, "Expect:");
}

// A GET without a body and a HEAD use curl's own options; HEAD needs NOBODY, since merely naming
// the method would leave curl waiting for a body. Setting POSTFIELDS turns the request into a
// POST, so other methods are then named through CUSTOMREQUEST: a PUT without a body sends length 0
// under the name PUT.
void configureMethod(CURL* easy, const HttpRequest& request) {
  if (request.method == "GET" && !request.body) {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    return;
  }
  if (request.method == "HEAD") {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    return;
  }
  if (request.body || request.method == "POST" || request.method == "PUT") {
    // Curl reads the body from the request, which lives as long as the transfer.
    const char* body = request.body ? request.body->c_str() : "";
    const std::size_t size = request.body ? request.body->size() : 0;
    // The explicit size lets a body contain zero bytes; without it curl would measure the text
    // with strlen.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(size));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body);
  }
  if (request.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
}

}  // namespace

struct CurlHttpClient::Impl final : CurlBodyChannel::Owner {
  struct SocketWatches {
    FdWatch reading;
    FdWatch writing;
  };

  EventLoop& loop = EventLoop::current();
  Options options;
  CURLM* multi = nullptr;
  // Curl measures its own deadlines in real time, so its timer runs on the steady clock even
  // when the loop's timers follow a fake clock. Gone once the loop has ended.
  std::unique_ptr<asio::steady_timer> timer = std::make_unique<asio::steady_timer>(ioContextOf(loop));
  // Owns each running transfer under its curl handle. A handle missing here has ended or been
  // abandoned, and pauseTransfer, abandonTransfer and finishDone all skip it.
  std::map<CURL*, std::unique_ptr<Transfer>> transfers;
  std::map<curl_socket_t, SocketWatches> sockets;
  // Cancelling the timer cannot recall a handler already queued as due, so the handler checks
  // that the client it was armed for still exists.
  Lifetime alive;
  // A client that outlives its loop lets go of the loop's timer and sockets as the loop ends;
  // requests still running fail then.
  LoopEndWatch loopEnd{loop, [this] { shutDown(); }};

  explicit Impl(Options chosen) : options(std::move(chosen)) {
    initialiseCurlOnce();
    multi = curl_multi_init();
    // Curl keeps this object's address for both callbacks, so an Impl has to stay where it was
    // built until shutDown cleans up the multi handle.
    curl_multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, &Impl::onSocket);
    curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi, CURLMOPT_TIMERFUNCTION, &Impl::onTimer);
    curl_multi_setopt(multi, CURLMOPT_TIMERDATA, this);
  }

  ~Impl() override { shutDown(); }

  // Runs when the loop ends and again from the destructor; the second run stops at the null multi.
  // The timer and watches go first so that the loop cannot call back into a client being taken
  // apart, and handles leave the multi before their transfers are destroyed.
  void shutDown() {
    alive.end();
    if (timer) timer->cancel();
    timer.reset();
    sockets.clear();
    if (!multi) return;
    for (auto& [easy, transfer] : transfers) curl_multi_remove_handle(multi, easy);
    // Moved aside so that a consumer reacting to its failed channel finds the map empty and cannot
    // change the one being walked.
    auto ending = std::move(transfers);
    transfers.clear();
    for (auto& [easy, transfer] : ending) {
      if (transfer->channel) {
        transfer->channel->finish(std::make_exception_ptr(HttpError("The HTTP client was closed")));
      }
    }
    ending.clear();
    curl_multi_cleanup(multi);
    multi = nullptr;
  }

  // Curl calls this whenever its interest in a socket changes. Watches that already fit are kept:
  // going from CURL_POLL_IN to CURL_POLL_INOUT leaves the reading watch alone and adds a writing
  // one, and a later CURL_POLL_OUT cancels only the reading one.
  static int onSocket(CURL*, curl_socket_t socket, int what, void* user, void*) {
    auto* self = static_cast<Impl*>(user);
    if (what == CURL_POLL_REMOVE) {
      self->sockets.erase(socket);
      return 0;
    }
    SocketWatches& watches = self->sockets[socket];
    const bool wantRead = what == CURL_POLL_IN || what == CURL_POLL_INOUT;
    const bool wantWrite = what == CURL_POLL_OUT || what == CURL_POLL_INOUT;
    if (wantRead && !watches.reading.isActive()) {
      watches.reading = FdWatch(self->loop, socket, IoEvent::readable,
                                [self, socket] { self->act(socket, CURL_CSELECT_IN); });
    } else if (!wantRead) {
      watches.reading.cancel();
    }
    if (wantWrite && !watches.writing.isActive()) {
      watches.writing = FdWatch(self->loop, socket, IoEvent::writable,
                                [self, socket] { self->act(socket, CURL_CSELECT_OUT); });
    } else if (!wantWrite) {
      watches.writing.cancel();
    }
    return 0;
  }

  // Asked before each new connection, with the address already resolved, so the check covers what
  // a host name leads to and also the targets of redirects. CURL_SOCKET_BAD makes that connection
  // attempt fail.
  static curl_socket_t openGuardedSocket(void* user, curlsocktype, curl_sockaddr* address) {
    const auto& admits = *static_cast<const std::function<bool(const sockaddr&)>*>(user);
    if (!admits(address->addr)) return CURL_SOCKET_BAD;
    return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
  }

  // Curl keeps one deadline at a time: each call replaces the last, and a negative value means
  // none. A delay of 0 still goes through the loop, because curl must not be re-entered with
  // curl_multi_socket_action from inside its own callback.
  static int onTimer(CURLM*, long milliseconds, void* user) {
    auto* self = static_cast<Impl*>(user);
    if (!self->timer) return 0;
    self->timer->cancel();
    if (milliseconds < 0) return 0;
    self->timer->expires_after(std::chrono::milliseconds(milliseconds));
    self->timer->async_wait([self, alive = self->alive.token()](const asio::error_code& error) {
      if (!error && alive.alive()) self->act(CURL_SOCKET_TIMEOUT, 0);
    });
    return 0;
  }

  void pauseTransfer(CURL* easy, bool paused) override {
    if (!multi || !transfers.count(easy)) return;
    curl_easy_pause(easy, paused ? CURLPAUSE_RECV : CURLPAUSE_CONT);
  }

  // Ends a streamed transfer early; its channel has already been told why.
  void abandonTransfer(CURL* easy, std::exception_ptr error) override {
    // The transfer leaves the map before its channel is finished, so a second call for the same
    // handle finds nothing and returns.
    auto found = transfers.find(easy);
    if (found == transfers.end()) return;
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    transfers.erase(found);
    if (multi) curl_multi_remove_handle(multi, easy);
    if (transfer->channel) transfer->channel->finish(error);
  }

  void act(curl_socket_t socket, int events) {
    if (!multi) return;
    int running = 0;
    curl_multi_socket_action(multi, socket, events, &running);
    // Socket activity is when transfers end, so finished ones are collected after every action.
    finishDone();
  }

  void finishDone() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      CURL* easy = message->easy_handle;
      // The message belongs to curl and is invalid once the handle is removed, so the handle and
      // result are copied out first.
      const CURLcode result = message->data.result;
      curl_multi_remove_handle(multi, easy);
      auto found = transfers.find(easy);
      if (found == transfers.end()) continue;
      std::unique_ptr<Transfer> transfer = std::move(found->second);
      transfers.erase(found);
      complete(*transfer, result);
    }
  }

  // Turns curl's result into the caller's answer. An HTTP error status is still CURLE_OK here: a
  // 404 fulfils the promise with statusCode 404, and only transport, write and similar failures
  // become an HttpError.
  static void complete(Transfer& transfer, CURLcode result) {
    if (transfer.channel) {
      if (result == CURLE_OK) {
        // An answer without a body may end before collectBody has run; this does nothing if the
        // head was already given.
        transfer.giveHead();
        transfer.channel->finish(nullptr);
      } else {
        transfer.channel->finish(std::make_exception_ptr(HttpError(failureText(transfer, result))));
      }
      return;
    }
    // The file is flushed and closed before the promise is fulfilled, so success is not reported
    // for data that could not be written.
    if (result == CURLE_OK && transfer.sink && transfer.successful() && !transfer.closeSink()) {
      result = CURLE_WRITE_ERROR;
    }
    if (result != CURLE_OK) {
      transfer.promise.setError(std::make_exception_ptr(HttpError(failureText(transfer, result))));
      return;
    }
    HttpResponse response;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    response.statusCode = static_cast<int>(status);
    char* contentType = nullptr;
    curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_TYPE, &contentType);
    if (contentType) response.contentType = contentType;
    // Decoding reads the received bytes, so it has to come before they are moved into the
    // response.
    response.body = decodeBody(transfer.received, charsetOfContentType(response.contentType));
    response.bytes = std::move(transfer.received);
    response.headers = std::move(transfer.receivedHeaders);
    transfer.promise.setValue(std::move(response));
  }

  static std::string failureText(const Transfer& transfer, CURLcode result) {
    std::string text = curl_easy_strerror(result);
    // Curl's own text for a refused write is generic, so the recorded cause takes precedence over
    // its error buffer.
    if (!transfer.sinkError.empty()) {
      text += ": " + transfer.sinkError;
    } else if (transfer.errorText[0]) {
      text += std::string(": ") + transfer.errorText;
    }
    return text;
  }

  Future<HttpStreamedResponse> startStreamed(HttpRequest request) {
    auto transfer = std::make_unique<Transfer>();
    // The raw pointer stays good after the move: on success the map owns the same Transfer, and on
    // refusal it is not used.
    Transfer* started = transfer.get();
    Future<HttpResponse> refused = begin(std::move(transfer), std::move(request), true);
    if (refused.isValid()) {
      // A refused request never reached curl: its error is the answer.
      return refused.then(
          [](HttpResponse) -> HttpStreamedResponse { throw HttpError("Refused a streamed request"); });
    }
    return started->channel->head();
  }

  Future<HttpResponse> start(HttpRequest request, std::optional<HttpBodySink> sink) {
    auto transfer = std::make_unique<Transfer>();
    transfer->sink = std::move(sink);
    // Taken before begin receives the transfer, whose promise is out of reach from here
    // afterwards.
    Future<HttpResponse> result = transfer->promise.future();
    Future<HttpResponse> refused = begin(std::move(transfer), std::move(request), false);
    return refused.isValid() ? refused : result;
  }

  // Sets the transfer going; a request refused before curl sees it gives its failed future.
  Future<HttpResponse> begin(std::unique_ptr<Transfer> transfer, HttpRequest request, bool streamed) {
    Future<HttpResponse> result = transfer->promise.future();
    const std::string scheme = schemeOf(request.url);
    if (scheme != "http" && scheme != "https") {
      transfer->promise.setError(std::make_exception_ptr(
          HttpError("Refused to send to \"" + request.url + "\": only http and https are sent")));
      return result;
    }
    if (!isSafeMethod(request.method)) {
      transfer->promise.setError(
          std::make_exception_ptr(HttpError("Refused a request with an invalid method")));
      return result;
    }
    try {
      request.headers = outgoingHeaders(request.headers);
    } catch (...) {
      transfer->promise.setError(std::current_exception());
      return result;
    }
    if (!multi) {
      transfer->promise.setError(std::make_exception_ptr(
          HttpError("Refused a request: the event loop of the HTTP client has ended")));
      return result;
    }
    transfer->request = std::move(request);
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    // Built from the request now stored in the transfer. Curl does not copy the header list, so
    // the transfer keeps it and frees it at the end.
    transfer->headers = headerList(transfer->request.headers);
    curl_easy_setopt(easy, CURLOPT_URL, transfer->request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, transfer->request.followRedirects ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Without a file of its own, the client leaves curl's default certificate authorities in
    // place.
    if (!options.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
    if (transfer->request.totalTimeout) {
      curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(transfer->request.totalTimeout->count()));
    }
    if (streamed) {
      std::optional<Duration> idle;
      if (transfer->request.stallTimeout) idle = *transfer->request.stallTimeout;
      // Streamed requests time silence in the channel instead of with curl's low-speed limit, so
      // that time the consumer spends paused can be left out.
      transfer->channel = std::make_shared<CurlBodyChannel>(*this, easy, idle);
      transfer->channel->startIdleWatch();
    } else if (transfer->request.stallTimeout) {
      // Less than one byte a second for that long counts as no byte at all.
      curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
      curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME,
                       static_cast<long>(transfer->request.stallTimeout->count()));
    }
    if (options.admitsAddress) {
      curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &Impl::openGuardedSocket);
      // Curl stores the address of the function object, which is a member of this Impl and so
      // outlasts the transfers.
      curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, &options.admitsAddress);
    }
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &collectBody);
    // The callbacks get the Transfer's address; moving the unique_ptr into the map below does not
    // move the object it points to.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &collectHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    configureMethod(easy, transfer->request);
    // Recorded before curl learns of the handle, so that whatever happens to it from then on finds
    // its transfer. The empty future returned below tells start and startStreamed that nothing was
    // refused.
    transfers.emplace(easy, std::move(transfer));
    curl_multi_add_handle(multi, easy);
    return {};
  }
};

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}

CurlHttpClient::~CurlHttpClient() = default;

Future<HttpResponse> CurlHttpClient::send(HttpRequest request) {
  return impl_->start(std::move(request), std::nullopt);
}

Future<HttpResponse> CurlHttpClient::sendToFile(HttpRequest request, HttpBodySink sink) {
  return impl_->start(std::move(request), std::move(sink));
}

Future<HttpStreamedResponse> CurlHttpClient::sendStreamed(HttpRequest request) {
  return impl_->startStreamed(std::move(request));
}

}  // namespace base
