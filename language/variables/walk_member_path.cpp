/*
 * Steps through nested maps and lists one name at a time, and an empty path gives the starting
 * value itself.
 */
#include "language/variables/walk_member_path.h"

#include <charconv>

namespace tovik::language {

namespace {
// The whole name must be a number that fits 64 bits: "+2" gives 2, while "2x" and "+" fail. The
// plus is skipped by hand because from_chars does not accept one; a minus is parsed, so the caller
// tests for negatives.
bool readIndex(const std::string& name, std::int64_t& index) {
  if (name.empty()) return false;
  const char* begin = name.data();
  const char* end = begin + name.size();
  if (*begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, index);
  return ec == std::errc() && ptr == end && begin != end;
}
}  // namespace

TovikValue walkMemberPath(const TovikValue& value, const std::vector<std::string>& path) {
  TovikValue current = value;
  for (const std::string& name : path) {
    if (current.isMap()) {
      current = current.asMap()->get(TovikValue(name));
    } else if (current.isList()) {
      std::int64_t index = 0;
      const auto& items = current.asList()->items;
      if (!readIndex(name, index) || index < 0 || index >= static_cast<std::int64_t>(items.size())) {
        return {};
      }
      current = items[static_cast<std::size_t>(index)];
    } else {
      return {};
    }
  }
  return current;
}

}  // namespace tovik::language
