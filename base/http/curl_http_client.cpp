#include "base/http/curl_http_client.h"

#ifndef ASIO_STANDALONE
#define ASIO_STANDALONE
#endif

#include <curl/curl.h>

#include <asio/steady_timer.hpp>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "base/http/content_charset.h"
#include "base/http/http_error.h"
#include "base/http/outgoing_headers.h"
#include "base/loop/event_loop_asio.h"
#include "base/loop/fd_watch.h"
#include "base/loop/loop_end_watch.h"

namespace base {

namespace {

void initialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The scheme of a URL as curl's own parser reads it, in lower case; empty when it has none.
std::string schemeOf(const std::string& url) {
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

bool isSafeMethod(const std::string& method) {
  if (method.empty()) return false;
  for (unsigned char c : method) {
    if (c <= ' ' || c >= 0x7f) return false;
  }
  return true;
}

struct Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpRequest request;
  std::string received;
  char errorText[CURL_ERROR_SIZE] = {};
  Promise<HttpResponse> promise;

  ~Transfer() {
    if (headers) curl_slist_free_all(headers);
    if (easy) curl_easy_cleanup(easy);
  }
};

std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* user) {
  static_cast<Transfer*>(user)->received.append(data, size * count);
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
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(size));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body);
  }
  if (request.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
}

}  // namespace

struct CurlHttpClient::Impl {
  struct SocketWatches {
    FdWatch reading;
    FdWatch writing;
  };

  EventLoop& loop = EventLoop::current();
  CURLM* multi = nullptr;
  // Curl measures its own deadlines in real time, so its timer runs on the steady clock even
  // when the loop's timers follow a fake clock. Gone once the loop has ended.
  std::unique_ptr<asio::steady_timer> timer = std::make_unique<asio::steady_timer>(ioContextOf(loop));
  std::map<CURL*, std::unique_ptr<Transfer>> transfers;
  std::map<curl_socket_t, SocketWatches> sockets;
  // Cancelling the timer cannot recall a handler already queued as due, so the handler checks
  // that the client it was armed for still exists.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  // A client that outlives its loop lets go of the loop's timer and sockets as the loop ends;
  // requests still running fail then.
  LoopEndWatch loopEnd{loop, [this] { shutDown(); }};

  Impl() {
    initialiseCurlOnce();
    multi = curl_multi_init();
    curl_multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, &Impl::onSocket);
    curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi, CURLMOPT_TIMERFUNCTION, &Impl::onTimer);
    curl_multi_setopt(multi, CURLMOPT_TIMERDATA, this);
  }

  ~Impl() { shutDown(); }

  void shutDown() {
    alive.reset();
    if (timer) timer->cancel();
    timer.reset();
    sockets.clear();
    if (!multi) return;
    for (auto& [easy, transfer] : transfers) curl_multi_remove_handle(multi, easy);
    transfers.clear();
    curl_multi_cleanup(multi);
    multi = nullptr;
  }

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

  static int onTimer(CURLM*, long milliseconds, void* user) {
    auto* self = static_cast<Impl*>(user);
    if (!self->timer) return 0;
    self->timer->cancel();
    if (milliseconds < 0) return 0;
    self->timer->expires_after(std::chrono::milliseconds(milliseconds));
    self->timer->async_wait([self, alive = std::weak_ptr<bool>(self->alive)](const asio::error_code& error) {
      if (!error && !alive.expired()) self->act(CURL_SOCKET_TIMEOUT, 0);
    });
    return 0;
  }

  void act(curl_socket_t socket, int events) {
    if (!multi) return;
    int running = 0;
    curl_multi_socket_action(multi, socket, events, &running);
    finishDone();
  }

  void finishDone() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      CURL* easy = message->easy_handle;
      const CURLcode result = message->data.result;
      curl_multi_remove_handle(multi, easy);
      auto found = transfers.find(easy);
      if (found == transfers.end()) continue;
      std::unique_ptr<Transfer> transfer = std::move(found->second);
      transfers.erase(found);
      complete(*transfer, result);
    }
  }

  static void complete(Transfer& transfer, CURLcode result) {
    if (result != CURLE_OK) {
      std::string text = curl_easy_strerror(result);
      if (transfer.errorText[0]) text += std::string(": ") + transfer.errorText;
      transfer.promise.setError(std::make_exception_ptr(HttpError(text)));
      return;
    }
    HttpResponse response;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    response.statusCode = static_cast<int>(status);
    char* contentType = nullptr;
    curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_TYPE, &contentType);
    if (contentType) response.contentType = contentType;
    response.body = decodeBody(transfer.received, charsetOfContentType(response.contentType));
    response.bytes = std::move(transfer.received);
    transfer.promise.setValue(std::move(response));
  }

  Future<HttpResponse> start(HttpRequest request) {
    auto transfer = std::make_unique<Transfer>();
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
    transfer->headers = headerList(transfer->request.headers);
    curl_easy_setopt(easy, CURLOPT_URL, transfer->request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &collectBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    configureMethod(easy, transfer->request);
    transfers.emplace(easy, std::move(transfer));
    curl_multi_add_handle(multi, easy);
    return result;
  }
};

CurlHttpClient::CurlHttpClient() : impl_(std::make_unique<Impl>()) {}

CurlHttpClient::~CurlHttpClient() = default;

Future<HttpResponse> CurlHttpClient::send(HttpRequest request) { return impl_->start(std::move(request)); }

}  // namespace base
