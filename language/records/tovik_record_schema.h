#pragma once

// Record collection schemas read from a schema document: per collection a version, declared
// fields (type, default, former name) and migrations. Applying a schema brings one stored
// record to the declared shape; the records store decides when.

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "language/elements/tovik_ordered_map.h"
#include "language/values/tovik_value.h"
#include "language/variables/tovik_callback_variable.h"

namespace tovik::language {

struct TovikFieldSchema {
  std::string name;
  std::optional<std::string> type;
  // None when the field declares no default.
  TovikValue defaultValue;
  std::optional<std::string> from;

  // The value in the field's type, or none when it does not convert.
  TovikValue coerce(const TovikValue& value) const;

  bool operator==(const TovikFieldSchema& other) const {
    return name == other.name && type == other.type && defaultValue.identical(other.defaultValue) &&
           from == other.from;
  }
};

struct TovikMigration {
  std::int64_t to = 0;
  TovikCallbackVariablePtr callback;

  using ErrorCallback = std::function<void(std::exception_ptr)>;
  // Runs the migration on one record; failures go to `onError` and keep the record.
  TovikMapPtr apply(const TovikMapPtr& record, const ErrorCallback& onError) const;

  bool operator==(const TovikMigration&) const = default;
};

struct TovikCollectionSchema {
  std::string name;
  std::int64_t version = 1;
  std::vector<TovikFieldSchema> fields;
  // Sorted by `to`, lowest first.
  std::vector<TovikMigration> migrations;

  // The record brought to the declared fields: the same object when nothing changed.
  TovikMapPtr apply(const TovikMapPtr& record) const;

  bool operator==(const TovikCollectionSchema&) const = default;
};

class TovikRecordSchema {
 public:
  // Never fails: a text that cannot be parsed or mounted gives the empty schema.
  static TovikRecordSchema parse(std::string_view text);
  // The schema that stands for one that failed to read.
  static const TovikRecordSchema& empty();

  bool isEmpty() const { return collections.empty(); }
  const TovikCollectionSchema* operator[](const std::string& collection) const;
  // The record itself when the collection is not declared or nothing changed.
  TovikMapPtr apply(const std::string& collection, const TovikMapPtr& record) const;

  TovikOrderedMap<std::string, TovikCollectionSchema> collections;
};

// Milliseconds since the epoch of an ISO 8601 date or date-time (local time without a zone
// offset), rounded down; none when the text is not one.
std::optional<std::int64_t> parseTovikIsoDateTime(std::string_view text);

}  // namespace tovik::language
