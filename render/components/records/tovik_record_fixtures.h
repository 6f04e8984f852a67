#pragma once

// Starting data of a record collection: relative date words and offsets ("today", "+3d", "12h")
// become milliseconds since the epoch, in local time.

#include <cstdint>

#include "language/values/tovik_value.h"

namespace tovik::render {

// The value with a relative date text turned into milliseconds, else the value itself.
language::TovikValue materializeRelativeValue(const language::TovikValue& value, std::int64_t nowMs);
// Maps and lists walked to their leaves, every leaf through materializeRelativeValue.
language::TovikValue materializeWalk(const language::TovikValue& value, std::int64_t nowMs);

// A new record with the same keys in order, every text at any depth materialised: a fixture's
// author writes "today" wherever a date is meant, whatever the schema calls the field.
language::TovikMapPtr materializeFixtureRecord(const language::TovikMapPtr& record, std::int64_t nowMs);

}  // namespace tovik::render
