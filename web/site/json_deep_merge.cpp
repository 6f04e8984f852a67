/*
 * Copies the base and lays the upper entries over the copy, descending only where both sides hold
 * an object, so neither argument changes.
 */
#include "web/site/json_deep_merge.h"

#include "base/json/json.h"

namespace tovik::web {

base::Json deepMerge(const base::Json& base, const base::Json& upper) {
  base::Json result = base;
  for (const auto& [key, value] : upper.items()) {
    auto found = result.find(key);
    if (found != result.end() && found->is_object() && value.is_object()) {
      *found = deepMerge(*found, value);
    } else {
      result[key] = value;
    }
  }
  return result;
}

}  // namespace tovik::web
