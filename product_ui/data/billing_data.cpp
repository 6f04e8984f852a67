/*
 * Ties the billing controller to a named data definition: it is the object listened to, and the
 * rows and shown state are computed from it on demand. The lambdas hold it by reference, so it
 * must outlive the definition.
 */
#include "platform/client/account_model/billing_controller.h"
#include "product_ui/data/billing_rows.h"
#include "product_ui/data/product_data_definitions.h"

namespace tovik::product_ui {

ProductDataDefinition billingDataDefinition(platform::BillingController& billing) {
  ProductDataDefinition definition;
  definition.name = "BillingData";
  definition.summary =
      "Publishes the subscription, plans, credit packs, credit history, payments and a plan change under "
      "way.";
  // These names pair by position with the list billingValues returns, so both must change
  // together.
  definition.outputs = {"plans",      "count",        "subscription",  "credits",
                        "packs",      "packCount",    "creditHistory", "creditHistoryCount",
                        "payments",   "paymentCount", "pending",       "quote",
                        "cardAttach", "error",        "errorCode",     "loaded"};
  definition.sources = [&billing] { return std::vector<quillon::Listenable*>{&billing}; };
  definition.values = [&billing](const ProductDataInputs&) { return billingValues(billing); };
  definition.shownState = [&billing] { return billingShownState(billing); };
  return definition;
}

}  // namespace tovik::product_ui
