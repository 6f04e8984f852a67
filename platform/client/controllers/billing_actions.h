#pragma once

#include <string>

#include "base/json/json_fwd.h"

namespace tovik::platform {

class BillingController;

// Runs a markup action "billing:<verb>" ("preview:<plan>", "confirm", "dismiss-quote", "cancel",
// "resume", "cancel-downgrade", "detach", "refresh", "credits:<pack>", "reopen", "dismiss",
// "attach-card", "reopen-attach", "dismiss-attach") without awaiting it. False for anything else.
bool runBillingAction(BillingController& controller, const std::string& action);

// What the billing views show, as JSON; pages without their query (it may be a credential).
base::Json billingStateJson(const BillingController& controller);

}  // namespace tovik::platform
