/*
 * Keeps the account state and changes it through platform requests, over a token store that can
 * hold several accounts. State changes go through publish_, which stores the state and then tells
 * the listeners. login and switchAccount make an account the store's current one before they go
 * on; switchAccount, and signOut while accounts remain, then run restoreSession to rebuild the
 * state from stored tokens. The other password and e-mail requests change just the error of the
 * state, by way of withErrorTable_ or emailRequest_.
 */
#include "platform/client/controllers/platform_auth_cubit.h"

#include "base/async/future_errors.h"
#include "base/loop/event_loop.h"
#include "platform/client/api/auth_api.h"
#include "platform/client/api/multi_account_token_store.h"
#include "platform/client/api/platform_api_exception.h"
#include "platform/client/api/tovik_platform_client.h"

namespace tovik::platform {
namespace {

// The timer's callback shares ownership of the promise, which therefore outlives this function
// until the timer fires.
base::Future<void> pauseFor(std::chrono::milliseconds delay) {
  auto promise = std::make_shared<base::Promise<void>>();
  base::Future<void> done = promise->future();
  base::EventLoop::current().startTimer(delay, [promise] { promise->setValue(); });
  return done;
}

// Serves both requests of a login, so a status from me() is translated by the same table as one
// from the login itself.
AccountError signInErrorFor(int status) {
  switch (status) {
    case 401:
      return AccountError::badCredentials;
    case 403:
      return AccountError::emailNotVerified;
    case 429:
      return AccountError::rateLimited;
    default:
      return AccountError::signInFailed;
  }
}

// For "  abc\n" the first kept index is 2 and the last is 4, so 3 characters remain. Text of
// whitespace alone gives "".
std::string trimToken(const std::string& text) {
  const std::size_t from = text.find_first_not_of(" \t\r\n\f\v");
  if (from == std::string::npos) return "";
  return text.substr(from, text.find_last_not_of(" \t\r\n\f\v") - from + 1);
}

}  // namespace

PlatformAuthCubit::PlatformAuthCubit(std::shared_ptr<TovikPlatformClient> client,
                                     std::shared_ptr<MultiAccountTokenStore> tokenStore,
                                     SignInGate signInGate, std::function<WallTime()> now)
    : client_(std::move(client)),
      tokenStore_(std::move(tokenStore)),
      signInGate_(std::move(signInGate)),
      now_(std::move(now)) {}

PlatformAuthCubit::~PlatformAuthCubit() = default;

bool PlatformAuthCubit::remembersSignIn() const { return tokenStore_->remembersSignIn(); }

void PlatformAuthCubit::publish_(AccountState state) {
  // An equal state is not announced again, so listeners hear of real changes only.
  if (state == state_) return;
  // Stored before it is announced, so a listener that calls state() sees the new value. After
  // close() the state still changes, but without an event.
  state_ = std::move(state);
  if (!states_.isClosed()) states_.add(state_);
}

// accounts() returns this copy without waiting, so it has to be renewed after each change of the
// stored accounts.
base::Future<void> PlatformAuthCubit::refreshAccounts_() {
  base::Future<std::vector<std::string>> read = tokenStore_->accounts();
  accounts_ = co_await read;
}

base::Future<void> PlatformAuthCubit::awaitStorage_() {
  // Waits at most 25 times 20 ms, about half a second, and then goes on even if the store is not
  // ready.
  for (int check = 0; check < 25 && !tokenStore_->ready(); ++check) {
    base::Future<void> paused = pauseFor(std::chrono::milliseconds(20));
    co_await paused;
  }
}

// restoring_ has to fall on failure too, so the exception is held until the flag is cleared and
// then thrown on.
base::Future<void> PlatformAuthCubit::restoreSession() {
  restoring_ = true;
  std::exception_ptr failure;
  try {
    base::Future<void> restored = restore_();
    co_await restored;
  } catch (...) {
    failure = std::current_exception();
  }
  restoring_ = false;
  if (failure) std::rethrow_exception(failure);
}

base::Future<void> PlatformAuthCubit::restore_() {
  publish_(AccountState::signingIn());
  base::Future<void> awaited = awaitStorage_();
  co_await awaited;
  base::Future<std::optional<std::string>> current = tokenStore_->currentEmail();
  const std::optional<std::string> email = co_await current;
  base::Future<std::optional<PlatformTokens>> read = tokenStore_->read();
  const std::optional<PlatformTokens> tokens = co_await read;
  // An e-mail without tokens is no session, and neither are tokens without an e-mail; both end
  // signed out.
  if (!email || !tokens) {
    base::Future<void> refreshed = refreshAccounts_();
    co_await refreshed;
    publish_(AccountState::signedOut());
    co_return;
  }
  // Announced from stored data before the platform is asked, so listeners see the account while
  // me() is still out.
  publish_(AccountState::signedIn(*email));
  bool unanswered = false;
  std::optional<PlatformUser> user;
  try {
    base::Future<PlatformUser> me = client_->auth().me();
    user = co_await me;
  } catch (const PlatformApiException&) {
  } catch (...) {
    // An exception other than PlatformApiException means that no answer came. An answered refusal
    // leaves the flag down, and the state is then not turned to offline.
    unanswered = true;
  }
  if (user) {
    // The state may have changed during the wait: if markNeedsReauth ran meanwhile, the offline
    // state below must not cover it.
    publish_(AccountState::signedIn(user->email, user->id, user->status));
  } else if (unanswered && state_.status != AccountStatus::needsReauth) {
    publish_(AccountState::offlineFor(*email, state_.userId, state_.platformStatus));
  }
  base::Future<void> refreshed = refreshAccounts_();
  co_await refreshed;
}

base::Future<bool> PlatformAuthCubit::login(std::string email, std::string password) {
  publish_(AccountState::signingIn());
  base::Future<std::optional<std::string>> current = tokenStore_->currentEmail();
  const std::optional<std::string> previous = co_await current;
  base::Future<std::vector<std::string>> stored = tokenStore_->accounts();
  const std::vector<std::string> known = co_await stored;
  // Looked up before the e-mail becomes current, since the undo below must tell an account stored
  // earlier from one that this attempt brought in.
  const bool wasKnown = std::find(known.begin(), known.end(), email) != known.end();
  // Made current before the requests go out; both failure paths below have to undo it.
  base::Future<void> made = tokenStore_->setCurrent(email);
  co_await made;
  std::exception_ptr failure;
  std::optional<AccountError> refused;
  try {
    base::Future<PlatformTokens> signedIn = client_->auth().login(email, std::move(password));
    co_await signedIn;
    base::Future<PlatformUser> me = client_->auth().me();
    const PlatformUser user = co_await me;
    // The list is renewed before the state is published, so a listener to the sign-in already
    // finds the new account in accounts().
    base::Future<void> refreshed = refreshAccounts_();
    co_await refreshed;
    publish_(AccountState::signedIn(user.email, user.id, user.status));
    co_return true;
  } catch (const PlatformApiException& problem) {
    refused = signInErrorFor(problem.status);
  } catch (...) {
    // Kept rather than thrown on at once, because the store has to be put back first.
    failure = std::current_exception();
  }
  // A login that failed, answered or not, leaves the previous account current and no trace of a
  // new e-mail.
  if (!wasKnown) {
    // An account that was stored before the attempt keeps its entry, so a mistyped password does
    // not forget it.
    base::Future<void> removed = tokenStore_->removeAccount(email);
    co_await removed;
  }
  base::Future<void> restored = tokenStore_->setCurrent(previous);
  co_await restored;
  base::Future<void> refreshed = refreshAccounts_();
  co_await refreshed;
  // A failure without an answer is published as signInFailed and, after that, also thrown to the
  // caller; a refusal just gives false.
  const AccountError error = refused.value_or(AccountError::signInFailed);
  publish_(previous ? AccountState::signedIn(*previous).withError(error)
                    : AccountState::signedOut().withError(error));
  if (failure) std::rethrow_exception(failure);
  co_return false;
}

// Awaits a request that is already under way and turns a refusal into an error of the state
// through the table. Other exceptions pass to the caller, and nothing is published then.
base::Future<bool> PlatformAuthCubit::withErrorTable_(base::Future<void> request,
                                                      std::function<AccountError(int status)> table) {
  std::optional<AccountError> error;
  try {
    co_await request;
  } catch (const PlatformApiException& problem) {
    error = table(problem.status);
  }
  // state_ is read after the wait, so a change made meanwhile is kept. On success the error given
  // is empty.
  publish_(state_.withError(error));
  co_return !error;
}

// A 409, for example, publishes emailTaken and gives false; a status outside the table gives
// signUpFailed.
base::Future<bool> PlatformAuthCubit::signup(std::string email, std::string password) {
  return withErrorTable_(client_->auth().signup(std::move(email), std::move(password)), [](int status) {
    if (status == 409) return AccountError::emailTaken;
    if (status == 400) return AccountError::weakPassword;
    if (status == 429) return AccountError::rateLimited;
    return AccountError::signUpFailed;
  });
}

// Both kinds of e-mail request share one cooldown, so a password mail also holds back the next
// verification mail in emailCooldown().
base::Future<bool> PlatformAuthCubit::emailRequest_(base::Future<void> request) {
  std::optional<AccountError> error;
  try {
    co_await request;
    emailCooldownUntil_ = now_() + std::chrono::seconds(60);
  } catch (const PlatformApiException& problem) {
    if (problem.status == 429) {
      // The platform's own waiting time wins: with a retryAfter of 90 s the cooldown is 90 s,
      // without one 60 s. Other refusals leave the cooldown as it was.
      emailCooldownUntil_ = now_() + problem.retryAfter.value_or(std::chrono::seconds(60));
      error = AccountError::emailRateLimited;
    } else {
      error = AccountError::signInFailed;
    }
  }
  publish_(state_.withError(error));
  co_return !error;
}

base::Future<bool> PlatformAuthCubit::forgotPassword(std::string email) {
  return emailRequest_(client_->auth().forgotPassword(std::move(email)));
}

base::Future<bool> PlatformAuthCubit::resendVerification(std::string email) {
  return emailRequest_(client_->auth().resendVerification(std::move(email)));
}

base::Future<bool> PlatformAuthCubit::resetPassword(std::string newPassword, std::string token) {
  // The token loses surrounding whitespace, as a pasted one may carry it; the password is sent
  // exactly as typed.
  return withErrorTable_(client_->auth().resetPassword(std::move(newPassword), trimToken(token)),
                         [](int status) {
                           if (status == 410) return AccountError::resetTokenInvalid;
                           if (status == 400) return AccountError::weakPassword;
                           if (status == 429) return AccountError::emailRateLimited;
                           return AccountError::signInFailed;
                         });
}

base::Future<bool> PlatformAuthCubit::changePassword(std::string currentPassword, std::string newPassword) {
  // The tokens in the answer are dropped here to get the Future<void> that withErrorTable_ takes.
  base::Future<void> changed = client_->auth()
                                   .changePassword(std::move(currentPassword), std::move(newPassword))
                                   .then([](const PlatformTokens&) {});
  return withErrorTable_(std::move(changed), [](int status) {
    if (status == 401) return AccountError::badCredentials;
    if (status == 400) return AccountError::passwordSame;
    if (status == 403) return AccountError::accountSuspended;
    if (status == 429) return AccountError::rateLimited;
    return AccountError::signInFailed;
  });
}

// Worked out from the clock on each call, with no timer behind it; a cooldown that has passed
// gives 0, not a negative time.
std::chrono::milliseconds PlatformAuthCubit::emailCooldown() const {
  if (!emailCooldownUntil_) return std::chrono::milliseconds(0);
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*emailCooldownUntil_ - now_());
  return left.count() > 0 ? left : std::chrono::milliseconds(0);
}

base::Future<void> PlatformAuthCubit::signOut() {
  try {
    base::Future<void> loggedOut = client_->auth().logout();
    // A refused logout does not stop the sign-out. Another exception does: it leaves the method
    // before the accounts are read.
    co_await loggedOut;
  } catch (const PlatformApiException&) {
  }
  // Read after the logout, so the list is what the logout left. If an account remains, the first
  // becomes current and is restored instead of ending signed out.
  base::Future<std::vector<std::string>> stored = tokenStore_->accounts();
  const std::vector<std::string> remaining = co_await stored;
  if (!remaining.empty()) {
    base::Future<void> made = tokenStore_->setCurrent(remaining.front());
    co_await made;
    base::Future<void> restored = restoreSession();
    co_await restored;
    co_return;
  }
  base::Future<void> refreshed = refreshAccounts_();
  co_await refreshed;
  publish_(AccountState::signedOut());
}

base::Future<void> PlatformAuthCubit::switchAccount(std::string email) {
  // Choosing the account already shown does nothing, which also avoids a needless signingIn state.
  if (state_.email == email) co_return;
  base::Future<void> made = tokenStore_->setCurrent(email);
  co_await made;
  base::Future<void> restored = restoreSession();
  co_await restored;
}

base::Future<void> PlatformAuthCubit::signIn(bool registering) {
  // Without an installed gate there is no screen to show, and the call ends at once.
  if (!signInGate_) co_return;
  base::Future<void> shown = signInGate_(*this, registering);
  co_await shown;
}

void PlatformAuthCubit::markNeedsReauth() {
  // Signing in again needs an e-mail to do it for; without one the state falls back to signed out.
  publish_(state_.email ? AccountState::needsReauth(state_.email) : AccountState::signedOut());
}

void PlatformAuthCubit::close() {
  client_->close();
  states_.close();
}

}  // namespace tovik::platform
