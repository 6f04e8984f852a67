#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/json/json.h"
#include "git/models/git_time.h"

namespace tovik::git {

// A result of the wrong shape: fails the operation, unlike a GitError from the engine.
class GitRecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Typed reads of a result object: a missing key or null takes the default, another type throws.
namespace record {
std::string text(const base::Json& object, const char* key, const std::string& fallback = "");
std::optional<std::string> optionalText(const base::Json& object, const char* key);
std::int64_t integer(const base::Json& object, const char* key, std::int64_t fallback = 0);
// True only for the literal true.
bool flag(const base::Json& object, const char* key);
std::vector<std::string> texts(const base::Json& object, const char* key);
// The elements of a list of objects; any element that is not an object throws.
std::vector<const base::Json*> objects(const base::Json& object, const char* key);
GitTime time(const base::Json& object, const char* key);
// Seconds, or nullopt for a value that is not a number.
std::optional<GitTime> optionalTime(const base::Json& object, const char* key);
// The same reads of a result that is let go after: its texts are moved out, not copied.
std::string takeText(base::Json& object, const char* key);
std::vector<std::string> takeTexts(base::Json& object, const char* key);
std::vector<base::Json*> takeObjects(base::Json& object, const char* key);
// Checks a read-only key's type.
void expect(const base::Json& object, const char* key, base::Json::value_t type);
}  // namespace record

}  // namespace tovik::git
