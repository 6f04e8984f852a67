/*
 * Turns amounts, times and plan codes into display text, each function working from its arguments
 * alone, apart from the local time zone used by the short date.
 */
#include "product_ui/money_format.h"

#include <fmt/format.h>

#include <ctime>

namespace tovik::product_ui {
namespace {

constexpr const char* kNoBreakSpace = "\u00A0";

}  // namespace

std::string formatKopecks(std::int64_t kopecks, const std::string& currency) {
  // Division cuts toward zero: -150 gives -1, while -50 gives 0 and shows no minus sign.
  const std::int64_t units = kopecks / 100;
  const std::string digits = std::to_string(units < 0 ? -units : units);
  std::string grouped = units < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A gap goes where a multiple of three digits remains: 1234567 breaks before indexes 1 and 4.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += kNoBreakSpace;
    grouped += digits[i];
  }
  return grouped + kNoBreakSpace + (currency == "RUB" ? "₽" : currency);
}

std::string formatDateShort(platform::WallTime at) {
  const std::time_t seconds = platform::WallClock::to_time_t(at);
  std::tm local{};
  localtime_r(&seconds, &local);
  return fmt::format("{:02}.{:02}.{}", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
}

std::string planNameFor(const std::vector<platform::BillingPlan>& plans, const std::string& code) {
  for (const platform::BillingPlan& plan : plans)
    if (plan.code == code) return plan.name;
  return code;
}

std::string isoTimeText(platform::WallTime at) {
  const auto millis = std::chrono::floor<std::chrono::milliseconds>(at.time_since_epoch()).count();
  // Rounds down before 1970 too, keeping the milliseconds within 0 to 999: -1 becomes second -1
  // and 999 ms, printed as 23:59:59.999.
  const std::int64_t wholeSeconds = millis >= 0 ? millis / 1000 : (millis - 999) / 1000;
  const std::time_t seconds = static_cast<std::time_t>(wholeSeconds);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                     utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis - wholeSeconds * 1000);
}

}  // namespace tovik::product_ui
