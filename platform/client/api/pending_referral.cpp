/*
 * Extracts a referral code from a link or bare text, stores it with its time and source, and later
 * reports it to the referrals API. remember does the first half and attributeIfPending the second,
 * with the store as their link. A stored code is cleared once it has expired, been accepted or
 * been answered with 404 or 409; after other failures it stays for another try.
 */
#include "platform/client/api/pending_referral.h"

#include "platform/client/api/platform_api_exception.h"
#include "platform/client/api/referrals_api.h"

namespace tovik::platform {
namespace {

std::string trimmed(const std::string& text) {
  const char* space = " \t\r\n\f\v";
  const std::size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return "";
  // The check above guarantees a character that is not a space, so the second search succeeds. For
  // " ab " first is 1, the last is 2, and the length is 2 - 1 + 1 = 2.
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Lets queryDecoded tell a character that is no hex digit from the digit 0.
  return -1;
}

// Percent escapes and "+" decoded; a broken escape stays as it is.
std::string queryDecoded(const std::string& text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      decoded += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      // For "%2D" this is 2 * 16 + 13 = 45, the character "-". The loop's own step then passes the
      // third character.
      decoded += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

std::optional<std::string> refParameter(const std::string& text) {
  const std::size_t question = text.find('?');
  if (question == std::string::npos) return std::nullopt;
  const std::size_t hash = text.find('#', question);
  // A fragment after "#" is not part of the query and is cut off.
  const std::string query = text.substr(question + 1, hash == std::string::npos ? std::string::npos : hash - question - 1);
  std::size_t from = 0;
  // With from equal to the size the last pair is empty, which substr allows; from then becomes
  // size + 1 and ends the loop.
  while (from <= query.size()) {
    const std::size_t end = std::min(query.find('&', from), query.size());
    const std::string pair = query.substr(from, end - from);
    const std::size_t equals = pair.find('=');
    // The name is decoded before the comparison, and the first "ref" wins even if its value is
    // empty.
    if (queryDecoded(pair.substr(0, equals)) == "ref")
      return equals == std::string::npos ? std::string() : queryDecoded(pair.substr(equals + 1));
    from = end + 1;
  }
  return std::nullopt;
}

bool isCodeCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

std::optional<std::string> referralCodeFrom(const std::string& text) {
  const std::string whole = trimmed(text);
  if (whole.empty()) return std::nullopt;
  std::string candidate = whole;
  if (const std::optional<std::string> ref = refParameter(whole)) {
    const std::string value = trimmed(*ref);
    // An empty "ref" leaves the whole text as candidate, and its "?" then fails the character
    // check. "page?x=1&ref=Ab-12#top" gives "ab-12".
    if (!value.empty()) candidate = value;
  }
  if (candidate.size() < 4 || candidate.size() > 64) return std::nullopt;
  for (char& c : candidate) {
    if (!isCodeCharacter(c)) return std::nullopt;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return candidate;
}

PendingReferral::PendingReferral(ReferralsApi& api, std::shared_ptr<ReferralCodeStore> store,
                                 std::function<WallTime()> now)
    : api_(api), store_(std::move(store)), now_(std::move(now)) {}

base::Future<void> PendingReferral::remember(std::string text, ReferralSource source) {
  const std::optional<std::string> code = referralCodeFrom(text);
  if (!code) co_return;
  base::Future<void> written = store_->write({*code, now_(), source});
  co_await written;
}

base::Future<void> PendingReferral::attributeIfPending() {
  base::Future<std::optional<StoredReferralCode>> read = store_->read();
  const std::optional<StoredReferralCode> stored = co_await read;
  if (!stored) co_return;
  // A code aged exactly 90 days has already expired and is dropped without a request.
  if (now_() - stored->receivedAt >= kCodeLifetime) {
    base::Future<void> dropped = store_->clear();
    co_await dropped;
    co_return;
  }
  bool settled = false;
  try {
    base::Future<void> attributed = api_.attribute(stored->code, stored->source);
    co_await attributed;
    settled = true;
  } catch (const PlatformApiException& problem) {
    // Already attributed or unknown: the code has had its answer. Otherwise it waits for a later sign-in.
    settled = problem.status == 404 || problem.status == 409;
  }
  if (!settled) co_return;
  // This stands after the try block because co_await is not allowed inside a catch handler;
  // settled carries the outcome here.
  base::Future<void> cleared = store_->clear();
  co_await cleared;
}

}  // namespace tovik::platform
