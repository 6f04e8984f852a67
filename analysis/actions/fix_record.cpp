/*
 * Turns the outcomes of a fix run into JSON objects, one key per member, with the ambiguity object
 * nested inside its fix.
 */
#include "analysis/actions/fix_record.h"

#include "base/json/json.h"

namespace tovik::analysis {

base::Json AmbiguityInfo::toJson() const {
  base::Json json = base::Json::object();
  json["chosen"] = chosen;
  json["alternatives"] = alternatives;
  return json;
}

base::Json FixRecord::toJson() const {
  base::Json json = base::Json::object();
  json["line"] = line;
  json["code"] = code;
  json["description"] = description;
  // An unset optional leaves its key out instead of writing null, so readers must test for the
  // key.
  if (from) json["from"] = *from;
  json["to"] = to;
  if (ambiguous) json["ambiguous"] = ambiguous->toJson();
  return json;
}

base::Json UnresolvedRecord::toJson() const {
  base::Json json = base::Json::object();
  json["line"] = line;
  json["code"] = code;
  json["message"] = message;
  json["reason"] = reason;
  return json;
}

}  // namespace tovik::analysis
