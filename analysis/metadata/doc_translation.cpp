/*
 * Converts translation entries to and from JSON and reduces a whole translation file to a lookup
 * table. parseDocTranslations reads each entry through DocTranslation::fromJson, so a wrongly
 * typed field in one entry ends the whole parse with an exception.
 */
#include "analysis/metadata/doc_translation.h"

#include "analysis/metadata/metadata_type_error.h"
#include "base/json/json.h"

namespace tovik::analysis {
namespace {

std::optional<std::string> optionalText(const base::Json& json, const char* key) {
  const auto found = json.find(key);
  if (found == json.end() || found->is_null()) return std::nullopt;
  if (!found->is_string()) throw MetadataTypeError(std::string("DocTranslation: \"") + key + "\" must be text");
  return found->get<std::string>();
}

}  // namespace

DocTranslation DocTranslation::fromJson(const base::Json& json) {
  DocTranslation entry;
  entry.en = optionalText(json, "en").value_or("");
  entry.ru = optionalText(json, "ru");
  const auto where = json.find("where");
  if (where != json.end() && !where->is_null()) {
    if (!where->is_array()) throw MetadataTypeError("DocTranslation: \"where\" must be a list");
    for (const base::Json& item : *where) {
      // Items that are not text are kept as their compact JSON, so the number 12 becomes "12".
      entry.where.push_back(item.is_string() ? item.get<std::string>() : base::writeCompactJson(item));
    }
  }
  return entry;
}

base::Json DocTranslation::toJson() const {
  base::Json json = base::Json::object();
  json["en"] = en;
  // A missing translation is written as null, which fromJson reads back as absent.
  json["ru"] = ru ? base::Json(*ru) : base::Json(nullptr);
  json["where"] = where;
  return json;
}

std::unordered_map<std::string, std::string> parseDocTranslations(std::string_view jsonText) {
  std::unordered_map<std::string, std::string> table;
  const base::Json root = base::parseJson(jsonText);
  if (!root.is_object()) return table;
  const base::Json* entries = base::getArray(root, "entries");
  if (entries == nullptr) return table;
  for (const base::Json& item : *entries) {
    if (!item.is_object()) continue;
    const DocTranslation entry = DocTranslation::fromJson(item);
    // Entries without a translation are left out, so a lookup misses and the caller can fall back
    // to English. When an English text repeats, the last translated entry wins.
    if (!entry.en.empty() && entry.ru && !entry.ru->empty()) table[entry.en] = *entry.ru;
  }
  return table;
}

}  // namespace tovik::analysis
