/*
 * Writes an affordance as JSON, with each end of its range given as line, column and offset.
 */
#include "analysis/affordances/value_affordance.h"

#include "base/json/json.h"

namespace tovik::analysis {

base::Json ValueAffordance::toJson() const {
  auto point = [](const SourceLocation& location) {
    return base::Json{{"line", location.line}, {"column", location.column}, {"offset", location.offset}};
  };
  base::Json json = base::Json::object();
  json["kind"] = kind;
  json["value"] = value;
  // Without choices the key is left out rather than written as null.
  if (options) json["options"] = *options;
  json["range"] = base::Json{{"start", point(range.start)}, {"end", point(range.end)}};
  return json;
}

}  // namespace tovik::analysis
