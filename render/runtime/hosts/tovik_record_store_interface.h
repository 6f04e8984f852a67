#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "language/values/tovik_value.h"

namespace tovik::render {

// A record is a map from text to values with a text `id`.
class TovikRecordStoreInterface {
 public:
  virtual ~TovikRecordStoreInterface() = default;
  virtual base::Future<void> put(const std::string& collection, const language::TovikMapPtr& record) = 0;
  // `delete` is a C++ keyword.
  virtual base::Future<void> deleteRecord(const std::string& collection, const std::string& id) = 0;
  virtual base::Future<std::vector<language::TovikMapPtr>> list(const std::string& collection) = 0;
  virtual base::Future<std::vector<std::string>> collections() = 0;
  virtual base::Future<void> clear(const std::string& collection) = 0;
  virtual base::Future<std::int64_t> schemaVersion(const std::string& collection) = 0;
  virtual base::Future<void> setSchemaVersion(const std::string& collection, std::int64_t version) = 0;
};

}  // namespace tovik::render
