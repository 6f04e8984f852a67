/*
 * Holds the template bodies that turn JSON lists into vectors of views, so a file that
 * instantiates them must include it. The view type has to offer a static fromJson that takes a
 * JSON object.
 */
#pragma once

// The list readers' bodies, for the files that declare wire records.

#include "base/json/json.h"
#include "platform/client/api/wire_reading.h"

namespace tovik::platform::wire {

template <class View>
std::vector<View> listAnswer(const base::Json& json) {
  std::vector<View> views;
  if (json.is_null()) return views;
  if (!json.is_array()) throw WireTypeError("expected a JSON array, got " + std::string(json.type_name()));
  // Order is kept, and one element that is not an object fails the whole list.
  for (const base::Json& item : json) views.push_back(View::fromJson(object(item)));
  return views;
}

template <class View>
std::vector<View> listOf(const base::Json& json, const char* key) {
  const auto found = json.find(key);
  if (found == json.end() || found->is_null()) return {};
  // Checked here as well as in listAnswer so that the error names the key.
  if (!found->is_array()) throw WireTypeError(std::string("\"") + key + "\" is not a list");
  return listAnswer<View>(*found);
}

}  // namespace tovik::platform::wire
