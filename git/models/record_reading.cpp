/*
 * Reads typed values out of JSON objects, with one policy for absent and mistyped keys. The
 * lookups go through member, or takenMember where the value will be moved out, and both treat a
 * missing key and a null alike. Most readers then call wrong on a type mismatch; flag and
 * optionalTime answer with a default instead. A container that is not an object throws in every
 * reader.
 */
#include "git/models/record_reading.h"

namespace tovik::git::record {
namespace {

// The pointer leads into the object itself, so it holds only while that object lives and is not
// changed.
const base::Json* member(const base::Json& object, const char* key) {
  if (!object.is_object()) throw GitRecordError("a git result is not an object");
  auto found = object.find(key);
  if (found == object.end() || found->is_null()) return nullptr;
  return &*found;
}

base::Json* takenMember(base::Json& object, const char* key) {
  if (!object.is_object()) throw GitRecordError("a git result is not an object");
  auto found = object.find(key);
  if (found == object.end() || found->is_null()) return nullptr;
  return &*found;
}

[[noreturn]] void wrong(const char* key) {
  throw GitRecordError(std::string("\"") + key + "\" has the wrong type");
}

}  // namespace

std::string text(const base::Json& object, const char* key, const std::string& fallback) {
  // The fallback stands in for a missing key or null only; an empty string that is present is
  // returned as it is.
  return optionalText(object, key).value_or(fallback);
}

std::optional<std::string> optionalText(const base::Json& object, const char* key) {
  const base::Json* value = member(object, key);
  if (value == nullptr) return std::nullopt;
  if (!value->is_string()) wrong(key);
  return value->get<std::string>();
}

std::int64_t integer(const base::Json& object, const char* key, std::int64_t fallback) {
  const base::Json* value = member(object, key);
  if (value == nullptr) return fallback;
  if (!value->is_number()) wrong(key);
  // Goes through double, so a fraction is cut toward zero (2.9 gives 2) and whole numbers are
  // exact only up to 2^53.
  return static_cast<std::int64_t>(value->get<double>());
}

bool flag(const base::Json& object, const char* key) {
  const base::Json* value = member(object, key);
  return value != nullptr && value->is_boolean() && value->get<bool>();
}

std::vector<std::string> texts(const base::Json& object, const char* key) {
  std::vector<std::string> out;
  const base::Json* value = member(object, key);
  if (value == nullptr) return out;
  if (!value->is_array()) wrong(key);
  for (const base::Json& item : *value) {
    // Elements of another type are left out without an error, so the result can be shorter than
    // the list.
    if (item.is_string()) out.push_back(item.get<std::string>());
  }
  return out;
}

// Returns pointers into the given object, in list order; the caller must keep that object alive
// while using them.
std::vector<const base::Json*> objects(const base::Json& object, const char* key) {
  std::vector<const base::Json*> out;
  const base::Json* value = member(object, key);
  if (value == nullptr) return out;
  if (!value->is_array()) wrong(key);
  for (const base::Json& item : *value) {
    if (!item.is_object()) wrong(key);
    out.push_back(&item);
  }
  return out;
}

// The key stays in the object but its string has been moved from, so each text can be taken just
// once.
std::string takeText(base::Json& object, const char* key) {
  base::Json* value = takenMember(object, key);
  if (value == nullptr) return {};
  if (!value->is_string()) wrong(key);
  return std::move(value->get_ref<std::string&>());
}

std::vector<std::string> takeTexts(base::Json& object, const char* key) {
  std::vector<std::string> out;
  base::Json* value = takenMember(object, key);
  if (value == nullptr) return out;
  if (!value->is_array()) wrong(key);
  out.reserve(value->size());
  for (base::Json& item : *value) {
    if (item.is_string()) out.push_back(std::move(item.get_ref<std::string&>()));
  }
  return out;
}

// The pointers are not const, so a caller can go on to take the texts of each element.
std::vector<base::Json*> takeObjects(base::Json& object, const char* key) {
  std::vector<base::Json*> out;
  base::Json* value = takenMember(object, key);
  if (value == nullptr) return out;
  if (!value->is_array()) wrong(key);
  for (base::Json& item : *value) {
    if (!item.is_object()) wrong(key);
    out.push_back(&item);
  }
  return out;
}

GitTime time(const base::Json& object, const char* key) {
  // A missing time reads as 0 seconds, the start of 1970; optionalTime tells the two apart.
  return GitTime(std::chrono::seconds(integer(object, key, 0)));
}

std::optional<GitTime> optionalTime(const base::Json& object, const char* key) {
  const base::Json* value = member(object, key);
  if (value == nullptr || !value->is_number()) return std::nullopt;
  return GitTime(std::chrono::seconds(static_cast<std::int64_t>(value->get<double>())));
}

void expect(const base::Json& object, const char* key, base::Json::value_t type) {
  const base::Json* value = member(object, key);
  if (value == nullptr) return;
  const bool number =
      type == base::Json::value_t::number_integer || type == base::Json::value_t::number_float;
  // Asking for either number type accepts both, so 5 and 5.5 pass alike; other types must match
  // exactly.
  if (number ? !value->is_number() : value->type() != type) wrong(key);
}

}  // namespace tovik::git::record
