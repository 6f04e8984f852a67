#pragma once

#include <vector>

#include "language/values/tovik_value.h"
#include "render/builders/widgets/data/tovik_lifecycle_slots.h"

namespace tovik::platform {
class BillingController;
}

namespace tovik::product_ui {

// What "BillingData" publishes, in its order: plans, count, subscription, credits, packs,
// packCount, creditHistory, creditHistoryCount, payments, paymentCount, pending, quote,
// cardAttach, error, errorCode, loaded.
std::vector<language::TovikValue> billingValues(const platform::BillingController& billing);

// Loading while the controller loads; the error slot only for a failure with no plans on hand.
render::TovikAsyncState billingShownState(const platform::BillingController& billing);

}  // namespace tovik::product_ui
