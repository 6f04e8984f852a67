/*
 * Merges JSON objects in three ways by flattening nested objects to leaf entries, choosing a value
 * per key, and rebuilding the nesting. The flat entries and the chosen values are pointers into
 * the three inputs, which must stay alive and unchanged until the result is built; only then are
 * values copied. Key order follows ours, with additions from theirs placed near their neighbours.
 * Conflicts are reported but still receive a value, so the caller must look at the conflict list
 * before using the result.
 */
#include "project/merge/key_merge.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "base/text/utf8.h"

namespace tovik::project {
namespace {

using FlatEntries = std::vector<std::pair<std::string, const base::Json*>>;

void flattenInto(const base::Json& object, const std::string& prefix, FlatEntries& out) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    std::string key = prefix.empty() ? it.key() : prefix + kFlatKeySeparator + it.key();
    // An empty object is kept as a leaf, since recursing into it would produce no entry and lose
    // the key. Arrays are leaves too, so they are merged as a whole.
    if (it->is_object() && !it->empty()) {
      flattenInto(*it, key, out);
    } else {
      out.emplace_back(std::move(key), &*it);
    }
  }
}

// The list keeps document order, which the merge needs for placing keys; the map gives quick
// lookup.
struct Flat {
  FlatEntries entries;
  std::unordered_map<std::string, const base::Json*> byKey;

  explicit Flat(const base::Json& object) {
    if (object.is_object()) flattenInto(object, "", entries);
    for (const auto& [key, value] : entries) byKey.emplace(key, value);
  }
  const base::Json* find(const std::string& key) const {
    auto it = byKey.find(key);
    return it == byKey.end() ? nullptr : it->second;
  }
};

// Members are matched by name, so objects that differ only in key order are equal and a mere
// reordering is not a change. In arrays the order counts.
bool deepEqual(const base::Json& a, const base::Json& b) {
  if (a.is_object() && b.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto it = a.begin(); it != a.end(); ++it) {
      auto other = b.find(it.key());
      if (other == b.end() || !deepEqual(*it, *other)) return false;
    }
    return true;
  }
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!deepEqual(a[i], b[i])) return false;
    }
    return true;
  }
  return a == b;
}

// A null pointer means the key is missing, so adding or deleting a key is a change, while missing
// on both sides is not. This differs from a key holding a JSON null.
bool sameEntry(const base::Json* side, const base::Json* base) {
  if ((side == nullptr) != (base == nullptr)) return false;
  return side == nullptr || deepEqual(*side, *base);
}

std::vector<std::string> splitKey(const std::string& key) {
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = key.find(kFlatKeySeparator, start);
    segments.push_back(key.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return segments;
}

// A leaf kept under "a" and another under "a", U+0001, "b" cannot both live in one object:
// that happens when one side turns a value into an object and the other keeps or sets a
// value there. Both keys count as conflicts so the merge is never applied with one silently lost.
void addStructureConflicts(const std::vector<std::string>& mergedKeys, std::vector<std::string>& conflicts) {
  std::unordered_set<std::string> leaves(mergedKeys.begin(), mergedKeys.end());
  std::unordered_set<std::string> inConflict(conflicts.begin(), conflicts.end());
  for (const auto& key : mergedKeys) {
    for (std::size_t at = key.find(kFlatKeySeparator); at != std::string::npos;
         at = key.find(kFlatKeySeparator, at + 1)) {
      // Tries every ancestor of the key: for segments a, b, c these are "a" and then a, b joined.
      const std::string parent = key.substr(0, at);
      if (leaves.count(parent) == 0) continue;
      for (const auto& clash : {parent, key}) {
        if (inConflict.insert(clash).second) conflicts.push_back(clash);
      }
    }
  }
}

}  // namespace

KeyMergeResult mergeByKey(const base::Json& base, const base::Json& ours, const base::Json& theirs) {
  const Flat flatBase(base), flatOurs(ours), flatTheirs(theirs);

  std::vector<std::string> allKeys;
  std::unordered_set<std::string> seen;
  for (const Flat* flat : {&flatOurs, &flatTheirs, &flatBase}) {
    for (const auto& [key, value] : flat->entries) {
      if (seen.insert(key).second) allKeys.push_back(key);
    }
  }

  KeyMergeResult result;
  std::unordered_map<std::string, const base::Json*> merged;
  for (const auto& key : allKeys) {
    const base::Json* b = flatBase.find(key);
    const base::Json* o = flatOurs.find(key);
    const base::Json* t = flatTheirs.find(key);
    const bool oursChanged = !sameEntry(o, b);
    const bool theirsChanged = !sameEntry(t, b);
    // Counted per flattened key and per side, even where both agree: base {"a": 1} with {"a": 2}
    // on both sides gives 1 and 1 and no conflict.
    if (oursChanged) ++result.oursChanged;
    if (theirsChanged) ++result.theirsChanged;
    const base::Json* value = nullptr;
    if (!oursChanged && !theirsChanged) {
      value = b;
    } else if (!oursChanged) {
      // May be null when theirs deleted a key that ours left alone; the key then stays out of the
      // result. The same holds for ours below.
      value = t;
    } else if (!theirsChanged) {
      value = o;
    } else if (sameEntry(o, t)) {
      value = o;
    } else {
      result.conflicts.push_back(key);
      // Ours is preferred; where ours deleted the key and theirs changed it, theirs is kept so
      // that the edit stays visible.
      value = o != nullptr ? o : t;
    }
    if (value != nullptr) merged.emplace(key, value);
  }

  std::vector<std::string> order;
  std::unordered_set<std::string> placed;
  for (const auto& [key, value] : flatOurs.entries) {
    if (merged.count(key) != 0 && placed.insert(key).second) order.push_back(key);
  }
  // Each key still missing goes behind the nearest earlier key of theirs that already has a place.
  // With none, it goes to the end: ours {a}, theirs {n, a} gives a, n.
  for (std::size_t i = 0; i < flatTheirs.entries.size(); ++i) {
    const std::string& key = flatTheirs.entries[i].first;
    if (merged.count(key) == 0 || placed.count(key) != 0) continue;
    std::ptrdiff_t insertAt = -1;
    for (std::size_t j = i; j-- > 0;) {
      const std::string& earlier = flatTheirs.entries[j].first;
      if (placed.count(earlier) == 0) continue;
      auto pos = std::find(order.begin(), order.end(), earlier) - order.begin() + 1;
      // Steps over keys that theirs does not have, so ours' own additions stay next to their
      // neighbour. Ours a, x, b and theirs a, n, b: n starts behind a at 1, passes x, stops at b
      // and is inserted at 2, giving a, x, n, b.
      while (pos < static_cast<std::ptrdiff_t>(order.size()) &&
             flatTheirs.find(order[static_cast<std::size_t>(pos)]) == nullptr) {
        ++pos;
      }
      insertAt = pos;
      break;
    }
    if (insertAt < 0) {
      order.push_back(key);
    } else {
      order.insert(order.begin() + insertAt, key);
    }
    placed.insert(key);
  }
  for (const auto& key : allKeys) {
    if (merged.count(key) != 0 && placed.insert(key).second) order.push_back(key);
  }

  // Needs the complete key list and must run before the sort. With base {"a": 1}, ours {"a": {"b":
  // 2}} and theirs {"a": 3}, the loop reports only "a"; this adds the key of b, as both leaves are
  // in the list.
  addStructureConflicts(order, result.conflicts);

  for (const auto& key : order) {
    const auto segments = splitKey(key);
    base::Json* node = &result.merged;
    for (std::size_t s = 0; s + 1 < segments.size(); ++s) {
      base::Json& child = (*node)[segments[s]];
      // A child just created by the lookup is null and becomes an object here. A leaf in the way
      // is replaced, which happens only for keys already reported as structure conflicts.
      if (!child.is_object()) child = base::Json::object();
      node = &child;
    }
    (*node)[segments.back()] = *merged.at(key);
  }

  // Differs from byte order for characters beyond U+FFFF: their surrogates sort before U+E000 to
  // U+FFFF.
  std::sort(result.conflicts.begin(), result.conflicts.end(),
            [](const std::string& a, const std::string& b) { return base::toUtf16(a) < base::toUtf16(b); });
  return result;
}

std::optional<KeyMergeResult> mergeJsonTextByKey(const std::optional<std::string>& baseText,
                                                 std::string_view oursText, std::string_view theirsText) {
  std::optional<base::Json> values[3];
  // With no ancestor every key counts as changed on each side that has it, so keys with equal
  // values merge and differing ones conflict.
  const std::string_view texts[3] = {baseText ? std::string_view(*baseText) : std::string_view("{}"),
                                     oursText, theirsText};
  for (int i = 0; i < 3; ++i) {
    try {
      values[i] = base::parseJson(texts[i]);
    } catch (const base::JsonParseError&) {
      return std::nullopt;
    }
    if (!values[i]->is_object()) return std::nullopt;
  }
  return mergeByKey(*values[0], *values[1], *values[2]);
}

std::string encodeMerged(const base::Json& value) { return base::writePrettyJson(value); }

}  // namespace tovik::project
