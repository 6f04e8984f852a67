/*
 * Turns failed libgit2 calls into EngineError with a code callers can act on. The code comes from
 * the return value where that is specific enough, then from the class of libgit2's last error, and
 * for network errors from words in its message. That last error is per thread and later libgit2
 * calls may replace it, so a result has to be checked right after the call that gave it.
 */
#include "tools/tovik_git/engine_error.h"

#include <git2.h>

#include <algorithm>
#include <cctype>

namespace tovik_git {
namespace {

std::string lastMessage() {
  const git_error* error = git_error_last();
  return error != nullptr && error->message != nullptr ? error->message : "";
}

int lastClass() {
  const git_error* error = git_error_last();
  return error != nullptr ? error->klass : GIT_ERROR_NONE;
}

// Only the text is lowercased, so the word must be given in lower case.
bool mentions(std::string text, const char* word) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text.find(word) != std::string::npos;
}

}  // namespace

std::string codeForLibgit2(int result) {
  const std::string message = lastMessage();
  switch (result) {
    case GIT_EUSER:
      return "cancelled";
    case GIT_ELOCKED:
      return "locked";
    case GIT_EBAREREPO:
      return "bare_repo";
    case GIT_EUNBORNBRANCH:
      return "unborn";
    case GIT_ENONFASTFORWARD:
      return "non_fast_forward";
    case GIT_ECONFLICT:
    case GIT_EMERGECONFLICT:
    case GIT_EUNMERGED:
      return "conflict";
    case GIT_EAUTH:
      return "auth_failed";
    case GIT_ECERTIFICATE:
      return "network";
    case GIT_EEXISTS:
      return "branch_exists";
    case GIT_EINVALIDSPEC:
    case GIT_EINVALID:
      return "invalid_request";
    case GIT_ENOTFOUND:
      // The same return value covers a missing repository and a missing object or ref; the error
      // class tells them apart.
      if (lastClass() == GIT_ERROR_REPOSITORY) return "not_a_repo";
      return "ref_missing";
    default:
      break;
  }
  const int klass = lastClass();
  if (klass == GIT_ERROR_NET || klass == GIT_ERROR_HTTP || klass == GIT_ERROR_SSH || klass == GIT_ERROR_SSL) {
    // Authentication is tested first, so a message with both "401" and "not found" gives
    // "auth_failed".
    if (mentions(message, "401") || mentions(message, "authentication") || mentions(message, "credentials")) {
      return "auth_failed";
    }
    if (mentions(message, "404") || mentions(message, "not found") || mentions(message, "does not appear")) {
      return "remote_not_found";
    }
    return "network";
  }
  if (klass == GIT_ERROR_OS) return "io";
  if (klass == GIT_ERROR_CALLBACK && mentions(message, "cancel")) return "cancelled";
  return "internal";
}

// Zero and positive results pass, as some libgit2 calls return counts or flags. The thrown text is
// the caller's words, then libgit2's message if it left one.
void check(int result, const std::string& what) {
  if (result >= 0) return;
  const std::string code = codeForLibgit2(result);
  const std::string message = lastMessage();
  throw EngineError(code, message.empty() ? what : what + ": " + message);
}

// For callers that know better than the return value what the failure means: the code is theirs,
// the text is built as in check.
void checkAs(int result, const std::string& code, const std::string& what) {
  if (result >= 0) return;
  const std::string message = lastMessage();
  throw EngineError(code, message.empty() ? what : what + ": " + message);
}

}  // namespace tovik_git
