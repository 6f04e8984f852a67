#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/client/account_model/billing_records.h"

namespace tovik::product_ui {

// Whole currency units with no-break-space groups of three and the unit after a no-break space:
// "₽" for "RUB", otherwise the currency code as given. Kopecks are dropped, never rounded.
std::string formatKopecks(std::int64_t kopecks, const std::string& currency = "RUB");

// The local date as "DD.MM.YYYY".
std::string formatDateShort(platform::WallTime at);

// The name of the first plan with the code; the code itself when no plan has it.
std::string planNameFor(const std::vector<platform::BillingPlan>& plans, const std::string& code);

// The time in UTC as "YYYY-MM-DDTHH:MM:SS.mmmZ", as the account rows publish times.
std::string isoTimeText(platform::WallTime at);

}  // namespace tovik::product_ui
