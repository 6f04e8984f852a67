#pragma once

#include <string>

#include "base/json/json_fwd.h"

namespace tovik::platform {

class BillingController;

// Starts the operation of a markup action "billing:<verb>" ("preview:<plan>", "confirm",
// "dismiss-quote", "attach-card", "reopen-attach", "dismiss-attach", "cancel-downgrade",
// "credits:<pack>", "cancel", "resume", "detach", "reopen", "dismiss", "refresh") without awaiting
// it. Every action of the area answers true, even one that does nothing; any other answers false.
bool handleBillingAction(BillingController& controller, const std::string& action);

// What the billing views show, as JSON; pages without their query (it may be a credential).
base::Json billingStateJson(const BillingController& controller);

}  // namespace tovik::platform
