/*
 * Reads and writes the writing guide of a kit. Missing parts are read as empty and empty parts are
 * not written, so an empty guide is saved as {}.
 */
#include "project/brandkit/brand_voice.h"

#include "project/manifest/json_reading.h"

namespace tovik::project {
namespace {

// Filters element by element, so ["calm", "", 3] gives just calm. Without an array under the key
// the list is empty.
std::vector<std::string> nonEmptyTexts(const base::Json& object, const char* key) {
  std::vector<std::string> texts;
  if (const auto* list = base::getArray(object, key)) {
    for (const auto& element : *list) {
      if (auto item = json::nonEmptyText(&element)) texts.push_back(std::move(*item));
    }
  }
  return texts;
}

}  // namespace

std::optional<BrandVoice> BrandVoice::fromJson(const base::Json& value) {
  if (!value.is_object()) return std::nullopt;
  BrandVoice voice;
  voice.tone = base::getString(value, "tone").value_or("");
  voice.forbidden = nonEmptyTexts(value, "forbidden");
  voice.keywords = nonEmptyTexts(value, "keywords");
  voice.good = nonEmptyTexts(value, "good");
  voice.bad = nonEmptyTexts(value, "bad");
  return voice;
}

base::Json BrandVoice::toJson() const {
  base::Json object = base::Json::object();
  if (!tone.empty()) object["tone"] = tone;
  if (!forbidden.empty()) object["forbidden"] = forbidden;
  if (!keywords.empty()) object["keywords"] = keywords;
  if (!good.empty()) object["good"] = good;
  if (!bad.empty()) object["bad"] = bad;
  return object;
}

// True exactly when toJson writes no key, so a new field has to be added in both places.
bool BrandVoice::isEmpty() const {
  return tone.empty() && forbidden.empty() && keywords.empty() && good.empty() && bad.empty();
}

}  // namespace tovik::project
