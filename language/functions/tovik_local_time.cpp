/*
 * Turns instants into calendar fields and back by plain day arithmetic, taking only the offset
 * from UTC from ICU. One process-wide slot holds the zone and another the clock; both start empty,
 * which stands for the machine's own, and the setters refill them. Both directions go through a
 * local count of milliseconds, so a zone put in the slot affects every later conversion.
 */
#include "language/functions/tovik_local_time.h"

#include <chrono>

#include <unicode/basictz.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace tovik::language {

namespace {

class IcuTimeZone : public TovikTimeZone {
 public:
  explicit IcuTimeZone(std::unique_ptr<icu::TimeZone> zone) : zone_(std::move(zone)) {}

  std::int64_t offsetAtUtc(std::int64_t utcMs) const override {
    int32_t raw = 0, dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    zone_->getOffset(static_cast<UDate>(utcMs), false, raw, dst, status);
    return U_SUCCESS(status) ? static_cast<std::int64_t>(raw) + dst : 0;
  }

  std::int64_t offsetAtLocal(std::int64_t localMs) const override {
    int32_t raw = 0, dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    // ICU's basic zones can say how to read a wall time that is skipped or repeated: both take the
    // offset before the change. In Berlin, 02:30 on the autumn change day therefore means its
    // first occurrence, at +2 h.
    if (auto* basic = dynamic_cast<icu::BasicTimeZone*>(zone_.get())) {
      basic->getOffsetFromLocal(static_cast<UDate>(localMs), UCAL_TZ_LOCAL_FORMER, UCAL_TZ_LOCAL_FORMER, raw, dst,
                                status);
    } else {
      zone_->getOffset(static_cast<UDate>(localMs), true, raw, dst, status);
    }
    return U_SUCCESS(status) ? static_cast<std::int64_t>(raw) + dst : 0;
  }

 private:
  std::unique_ptr<icu::TimeZone> zone_;
};

std::shared_ptr<const TovikTimeZone>& zoneSlot() {
  static std::shared_ptr<const TovikTimeZone> zone;
  return zone;
}

std::function<std::int64_t()>& clockSlot() {
  static std::function<std::int64_t()> clock;
  return clock;
}

// Rounds toward minus infinity, where plain division rounds toward zero. Instants before 1970 need
// this: -1 ms belongs to day -1, not day 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

std::shared_ptr<const TovikTimeZone> makeTovikTimeZone(const std::string& id) {
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
  // ICU answers an unrecognised id with its "unknown" zone rather than null, so that zone has to
  // be compared for.
  if (!zone || *zone == icu::TimeZone::getUnknown()) return nullptr;
  return std::make_shared<IcuTimeZone>(std::move(zone));
}

const TovikTimeZone& tovikLocalTimeZone() {
  auto& slot = zoneSlot();
  // The host zone is detected on first use and kept, so a later change of the machine's zone goes
  // unseen until the slot is emptied.
  if (!slot) slot = std::make_shared<IcuTimeZone>(std::unique_ptr<icu::TimeZone>(icu::TimeZone::detectHostTimeZone()));
  return *slot;
}

void setTovikLocalTimeZone(std::shared_ptr<const TovikTimeZone> zone) { zoneSlot() = std::move(zone); }

std::int64_t tovikDateClockNow() {
  if (clockSlot()) return clockSlot()();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void setTovikDateClock(std::function<std::int64_t()> clock) { clockSlot() = std::move(clock); }

std::int64_t tovikDaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
  // Carry months into years first, then count days (the day may run past the month's end).
  year += floorDiv(month - 1, 12);
  // Must follow the year's adjustment, which reads the month before it is reduced. Month 0 of 1970
  // becomes month 12 of 1969.
  month = month - 1 - floorDiv(month - 1, 12) * 12 + 1;
  // Years are counted from March, so that a leap day falls at the very end; January and February
  // belong to the year before.
  year -= month <= 2;
  std::int64_t era = floorDiv(year, 400);
  std::int64_t yoe = year - era * 400;
  std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5;
  std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // The day is added last and linearly, which is why day 32 simply runs on. For 1970-01-01 the era
  // is 4 and doe is 135080, and 584388 + 135080 - 719468 gives 0.
  return era * 146097 + doe - 719468 + (day - 1);
}

TovikLocalFields tovikLocalFields(std::int64_t utcMs) {
  std::int64_t local = utcMs + tovikLocalTimeZone().offsetAtUtc(utcMs);
  std::int64_t days = floorDiv(local, 86'400'000);
  std::int64_t msOfDay = local - days * 86'400'000;
  TovikLocalFields f;
  std::int64_t z = days + 719468;
  std::int64_t era = floorDiv(z, 146097);
  std::int64_t doe = z - era * 146097;
  std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  std::int64_t mp = (5 * doy + 2) / 153;
  f.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  f.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // The March-based year is put back to a calendar year by adding one for January and February.
  f.year = yoe + era * 400 + (f.month <= 2);
  f.hour = static_cast<int>(msOfDay / 3'600'000);
  f.minute = static_cast<int>(msOfDay / 60'000 % 60);
  f.second = static_cast<int>(msOfDay / 1000 % 60);
  f.millisecond = static_cast<int>(msOfDay % 1000);
  // Day 0 was a Thursday: (0 + 3) % 7 + 1 = 4. The remainder is negative for days before -3, hence
  // the correction below.
  std::int64_t w = (days + 3) % 7;
  if (w < 0) w += 7;
  f.weekday = static_cast<int>(w + 1);
  return f;
}

std::int64_t tovikFromLocalFields(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour,
                                  std::int64_t minute, std::int64_t second, std::int64_t millisecond) {
  std::int64_t days = tovikDaysFromCivil(year, month, day);
  std::int64_t local = days * 86'400'000 + hour * 3'600'000 + minute * 60'000 + second * 1000 + millisecond;
  return local - tovikLocalTimeZone().offsetAtLocal(local);
}

}  // namespace tovik::language
