#include "render/session/tovik_session.h"

#include <chrono>
#include <cmath>

namespace tovik::render {

using language::TovikMap;
using language::TovikMapPtr;
using language::TovikValue;

std::string tovikSessionStatusName(TovikSessionStatus status) {
  switch (status) {
    case TovikSessionStatus::checking: return "checking";
    case TovikSessionStatus::signedOut: return "signedOut";
    case TovikSessionStatus::signedIn: return "signedIn";
  }
  return "checking";
}

TovikSession::TovikSession(TovikSessionConfig config, std::shared_ptr<TovikKeyedStore> store, TovikSessionHooks hooks)
    : config_(std::move(config)), store_(std::move(store)), hooks_(std::move(hooks)) {}

base::Future<void> TovikSession::act(std::function<base::Future<void>()> action) {
  auto self = shared_from_this();
  ++busy_;
  if (hooks_.changed) hooks_.changed();
  std::exception_ptr failure;
  try {
    base::Future<void> running = action();
    co_await running;
  } catch (...) {
    failure = std::current_exception();
  }
  --busy_;
  if (hooks_.changed) hooks_.changed();
  if (failure) std::rethrow_exception(failure);
}

base::Future<void> TovikSession::start() {
  return act([this] { return doStart(); });
}
base::Future<void> TovikSession::signIn(TovikMapPtr credentials) {
  return act([this, credentials] { return doSignIn(credentials); });
}
base::Future<void> TovikSession::signOut() {
  return act([this] { return doSignOut(); });
}
base::Future<void> TovikSession::recheck() {
  return act([this] { return loadUser(); });
}

base::Future<void> TovikSession::accept(TovikMapPtr pair) {
  auto self = shared_from_this();
  base::Future<bool> kept = keep(pair, std::nullopt);
  if (co_await kept) {
    error_.reset();
    moveTo(TovikSessionStatus::signedIn);
  }
}

std::optional<std::string> TovikSession::accessToken() const {
  if (!store_->last()) return std::nullopt;
  return store_->last()->accessToken;
}

void TovikSession::dispose() { cancelTimer(); }

base::Future<void> TovikSession::doStart() {
  auto self = shared_from_this();
  if (config_.cookieTransport) {
    moveTo(TovikSessionStatus::checking);
    base::Future<void> loaded = loadUser();
    co_await loaded;
    co_return;
  }
  base::Future<std::optional<TovikSessionSnapshot>> read = store_->read();
  const std::optional<TovikSessionSnapshot> snapshot = co_await read;
  if (!snapshot) {
    moveTo(TovikSessionStatus::signedOut);
    co_return;
  }
  moveTo(TovikSessionStatus::checking);
  if (!snapshot->expiresAt) {
    base::Future<void> loaded = loadUser();
    co_await loaded;
    co_return;
  }
  if (*snapshot->expiresAt > now() + kRefreshAheadMs) {
    user_ = snapshot->user;
  } else {
    base::Future<bool> refreshed = refresh();
    if (!co_await refreshed) co_return;
    if (store_->last() && store_->last()->user) user_ = store_->last()->user;
  }
  // A session kept without its user (an earlier run could not store it) would stay signed in
  // with nobody shown: the user is fetched instead.
  if (!user_) {
    base::Future<void> loaded = loadUser();
    co_await loaded;
    co_return;
  }
  error_.reset();
  moveTo(TovikSessionStatus::signedIn);
}

base::Future<void> TovikSession::loadUser() {
  auto self = shared_from_this();
  base::Future<TovikSessionReply> asked = call(config_.mePath);
  const TovikSessionReply reply = co_await asked;
  if (reply.status == 200) {
    user_ = reply.body;
    error_.reset();
    if (!config_.cookieTransport && store_->last()) {
      TovikSessionSnapshot snapshot = *store_->last();
      snapshot.user = user_;
      base::Future<void> written = store_->write(snapshot);
      co_await written;
    }
    moveTo(TovikSessionStatus::signedIn);
    co_return;
  }
  user_ = nullptr;
  if (config_.cookieTransport) moveTo(TovikSessionStatus::signedOut, reply.status == 401);
  else moveTo(TovikSessionStatus::signedOut);
}

base::Future<TovikSessionReply> TovikSession::call(std::string path) {
  auto self = shared_from_this();
  if (config_.cookieTransport) {
    base::Future<TovikSessionReply> asked = ask(path, "GET", nullptr, std::nullopt);
    co_return co_await asked;
  }
  base::Future<TovikSessionReply> first = ask(path, "GET", nullptr, accessToken());
  TovikSessionReply reply = co_await first;
  if (reply.status != 401) co_return reply;
  base::Future<bool> refreshed = refresh();
  if (!co_await refreshed) co_return reply;
  base::Future<TovikSessionReply> again = ask(path, "GET", nullptr, accessToken());
  co_return co_await again;
}

base::Future<TovikSessionReply> TovikSession::ask(std::string path, std::string method, TovikMapPtr json,
                                                  std::optional<std::string> bearer) {
  auto self = shared_from_this();
  try {
    base::Future<TovikSessionReply> sent = hooks_.send(path, method, json, bearer);
    co_return co_await sent;
  } catch (...) {
    co_return TovikSessionReply{};
  }
}

base::Future<bool> TovikSession::refresh() {
  if (refreshing_) return *refreshing_;
  base::Future<bool> started = doRefresh();
  refreshing_ = started;
  auto state = base::detail::FutureAccess::state(started);
  std::weak_ptr<TovikSession> weak = weak_from_this();
  state->whenDone([weak, state] {
    auto self = weak.lock();
    if (self && self->refreshing_ && base::detail::FutureAccess::state(*self->refreshing_) == state) {
      self->refreshing_.reset();
    }
  });
  return started;
}

base::Future<bool> TovikSession::doRefresh() {
  auto self = shared_from_this();
  base::Future<std::optional<TovikSessionSnapshot>> read = store_->read();
  const std::optional<TovikSessionSnapshot> snapshot = co_await read;
  if (!snapshot) co_return false;
  auto json = std::make_shared<TovikMap>();
  json->set(TovikValue(config_.refreshField), TovikValue(snapshot->refreshToken));
  base::Future<TovikSessionReply> asked = ask(config_.refreshPath, "POST", json, std::nullopt);
  const TovikSessionReply reply = co_await asked;
  if (reply.status == 200) {
    base::Future<bool> kept = keep(reply.body, snapshot->refreshToken);
    if (co_await kept) co_return true;
  }
  user_ = nullptr;
  if (reply.status == 401) {
    base::Future<void> cleared = store_->clear();
    co_await cleared;
    if (hooks_.clearCache) {
      base::Future<void> cache = hooks_.clearCache();
      co_await cache;
    }
    error_ = "refreshRejected";
  } else if (reply.status == 403) {
    error_ = "accountBlocked";
  } else {
    error_ = "refreshUnavailable";
  }
  moveTo(TovikSessionStatus::signedOut);
  co_return false;
}

base::Future<bool> TovikSession::keep(TovikMapPtr body, std::optional<std::string> fallbackRefresh) {
  auto self = shared_from_this();
  if (!body) co_return false;
  const TovikValue access = body->get(TovikValue(config_.accessField));
  const TovikValue refreshed = config_.refreshRotates || !fallbackRefresh ? body->get(TovikValue(config_.refreshField))
                                                                          : TovikValue(*fallbackRefresh);
  if (!access.isText() || !refreshed.isText()) co_return false;
  std::optional<std::int64_t> expiresAt;
  const TovikValue lifetime = body->get(TovikValue(config_.expiresField));
  if (lifetime.isNumber() && std::isfinite(lifetime.asDouble())) {
    expiresAt = now() + static_cast<std::int64_t>(std::trunc(lifetime.asDouble())) * 1000;
  }
  TovikMapPtr user = user_;
  if (!user && store_->last()) user = store_->last()->user;
  base::Future<void> written = store_->write(TovikSessionSnapshot{access.asText(), refreshed.asText(), expiresAt, user});
  co_await written;
  co_return true;
}

base::Future<void> TovikSession::doSignIn(TovikMapPtr credentials) {
  auto self = shared_from_this();
  base::Future<TovikSessionReply> asked = ask(config_.loginPath, "POST", credentials, std::nullopt);
  const TovikSessionReply reply = co_await asked;
  if (reply.status != 200) {
    error_ = reply.status == 401 ? "badCredentials" : "signInFailed";
    moveTo(TovikSessionStatus::signedOut, true);
    co_return;
  }
  if (hooks_.clearCache) {
    base::Future<void> cache = hooks_.clearCache();
    co_await cache;
  }
  if (!config_.cookieTransport) {
    base::Future<bool> kept = keep(reply.body, std::nullopt);
    if (!co_await kept) {
      error_ = "malformedTokens";
      moveTo(TovikSessionStatus::signedOut);
      co_return;
    }
  }
  error_.reset();
  base::Future<void> loaded = loadUser();
  co_await loaded;
}

base::Future<void> TovikSession::doSignOut() {
  auto self = shared_from_this();
  if (config_.cookieTransport) {
    if (config_.logoutPath) {
      base::Future<TovikSessionReply> asked = ask(*config_.logoutPath, "POST", nullptr, std::nullopt);
      (void)co_await asked;
    }
  } else {
    if (config_.logoutPath && store_->last()) {
      base::Future<TovikSessionReply> asked = ask(*config_.logoutPath, "POST", nullptr, accessToken());
      (void)co_await asked;
    }
    base::Future<void> cleared = store_->clear();
    co_await cleared;
  }
  if (hooks_.clearCache) {
    base::Future<void> cache = hooks_.clearCache();
    co_await cache;
  }
  user_ = nullptr;
  error_.reset();
  moveTo(TovikSessionStatus::signedOut, true);
}

void TovikSession::moveTo(TovikSessionStatus status, std::optional<bool> authoritative) {
  const TovikSessionStatus previous = status_;
  status_ = status;
  if (status == TovikSessionStatus::signedIn) schedule();
  else cancelTimer();
  if (hooks_.changed) hooks_.changed();
  const bool leaves = authoritative.value_or(!config_.cookieTransport && !store_->last());
  if (status == TovikSessionStatus::signedOut && previous != TovikSessionStatus::signedOut && leaves && hooks_.leave) {
    hooks_.leave();
  }
}

void TovikSession::schedule() {
  cancelTimer();
  const std::optional<TovikSessionSnapshot>& snapshot = store_->last();
  if (!snapshot || !snapshot->expiresAt) return;
  const std::int64_t delayMs = std::max<std::int64_t>(0, *snapshot->expiresAt - now() - kRefreshAheadMs);
  std::weak_ptr<TovikSession> weak = weak_from_this();
  base::EventLoop& loop = base::EventLoop::current();
  if (delayMs > kLongestTimerSeconds * 1000) {
    timer_ = loop.startTimer(std::chrono::seconds(kLongestTimerSeconds), [weak] {
      if (auto self = weak.lock()) self->schedule();
    });
    return;
  }
  timer_ = loop.startTimer(std::chrono::milliseconds(delayMs), [weak] {
    auto self = weak.lock();
    if (!self) return;
    self->timer_.reset();
    self->refreshOnTimer();
  });
}

void TovikSession::refreshOnTimer() {
  std::weak_ptr<TovikSession> weak = weak_from_this();
  base::Future<bool> done = refresh();
  base::detail::FutureAccess::state(done)->whenDone([weak, done] {
    auto self = weak.lock();
    if (!self || done.hasError() || !done.get()) return;
    self->error_.reset();
    self->moveTo(TovikSessionStatus::signedIn);
  });
}

void TovikSession::cancelTimer() {
  if (timer_) base::EventLoop::current().cancelTimer(*timer_);
  timer_.reset();
}

}  // namespace tovik::render
