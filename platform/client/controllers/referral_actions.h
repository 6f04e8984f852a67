#pragma once

#include <string>
#include <vector>

namespace tovik::platform {

class ReferralController;

// Starts the operation of a markup action without awaiting it: "referral.payout:" and kopecks
// (only a whole number above 0 is requested), "referral.credits:" and a pack code,
// "referral.requisites:" and a JSON array of type, inn, name, bank account and bik (fewer than
// five items save nothing), or exactly "referral.reload". True for those, false for anything else.
bool handleReferralAction(ReferralController& controller, const std::string& action);

// The items of a JSON array as texts (non-text items by their JSON text); empty for anything else.
std::vector<std::string> referralActionItems(const std::string& text);

}  // namespace tovik::platform
