#pragma once

// Starting data of a record collection: relative date words and offsets ("today", "+3d", "12h")
// become milliseconds since the epoch, in local time.

#include <cstdint>
#include <functional>
#include <string>

#include "language/records/tovik_record_schema.h"
#include "language/values/tovik_value.h"

namespace tovik::render {

// The value with a relative date text turned into milliseconds, else the value itself.
language::TovikValue materializeRelativeValue(const language::TovikValue& value, std::int64_t nowMs);
// Maps and lists walked to their leaves, every leaf through materializeRelativeValue.
language::TovikValue materializeWalk(const language::TovikValue& value, std::int64_t nowMs);

// Which top-level fields hold dates: only these are materialised, so a title that reads "Today"
// stays a title.
using TovikDateFieldTest = std::function<bool(const std::string& field)>;
// The record timestamps and the fields the collection declares with type "date".
TovikDateFieldTest tovikDateFieldsOf(const language::TovikCollectionSchema* collection);

// A new record with the same keys in order, the date fields materialised.
language::TovikMapPtr materializeFixtureRecord(const language::TovikMapPtr& record, std::int64_t nowMs,
                                               const TovikDateFieldTest& isDateField);

}  // namespace tovik::render
