/*
 * Converts a download source to and from JSON, rejecting one without a usable address and filling
 * in the struct's defaults for the rest.
 */
#include "platform/store/store_source.h"

#include "base/json/json.h"

namespace tovik::platform {

std::string storeText(const base::Json& value) {
  return value.is_string() ? value.get<std::string>() : base::writeCompactJson(value);
}

std::optional<StoreSource> StoreSource::fromJson(const base::Json& json) {
  if (!json.is_object()) return std::nullopt;
  const auto url = json.find("url");
  if (url == json.end() || !url->is_string() || url->get<std::string>().empty()) return std::nullopt;
  StoreSource source;
  source.url = url->get<std::string>();
  // Absent or null keeps the default; a number such as 7 becomes the text "7".
  if (const auto type = json.find("type"); type != json.end() && !type->is_null())
    source.type = storeText(*type);
  if (const auto role = json.find("role"); role != json.end() && !role->is_null())
    source.role = storeText(*role);
  return source;
}

// Defaults are written out too, so fromJson restores an equal source whenever the url is not
// empty.
base::Json StoreSource::toJson() const {
  base::Json json = base::Json::object();
  json["type"] = type;
  json["role"] = role;
  json["url"] = url;
  return json;
}

}  // namespace tovik::platform
