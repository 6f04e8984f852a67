/*
 * Gives the billing enums the names used outside the code, through switches that list each
 * enumerator.
 */
#include "platform/client/account_model/billing_records.h"

namespace tovik::platform {

const char* billingStatusName(BillingStatus status) {
  switch (status) {
    case BillingStatus::active: return "active";
    case BillingStatus::pastDue: return "pastDue";
    // This case shares the final return, which also answers for a value outside the enum, so the
    // function never returns null.
    case BillingStatus::none: break;
  }
  return "none";
}

const char* billingChangeModeName(BillingChangeMode mode) {
  switch (mode) {
    case BillingChangeMode::restart: return "restart";
    case BillingChangeMode::samePeriod: return "samePeriod";
    case BillingChangeMode::periodChange: return "periodChange";
    case BillingChangeMode::deferred: return "deferred";
    case BillingChangeMode::newSubscription: break;
  }
  return "newSubscription";
}

}  // namespace tovik::platform
