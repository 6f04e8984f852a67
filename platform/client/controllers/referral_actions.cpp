/*
 * Turns an action text into a call on the referral controller by matching its prefix and parsing
 * what follows. The returned bool says that the action was recognised, not that an operation
 * began: a malformed amount or a short array is still claimed, so a caller does not offer it to
 * another handler.
 */
#include "platform/client/controllers/referral_actions.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "base/json/json.h"
#include "platform/client/account_model/referral_records.h"

namespace tovik::platform {
namespace {

std::optional<std::string> after(const std::string& action, const std::string& head) {
  // The search is limited to position 0, so this is a prefix test: "referral.payout:500" leaves
  // "500".
  if (action.rfind(head, 0) != 0) return std::nullopt;
  return action.substr(head.size());
}

std::optional<std::int64_t> wholeNumber(const std::string& text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, problem] = std::from_chars(text.data(), end, value);
  // The whole text must be consumed: "500" gives 500, while "", "5.5", "500 " and a number too
  // large for 64 bits give nothing.
  if (text.empty() || problem != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

std::vector<std::string> referralActionItems(const std::string& text) {
  std::vector<std::string> items;
  const std::optional<base::Json> decoded = base::tryParseJson(text);
  if (!decoded || !decoded->is_array()) return items;
  for (const base::Json& item : *decoded)
    items.push_back(item.is_string() ? item.get<std::string>() : base::writeCompactJson(item));
  return items;
}

bool handleReferralAction(ReferralController& controller, const std::string& action) {
  if (action == "referral.reload") {
    (void)controller.load();
    return true;
  }
  if (const auto amount = after(action, "referral.payout:")) {
    if (const std::optional<std::int64_t> kopecks = wholeNumber(*amount); kopecks && *kopecks > 0)
      (void)controller.requestPayout(*kopecks);
    return true;
  }
  if (const auto pack = after(action, "referral.credits:")) {
    (void)controller.buyCreditsWithBalance(*pack);
    return true;
  }
  if (const auto encoded = after(action, "referral.requisites:")) {
    const std::vector<std::string> items = referralActionItems(*encoded);
    // The array order differs from the parameter order: items 3 and 4 are the account and bik, 1
    // and 2 the inn and name, 0 the type. Items past the fifth are ignored.
    if (items.size() >= 5) (void)controller.saveRequisites(items[3], items[4], items[1], items[2], items[0]);
    return true;
  }
  return false;
}

}  // namespace tovik::platform
