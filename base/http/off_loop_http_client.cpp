#include "base/http/off_loop_http_client.h"

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

#include "base/http/http_error.h"
#include "base/loop/event_loop.h"
#include "base/loop/loop_thread.h"

namespace base {

void HttpGiveUp::giveUp() {
  if (givenUp_) return;
  givenUp_ = true;
  for (const std::function<void()>& told : std::exchange(told_, {})) told();
}

void HttpGiveUp::whenGivenUp(std::function<void()> told) {
  if (givenUp_) {
    told();
    return;
  }
  told_.push_back(std::move(told));
}

namespace {

using ExchangeId = std::uint64_t;

std::exception_ptr failure(const char* text) { return std::make_exception_ptr(HttpError(text)); }

}  // namespace

// Two sides: what the exchange thread alone touches (the exchanges), and what the caller's loop
// alone touches (the waits for answers and heads). Work crosses by posted tasks only; a task for
// the exchange thread holds the Impl by address, which outlives that thread, and one for the
// caller's loop holds only weak handles, since a task posted to an ended loop is dropped where
// it was posted.
struct OffLoopHttpClient::Impl {
  struct Exchange {
    std::unique_ptr<CurlHttpClient> curl;
    // Once the head came.
    std::shared_ptr<HttpBodyReader> body;
  };
  struct Home {
    std::map<ExchangeId, Promise<HttpResponse>> answers;
    std::map<ExchangeId, Promise<HttpStreamedResponse>> heads;
    std::weak_ptr<Impl> owner;
    void answer(ExchangeId id, std::optional<HttpResponse> response, std::exception_ptr error);
    void giveHead(ExchangeId id, std::optional<HttpStreamedResponse> head, std::exception_ptr error);
  };

  explicit Impl(CurlHttpClient::Options chosen)
      : options(std::move(chosen)), thread(std::make_unique<LoopThread>([] {})) {}
  // Each exchange still running ends on its thread; the waits still here break as Home goes.
  ~Impl() {
    thread->stop([this] { exchanges.clear(); });
  }

  bool there(Task work) { return thread->mailbox()->post(std::move(work)); }
  // Drops the exchange on its thread, whatever it was doing.
  void end(ExchangeId id) {
    (void)there([this, id] {
      auto found = exchanges.find(id);
      if (found == exchanges.end()) return;
      if (found->second.body) found->second.body->cancel();
      exchanges.erase(found);
    });
  }
  void giveUp(ExchangeId id) {
    if (auto head = home->heads.find(id); head != home->heads.end()) {
      Promise<HttpStreamedResponse> waiting = std::move(head->second);
      home->heads.erase(head);
      waiting.setError(failure("The request was given up before its answer came"));
    }
    end(id);
  }

  static Future<void> sendThere(Impl* impl, ExchangeId id, std::weak_ptr<Home> home, HttpRequest request);
  static Future<void> streamThere(Impl* impl, ExchangeId id, std::weak_ptr<Home> home, HttpRequest request);

  const CurlHttpClient::Options options;
  const LoopInbox back = EventLoop::current().inbox();
  // The exchange thread's own.
  std::map<ExchangeId, Exchange> exchanges;
  // The caller's loop's own.
  std::shared_ptr<Home> home = std::make_shared<Home>();
  ExchangeId nextId = 0;
  std::unique_ptr<LoopThread> thread;
};

namespace {

// A streamed answer's body on the caller's loop: each chunk is asked for on the exchange thread
// only when it is asked for here, so the transport's own flow control holds as it does there.
class RelayedBody final : public HttpBodyReader, public std::enable_shared_from_this<RelayedBody> {
 public:
  RelayedBody(std::shared_ptr<OffLoopHttpClient::Impl> impl, ExchangeId id) : impl_(std::move(impl)), id_(id) {}
  ~RelayedBody() override {
    if (!ended_) impl_->end(id_);
  }

  Future<std::optional<std::string>> next() override {
    if (failure_) {
      Promise<std::optional<std::string>> failed;
      failed.setError(failure_);
      return failed.future();
    }
    if (ended_) return makeReadyFuture(std::optional<std::string>());
    if (waiting_) throw std::logic_error("HttpBodyReader::next called again before the last chunk came");
    waiting_.emplace();
    Future<std::optional<std::string>> chunk = waiting_->future();
    if (!impl_->there([impl = impl_.get(), id = id_, self = weak_from_this()] { detach(pullThere(impl, id, self)); }))
      deliver(std::nullopt, failure("The HTTP client was closed"));
    return chunk;
  }

  void pause() override { onThread([](HttpBodyReader& body) { body.pause(); }); }
  void resume() override { onThread([](HttpBodyReader& body) { body.resume(); }); }

  void cancel() override {
    if (ended_) return;
    ended_ = true;
    impl_->end(id_);
    if (!waiting_) return;
    Promise<std::optional<std::string>> waiting = std::move(*waiting_);
    waiting_.reset();
    waiting.setValue(std::nullopt);
  }

  void deliver(std::optional<std::string> chunk, std::exception_ptr error) {
    // Cancelled meanwhile: the late chunk is nobody's.
    if (!waiting_) return;
    Promise<std::optional<std::string>> waiting = std::move(*waiting_);
    waiting_.reset();
    if (error) {
      ended_ = true;
      failure_ = error;
      waiting.setError(error);
      return;
    }
    if (!chunk) ended_ = true;
    waiting.setValue(std::move(chunk));
  }

 private:
  template <class Act>
  void onThread(Act act) {
    if (ended_) return;
    (void)impl_->there([impl = impl_.get(), id = id_, act] {
      auto found = impl->exchanges.find(id);
      if (found != impl->exchanges.end() && found->second.body) act(*found->second.body);
    });
  }

  static Future<void> pullThere(OffLoopHttpClient::Impl* impl, ExchangeId id, std::weak_ptr<RelayedBody> relay) {
    // survives-wait(impl): these run on the exchange thread, which the Impl outlives (it joins it first).
    std::optional<std::string> chunk;
    std::exception_ptr error;
    auto found = impl->exchanges.find(id);
    if (found == impl->exchanges.end() || !found->second.body) {
      error = failure("The exchange has ended");
    } else {
      const std::shared_ptr<HttpBodyReader> body = found->second.body;
      try {
        chunk = co_await body->next();
      } catch (...) {
        error = std::current_exception();
      }
      if (!chunk || error) impl->exchanges.erase(id);
    }
    (void)impl->back.post([relay, chunk = std::move(chunk), error]() mutable {
      if (std::shared_ptr<RelayedBody> living = relay.lock()) living->deliver(std::move(chunk), error);
    });
  }

  std::shared_ptr<OffLoopHttpClient::Impl> impl_;
  const ExchangeId id_;
  std::optional<Promise<std::optional<std::string>>> waiting_;
  bool ended_ = false;
  std::exception_ptr failure_;
};

}  // namespace

void OffLoopHttpClient::Impl::Home::answer(ExchangeId id, std::optional<HttpResponse> response,
                                           std::exception_ptr error) {
  auto found = answers.find(id);
  if (found == answers.end()) return;
  Promise<HttpResponse> waiting = std::move(found->second);
  answers.erase(found);
  if (error) {
    waiting.setError(error);
  } else {
    waiting.setValue(std::move(*response));
  }
}

void OffLoopHttpClient::Impl::Home::giveHead(ExchangeId id, std::optional<HttpStreamedResponse> head,
                                             std::exception_ptr error) {
  std::shared_ptr<Impl> impl = owner.lock();
  auto found = heads.find(id);
  if (found == heads.end() || !impl) {
    // Given up meanwhile.
    if (impl) impl->end(id);
    return;
  }
  Promise<HttpStreamedResponse> waiting = std::move(found->second);
  heads.erase(found);
  if (error) {
    waiting.setError(error);
    return;
  }
  head->body = std::make_shared<RelayedBody>(std::move(impl), id);
  waiting.setValue(std::move(*head));
}

Future<void> OffLoopHttpClient::Impl::sendThere(Impl* impl, ExchangeId id, std::weak_ptr<Home> home,
                                                HttpRequest request) {
  // survives-wait(impl): these run on the exchange thread, which the Impl outlives (it joins it first).
  Exchange& exchange = impl->exchanges[id];
  exchange.curl = std::make_unique<CurlHttpClient>(impl->options);
  Future<HttpResponse> sent = exchange.curl->send(std::move(request));
  std::optional<HttpResponse> response;
  std::exception_ptr error;
  try {
    response = co_await sent;
  } catch (...) {
    error = std::current_exception();
  }
  impl->exchanges.erase(id);
  (void)impl->back.post([home, id, response = std::move(response), error]() mutable {
    if (std::shared_ptr<Home> living = home.lock()) living->answer(id, std::move(response), error);
  });
}

Future<void> OffLoopHttpClient::Impl::streamThere(Impl* impl, ExchangeId id, std::weak_ptr<Home> home,
                                                  HttpRequest request) {
  // survives-wait(impl): these run on the exchange thread, which the Impl outlives (it joins it first).
  Exchange& exchange = impl->exchanges[id];
  exchange.curl = std::make_unique<CurlHttpClient>(impl->options);
  Future<HttpStreamedResponse> started = exchange.curl->sendStreamed(std::move(request));
  std::optional<HttpStreamedResponse> head;
  std::exception_ptr error;
  try {
    head = co_await started;
  } catch (...) {
    error = std::current_exception();
  }
  // Given up while it was sent: its curl client, and so the exchange, is gone already.
  auto found = impl->exchanges.find(id);
  if (found == impl->exchanges.end()) co_return;
  if (error) {
    impl->exchanges.erase(found);
  } else {
    found->second.body = std::move(head->body);
  }
  (void)impl->back.post([home, id, head = std::move(head), error]() mutable {
    if (std::shared_ptr<Home> living = home.lock()) living->giveHead(id, std::move(head), error);
  });
}

OffLoopHttpClient::OffLoopHttpClient(CurlHttpClient::Options options)
    : impl_(std::make_shared<Impl>(std::move(options))) {
  impl_->home->owner = impl_;
}

OffLoopHttpClient::~OffLoopHttpClient() = default;

Future<HttpResponse> OffLoopHttpClient::send(HttpRequest request) {
  const ExchangeId id = impl_->nextId++;
  Future<HttpResponse> answer = impl_->home->answers[id].future();
  const bool posted = impl_->there(
      [impl = impl_.get(), id, home = std::weak_ptr<Impl::Home>(impl_->home), request = std::move(request)]() mutable {
        detach(Impl::sendThere(impl, id, std::move(home), std::move(request)));
      });
  if (!posted) impl_->home->answer(id, std::nullopt, failure("The HTTP client was closed"));
  return answer;
}

Future<HttpStreamedResponse> OffLoopHttpClient::sendStreamed(HttpRequest request) {
  return sendStreamed(std::move(request), nullptr);
}

Future<HttpStreamedResponse> OffLoopHttpClient::sendStreamed(HttpRequest request,
                                                             std::shared_ptr<HttpGiveUp> giveUp) {
  const ExchangeId id = impl_->nextId++;
  Future<HttpStreamedResponse> head = impl_->home->heads[id].future();
  const bool posted = impl_->there(
      [impl = impl_.get(), id, home = std::weak_ptr<Impl::Home>(impl_->home), request = std::move(request)]() mutable {
        detach(Impl::streamThere(impl, id, std::move(home), std::move(request)));
      });
  if (!posted) {
    impl_->home->giveHead(id, std::nullopt, failure("The HTTP client was closed"));
    return head;
  }
  if (giveUp) {
    giveUp->whenGivenUp([weak = std::weak_ptr<Impl>(impl_), id] {
      if (std::shared_ptr<Impl> impl = weak.lock()) impl->giveUp(id);
    });
  }
  return head;
}

}  // namespace base
