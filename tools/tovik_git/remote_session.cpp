/*
 * Carries the state of one network operation through libgit2's C callbacks and turns its failure
 * into an engine error. The constructor settles the credentials, callbacks() hands libgit2 a
 * pointer to the session, and the static callbacks recover the session from that pointer. They
 * emit progress, collect changed and rejected refs, and count how often credentials were
 * requested. check() reads those counters after the call, so it must run on the same session that
 * supplied the callbacks.
 */
#include "tools/tovik_git/remote_session.h"

#include <cctype>

#include "tools/tovik_git/certificate_trust.h"
#include "tools/tovik_git/engine_error.h"
#include "tools/tovik_git/repo_support.h"
#include "tools/tovik_git/url_userinfo.h"

namespace tovik_git {

// Only a reference to the context is kept, so the context has to outlive the session.
RemoteSession::RemoteSession(const OperationContext& context, const std::string& address) : context_(context) {
  if (context.certificates != nullptr) context.certificates->ensure();
  auto auth = context.args.find("auth");
  if (auth != context.args.end() && auth->is_object()) {
    if (auth->contains("username") && (*auth)["username"].is_string()) username_ = (*auth)["username"];
    if (auth->contains("token") && (*auth)["token"].is_string()) token_ = (*auth)["token"];
  }
  // A password written into the address is the credential when the request brings none, so that
  // its refusal reads as refused credentials rather than as missing ones.
  if (!token_) {
    // A token in the request wins over the address. When the address supplies the password, its
    // user name, if not empty, replaces the one from the request. Both parts are percent-encoded
    // in a URL, so "p%40ss" has to become "p@ss" before use.
    if (const auto info = userInfoOf(address); info && info->password) {
      if (!info->user.empty()) username_ = percentDecoded(info->user);
      token_ = percentDecoded(*info->password);
    }
  }
}

git_remote_callbacks RemoteSession::callbacks() {
  git_remote_callbacks callbacks = GIT_REMOTE_CALLBACKS_INIT;
  callbacks.credentials = credentials;
  callbacks.transfer_progress = transferProgress;
  callbacks.push_transfer_progress = pushProgress;
  callbacks.sideband_progress = sideband;
  callbacks.update_tips = updateTips;
  callbacks.push_update_reference = pushUpdate;
  // The payload is this very object, so the session must not be moved or destroyed while libgit2
  // still holds these callbacks.
  callbacks.payload = this;
  return callbacks;
}

// libgit2 calls this whenever the server wants authentication, and again after each refusal. The
// branches run from password to SSH key to bare user name, and the first method that the server
// allows is used.
int RemoteSession::credentials(git_credential** out, const char*, const char* userFromUrl,
                               unsigned int allowed, void* payload) {
  auto* self = static_cast<RemoteSession*>(payload);
  // A nonzero return such as GIT_EUSER aborts the transfer; check() then sees the cancelled
  // context and reports it as such.
  if (self->context_.isCancelled()) return GIT_EUSER;
  if (allowed & GIT_CREDENTIAL_USERPASS_PLAINTEXT) {
    if (!self->token_) {
      // Remembered so that check() can tell missing credentials from refused ones.
      self->askedWithoutAuth_ = true;
      git_error_set_str(GIT_ERROR_HTTP, "the remote asks for credentials");
      return GIT_EAUTH;
    }
    // libgit2 asks again after a refusal; the same token will not do better.
    if (self->passwordTries_++ > 0) {
      git_error_set_str(GIT_ERROR_HTTP, "the credentials were refused");
      return GIT_EAUTH;
    }
    // The user name comes from the request or the address's password pair first, then from
    // libgit2's reading of the URL, then from the fixed default.
    const std::string user =
        self->username_.value_or(userFromUrl != nullptr ? userFromUrl : "x-access-token");
    return git_credential_userpass_plaintext_new(out, user.c_str(), self->token_->c_str());
  }
  if (allowed & GIT_CREDENTIAL_SSH_KEY) {
    const auto& key = self->context_.config.sshKeyPath;
    // Without a key the counter stays at 0, because the test stops early; it passes 1 only when a
    // configured key is requested a second time.
    if (!key || self->keyTries_++ > 0) {
      git_error_set_str(GIT_ERROR_SSH, key ? "the ssh key was refused" : "no ssh key is configured");
      return GIT_EAUTH;
    }
    const std::string publicKey = *key + ".pub";
    return git_credential_ssh_key_new(out, userFromUrl != nullptr ? userFromUrl : "git", publicKey.c_str(),
                                      key->c_str(), nullptr);
  }
  // SSH may ask for the user name alone before it offers key authentication, so this round isn't
  // counted as a try.
  if (allowed & GIT_CREDENTIAL_USERNAME) {
    return git_credential_username_new(out, userFromUrl != nullptr ? userFromUrl : "git");
  }
  // Tells libgit2 to behave as if no credential callback had been set.
  return GIT_PASSTHROUGH;
}

int RemoteSession::transferProgress(const git_indexer_progress* stats, void* payload) {
  auto* self = static_cast<RemoteSession*>(payload);
  if (self->context_.isCancelled()) return GIT_EUSER;
  const unsigned int done = stats->received_objects + stats->indexed_deltas;
  // Limits events to one per 64 objects, plus the start and the end. After a report at 64, a call
  // at 100 is skipped (36 more) and one at 128 is sent. The last step is sent even when fewer than
  // 64 remain.
  if (done == 0 || done - self->lastReported_ >= 64 || done == stats->total_objects + stats->total_deltas) {
    self->lastReported_ = done;
    Json data = Json::object();
    data["phase"] = "transfer";
    data["receivedObjects"] = stats->received_objects;
    data["totalObjects"] = stats->total_objects;
    data["receivedBytes"] = stats->received_bytes;
    self->context_.emit("progress", data);
  }
  return 0;
}

int RemoteSession::pushProgress(unsigned int current, unsigned int total, size_t bytes, void* payload) {
  auto* self = static_cast<RemoteSession*>(payload);
  if (self->context_.isCancelled()) return GIT_EUSER;
  Json data = Json::object();
  data["phase"] = "push";
  data["current"] = current;
  data["total"] = total;
  data["bytes"] = bytes;
  self->context_.emit("progress", data);
  return 0;
}

int RemoteSession::sideband(const char* text, int length, void* payload) {
  auto* self = static_cast<RemoteSession*>(payload);
  if (self->context_.isCancelled()) return GIT_EUSER;
  Json data = Json::object();
  // The text comes with a length and need not end in NUL, so the length has to be used.
  data["text"] = std::string(text, static_cast<size_t>(length));
  self->context_.emit("remote_message", data);
  return 0;
}

int RemoteSession::updateTips(const char* refname, const git_oid* a, const git_oid* b, void* payload) {
  auto* self = static_cast<RemoteSession*>(payload);
  Json row = Json::object();
  row["ref"] = refname;
  // An all-zero id stands for "no object": a null old value means the ref was created, a null new
  // value that it was deleted.
  row["old"] = git_oid_is_zero(a) ? Json(nullptr) : Json(oidText(*a));
  row["new"] = git_oid_is_zero(b) ? Json(nullptr) : Json(oidText(*b));
  self->updatedRefs.push_back(row);
  return 0;
}

int RemoteSession::pushUpdate(const char* refname, const char* status, void* payload) {
  // A null status means the server accepted the ref. Rejections are only collected here, since
  // returning 0 lets the push call itself succeed.
  if (status != nullptr) static_cast<RemoteSession*>(payload)->rejectedRefs.emplace_back(refname, status);
  return 0;
}

// The order of the tests matters: what the session knows for certain comes first, and guesses from
// the message text come after.
void RemoteSession::check(int result, const std::string& what) const {
  if (result >= 0) return;
  const git_error* error = git_error_last();
  const std::string message = error != nullptr && error->message != nullptr ? error->message : "";
  const std::string text = message.empty() ? what : what + ": " + message;
  if (context_.isCancelled()) throw EngineError("cancelled", context_.op + " was cancelled");
  if (error != nullptr && error->klass == GIT_ERROR_INVALID) throw EngineError("invalid_request", text);
  // A second request means the first offer was refused, whatever the message says.
  if (passwordTries_ > 1 || keyTries_ > 1) throw EngineError("auth_failed", text);
  if (askedWithoutAuth_) throw EngineError("auth_required", text);
  // A single offer followed by an authentication error is a refusal too, for servers that don't
  // ask twice.
  if (passwordTries_ == 1 && result == GIT_EAUTH) throw EngineError("auth_failed", text);
  std::string lower = message;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // SSH failures are told apart by their wording, compared in lower case because it varies between
  // sources.
  if (lower.find("hostkey") != std::string::npos || lower.find("host key") != std::string::npos ||
      lower.find("host identification has changed") != std::string::npos) {
    throw EngineError("host_key_rejected", text);
  }
  if (lower.find("permission denied") != std::string::npos) throw EngineError("auth_failed", text);
  if (lower.find("ssh: ") == 0 && lower.find("no such file") != std::string::npos)
    throw EngineError("ssh_missing", text);
  if (message.find("could not find repository") != std::string::npos ||
      message.find("failed to resolve path") != std::string::npos ||
      lower.find("repository not found") != std::string::npos ||
      message.find("does not appear") != std::string::npos || message.find("404") != std::string::npos) {
    throw EngineError("remote_not_found", text);
  }
  // No known wording matched, so the library's code decides; the codes below describe local
  // trouble and would mislead for a remote.
  const std::string code = codeForLibgit2(result);
  // A refused connection or a failed lookup comes as an operating-system error: the remote is out of reach.
  const bool unreachable =
      code == "internal" || code == "ref_missing" || code == "not_a_repo" || code == "io";
  throw EngineError(unreachable ? "network" : code, text);
}

}  // namespace tovik_git
