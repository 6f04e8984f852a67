/*
 * Turns parsed brandkit.json into a kit, a kit back into JSON, and copies a kit with some parts
 * replaced. Reading is strict about the frame and lenient about entries: a missing uid or a list
 * key of another type fails the read, while an element whose fromJson() returns nothing is left
 * out. Writing omits empty parts and reading takes an absent key as empty, so a new part has to be
 * added to both sides, and to copyWith() if it can be changed.
 */
#include "project/brandkit/brand_kit.h"

#include "project/manifest/format_error.h"
#include "project/manifest/json_reading.h"

namespace tovik::project {
namespace {

constexpr const char* kFile = "brandkit.json";

// The elements of a list key; absent or null reads as empty, another type fails the read.
const base::Json* listOf(const base::Json& object, const char* key) {
  const auto* value = json::present(object, key);
  // Callers iterate the result without a type check of their own and rely on this one.
  if (value != nullptr && !value->is_array()) json::failMalformed(kFile, key);
  return value;
}

// T needs a static fromJson() that returns an optional. Refused elements are skipped, so positions
// can shift: if the second of three is refused, the third lands at index 1. An element that fails
// the read instead, such as a colour whose role is not a text, ends the reading of the whole kit.
template <class T>
std::vector<T> readList(const base::Json& object, const char* key) {
  std::vector<T> items;
  if (const auto* list = listOf(object, key)) {
    for (const auto& element : *list) {
      if (auto item = T::fromJson(element)) items.push_back(std::move(*item));
    }
  }
  return items;
}

template <class T>
base::Json listToJson(const std::vector<T>& items) {
  base::Json list = base::Json::array();
  for (const auto& item : items) list.push_back(item.toJson());
  return list;
}

}  // namespace

BrandKit BrandKit::fromJson(const base::Json& object) {
  BrandKit kit;
  // Checked before the other keys, so an object without a usable uid is refused before its parts
  // are read.
  auto uid = json::nonEmptyText(json::present(object, "uid"));
  if (!uid) throw FormatError("brandkit.json: missing a non-empty \"uid\".");
  kit.uid = std::move(*uid);
  // A version that is not an integer does not fail the read; the member keeps its default.
  if (const auto* version = json::present(object, "schemaVersion");
      version != nullptr && json::isInteger(*version)) {
    kit.schemaVersion = json::integerValue(*version);
  }
  kit.name = base::getString(object, "name").value_or("");
  kit.colors = readList<BrandColor>(object, "colors");
  if (const auto* typography = json::present(object, "typography")) {
    kit.typography = BrandKitTypography::fromJson(*typography);
  }
  if (const auto* spacing = base::getMember(object, "spacing")) kit.spacing = readBrandSizeTokenMap(*spacing);
  if (const auto* radii = base::getMember(object, "radii")) kit.radii = readBrandSizeTokenMap(*radii);
  // The file keys shadows by name, while the kit holds name and shadow pairs in the order items()
  // yields them. A refused entry disappears together with its name.
  if (const auto* shadows = base::getObject(object, "shadows")) {
    for (const auto& [name, entry] : shadows->items()) {
      if (auto shadow = BrandShadowSpec::fromJson(entry)) kit.shadows.emplace_back(name, std::move(*shadow));
    }
  }
  if (const auto* breakpoints = base::getMember(object, "breakpoints")) {
    kit.breakpoints = readBrandNumberMap(*breakpoints);
  }
  if (const auto* responsive = base::getMember(object, "responsive"))
    kit.responsive = readBrandNumberMap(*responsive);
  kit.logos = readList<BrandLogo>(object, "logos");
  if (const auto* tones = listOf(object, "voiceTone")) {
    for (const auto& element : *tones) {
      // Skips unusable elements as readList() does, which cannot serve here because the items are
      // plain strings without a fromJson().
      if (auto tone = json::nonEmptyText(&element)) kit.voiceTone.push_back(std::move(*tone));
    }
  }
  if (const auto* voice = json::present(object, "voice")) kit.voice = BrandVoice::fromJson(*voice);
  kit.components = readList<BrandComponent>(object, "components");
  kit.icons = readList<BrandIconFont>(object, "icons");
  return kit;
}

base::Json BrandKit::toJson() const {
  base::Json object = base::Json::object();
  // Version 1 is left implicit: a kit with 1 is written without the key, one with 2 carries it.
  if (schemaVersion != 1) object["schemaVersion"] = schemaVersion;
  // Written unconditionally, since fromJson() throws without it.
  object["uid"] = uid;
  if (!name.empty()) object["name"] = name;
  if (!colors.empty()) object["colors"] = listToJson(colors);
  // Typography may be unset, or set but empty; neither is written, so a set but empty one comes
  // back unset after a round trip. The voice below follows the same rule.
  if (typography && !typography->isEmpty()) object["typography"] = typography->toJson();
  if (!spacing.empty()) object["spacing"] = brandSizeTokenMapToJson(spacing);
  if (!radii.empty()) object["radii"] = brandSizeTokenMapToJson(radii);
  if (!shadows.empty()) {
    base::Json shadowsObject = base::Json::object();
    // The pairs become object keys, so of two shadows with the same name only the later one is
    // written.
    for (const auto& [name, shadow] : shadows) shadowsObject[name] = shadow.toJson();
    object["shadows"] = std::move(shadowsObject);
  }
  if (!breakpoints.empty()) object["breakpoints"] = brandNumberMapToJson(breakpoints);
  if (!responsive.empty()) object["responsive"] = brandNumberMapToJson(responsive);
  if (!logos.empty()) object["logos"] = listToJson(logos);
  if (!voiceTone.empty()) object["voiceTone"] = voiceTone;
  if (voice && !voice->isEmpty()) object["voice"] = voice->toJson();
  if (!components.empty()) object["components"] = listToJson(components);
  if (!icons.empty()) object["icons"] = listToJson(icons);
  return object;
}

// Each part set in changes replaces the kit's part as a whole, without merging: to add one colour
// to three, the caller passes all four. A list that is set but empty clears the part, while an
// unset one keeps it. The uid and schemaVersion carry over from this kit, and the kit itself is
// not modified.
BrandKit BrandKit::copyWith(const BrandKitChanges& changes) const {
  BrandKit copy = *this;
  if (changes.name) copy.name = *changes.name;
  if (changes.colors) copy.colors = *changes.colors;
  if (changes.typography) copy.typography = *changes.typography;
  if (changes.spacing) copy.spacing = *changes.spacing;
  if (changes.radii) copy.radii = *changes.radii;
  if (changes.shadows) copy.shadows = *changes.shadows;
  if (changes.breakpoints) copy.breakpoints = *changes.breakpoints;
  if (changes.responsive) copy.responsive = *changes.responsive;
  if (changes.logos) copy.logos = *changes.logos;
  if (changes.voiceTone) copy.voiceTone = *changes.voiceTone;
  if (changes.voice) copy.voice = *changes.voice;
  if (changes.components) copy.components = *changes.components;
  if (changes.icons) copy.icons = *changes.icons;
  return copy;
}

}  // namespace tovik::project
