/*
 * Reads and writes the update section, dropping unusable fields one by one instead of failing. A
 * section in which nothing usable remains counts as absent.
 */
#include "project/manifest/project_update_settings.h"

#include "project/manifest/json_reading.h"

namespace tovik::project {
namespace {

std::optional<std::int64_t> positiveWhole(const base::Json& object, const char* key) {
  const auto* value = json::present(object, key);
  if (value == nullptr || !value->is_number()) return std::nullopt;
  const std::int64_t whole = json::integerValue(*value);
  // Tested after the conversion, so a stored value is at least 1. Zero means absent:
  // {"intervalMinutes": 0} alone yields no settings.
  if (whole < 1) return std::nullopt;
  return whole;
}

}  // namespace

std::optional<ProjectUpdateSettings> ProjectUpdateSettings::fromJson(const base::Json& value) {
  if (!value.is_object()) return std::nullopt;
  // The values follow the declaration order of the struct's fields; the two numbers share a type,
  // so swapping them would still compile. The policy text is not checked against known names here.
  ProjectUpdateSettings settings{base::getString(value, "policy"), positiveWhole(value, "intervalMinutes"),
                                 positiveWhole(value, "applyWindowMs")};
  if (!settings.policy && !settings.intervalMinutes && !settings.applyWindowMs) return std::nullopt;
  return settings;
}

base::Json ProjectUpdateSettings::toJson() const {
  base::Json object = base::Json::object();
  if (policy) object["policy"] = *policy;
  if (intervalMinutes) object["intervalMinutes"] = *intervalMinutes;
  if (applyWindowMs) object["applyWindowMs"] = *applyWindowMs;
  return object;
}

}  // namespace tovik::project
