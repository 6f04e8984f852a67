/*
 * Maps records to text entries of one box and keeps the decoded records of listed collections in
 * memory. Methods that suspend copy what they need from their arguments, await the box from
 * opener_, and those that touch records pass through cacheFor, which drops stale records first.
 * list fills the cache; put and deleteRecord keep an already listed collection in step with the
 * box. When one of these fails halfway, forget empties the cache so that the next list reads the
 * box again.
 */
#include "app/storage/hive_tovik_record_store.h"

#include <charconv>
#include <set>

#include "app/storage/argument_error.h"
#include "app/storage/sqlite_box.h"
#include "app/storage/store_failure.h"
#include "base/loop/event_loop.h"
#include "base/text/utf8.h"
#include "language/values/tovik_json.h"
#include "language/values/tovik_value.h"

namespace tovik::app {

namespace {

constexpr const char* kVersionPrefix = "#v/";

// Accepts the text only when the number takes up all of it: "12" gives 12, while "12a", "+3" and
// an empty text give none.
std::optional<std::int64_t> wholeNumber(const std::string& text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
  return value;
}

// Makes plain byte comparison follow UTF-16 unit order, which differs from UTF-8 order above
// U+FFFF. U+1F600 starts with the unit D83D and so sorts before U+FF5E (FF 5E), although its UTF-8
// bytes sort after.
std::string orderKey(const std::string& id) {
  std::string bytes;
  for (char16_t unit : base::toUtf16(id)) {
    bytes.push_back(static_cast<char>(unit >> 8));
    bytes.push_back(static_cast<char>(unit & 0xff));
  }
  return bytes;
}

language::TovikValue deepCopy(const language::TovikValue& value) {
  if (value.isList()) {
    std::vector<language::TovikValue> items;
    items.reserve(value.asList()->items.size());
    for (const language::TovikValue& item : value.asList()->items) items.push_back(deepCopy(item));
    return language::TovikValue::list(std::move(items));
  }
  if (value.isMap()) {
    auto copy = std::make_shared<language::TovikMap>(*value.asMap());
    // The copied map still shares its nested lists and maps with the source, so these are replaced
    // by copies of their own; the loop walks the source because copy is being changed.
    for (const auto& [key, item] : value.asMap()->entries()) {
      if (item.isList() || item.isMap()) copy->set(key, deepCopy(item));
    }
    return language::TovikValue(std::move(copy));
  }
  return value;
}

// Callers get their own copies: what they change must not change the cached records.
language::TovikMapPtr copyOf(const language::TovikMapPtr& record) {
  return deepCopy(language::TovikValue(record)).asMap();
}

}  // namespace

// Compares the box, its data version and the count of failed commits with those seen last, and
// starts afresh when one differs. The callers use the returned reference without suspending in
// between, so it cannot be emptied under them.
std::map<std::string, HiveTovikRecordStore::CachedCollection>& HiveTovikRecordStore::cacheFor(
    SqliteBox& box) {
  const std::int64_t version = box.dataVersion();
  // A batch that failed to commit leaves the cache holding writes the box does not have.
  if (cachedBox_ != &box || cachedVersion_ != version || seenFailedCommits_ != *failedCommits_) {
    cache_.clear();
    cachedBox_ = &box;
    cachedVersion_ = version;
    seenFailedCommits_ = *failedCommits_;
  }
  return cache_;
}

// With no box remembered, the next cacheFor is sure to see a difference and to record the current
// version again.
void HiveTovikRecordStore::forget() {
  cache_.clear();
  cachedBox_ = nullptr;
}

HiveTovikRecordStore::HiveTovikRecordStore(DirectoryProvider directory)
    : opener_(kBoxName, std::move(directory)) {}

// The length keeps names containing "/" apart: collection "a" with id "b/c" gives "1:a/b/c", and
// "a/b" with id "c" gives "3:a/b/c".
std::string HiveTovikRecordStore::prefixOf(const std::string& collection) {
  return std::to_string(base::utf16Length(collection)) + ":" + collection + "/";
}

// For "5:notes/7" the number before the colon is 5, so the name is the first 5 units of "notes/7"
// and a "/" must follow. A version key such as "#v/notes" has no leading number and gives none.
std::optional<std::string> HiveTovikRecordStore::collectionOfKey(const std::string& key) {
  const std::size_t colon = key.find(':');
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  std::size_t length = 0;
  const auto [stop, error] = std::from_chars(key.data(), key.data() + colon, length);
  if (error != std::errc() || stop != key.data() + colon) return std::nullopt;
  const std::string rest = key.substr(colon + 1);
  if (base::utf16Length(rest) < length + 1) return std::nullopt;
  const std::string name = base::utf16Substring(rest, 0, length);
  // The offset is name.size(), in bytes, because length counts UTF-16 units and the two differ for
  // names outside ASCII.
  if (rest.compare(name.size(), 1, "/") != 0) return std::nullopt;
  return name;
}

base::Future<void> HiveTovikRecordStore::put(const std::string& collection,
                                             const language::TovikMapPtr& record) {
  // The id check and the encoding stand outside the try, so a bad record reaches the caller as an
  // error, unlike a box failure. Encoding before the co_await also fixes the text before the
  // caller can change the record.
  const language::TovikValue id = record ? record->get("id") : language::TovikValue();
  if (!id.isText() || id.asText().empty()) {
    throw ArgumentError("record[\"id\"]", "A record needs a non-empty string id",
                        language::tovikTextForm(id));
  }
  const language::TovikJsonResult encoded = language::tovikJsonEncode(language::TovikValue(record));
  if (!encoded.ok) throw std::invalid_argument("The record cannot be written as JSON: " + encoded.error);
  const std::string key = prefixOf(collection) + id.asText();
  const std::string name = collection;
  const std::string order = orderKey(id.asText());
  const std::string text = encoded.value.asText();
  try {
    std::shared_ptr<SqliteBox> box = co_await opener_.box();
    auto& cache = cacheFor(*box);
    // The writes of one turn of the loop (a script adding many records) share one commit, made
    // before the loop takes its next task.
    if (!box->inBatch()) {
      box->beginBatch();
      // The task holds the box and the counter by shared pointer because the store may be
      // destroyed before it runs. It cannot clear the cache itself, so it raises the counter that
      // cacheFor checks.
      base::EventLoop::current().scheduleMicrotask([box, failedCommits = failedCommits_] {
        try {
          box->commitBatch();
        } catch (...) {
          ++*failedCommits;
          reportStoreFailure(kBoxName, "commit");
        }
      });
    }
    box->put(key, text);
    // A collection that was not listed yet gets no cache entry here: one holding just this record
    // would pass for the complete collection in list.
    if (auto cached = cache.find(name); cached != cache.end()) {
      // Kept as the box will read it back, not as the caller's object.
      cached->second[order] = language::tovikJsonDecode(text).value.asMap();
    }
  } catch (...) {
    forget();
    reportStoreFailure(kBoxName, "put " + key);
  }
}

base::Future<void> HiveTovikRecordStore::deleteRecord(const std::string& collection, const std::string& id) {
  const std::string key = prefixOf(collection) + id;
  const std::string name = collection;
  const std::string order = orderKey(id);
  try {
    std::shared_ptr<SqliteBox> box = co_await opener_.box();
    auto& cache = cacheFor(*box);
    box->remove(key);
    if (auto cached = cache.find(name); cached != cache.end()) cached->second.erase(order);
  } catch (...) {
    forget();
    reportStoreFailure(kBoxName, "delete");
  }
}

base::Future<std::vector<language::TovikMapPtr>> HiveTovikRecordStore::list(const std::string& collection) {
  const std::string prefix = prefixOf(collection);
  const std::string name = collection;
  std::vector<language::TovikMapPtr> records;
  try {
    std::shared_ptr<SqliteBox> box = co_await opener_.box();
    auto& cache = cacheFor(*box);
    auto cached = cache.find(name);
    // An empty collection is cached too, so it is not read from the box again on every call.
    if (cached == cache.end()) {
      CachedCollection loaded;
      for (const auto& [key, value] : box->entriesWithPrefix(prefix)) {
        const language::TovikJsonResult decoded = language::tovikJsonDecode(value);
        // Entries that do not decode to a map are left out of the listing but stay in the box.
        if (decoded.ok && decoded.value.isMap())
          loaded.emplace(orderKey(key.substr(prefix.size())), decoded.value.asMap());
      }
      cached = cache.emplace(name, std::move(loaded)).first;
    }
    records.reserve(cached->second.size());
    for (const auto& [order, record] : cached->second) records.push_back(copyOf(record));
  } catch (...) {
    forget();
    reportStoreFailure(kBoxName, "list");
    records.clear();
  }
  co_return records;
}

base::Future<std::vector<std::string>> HiveTovikRecordStore::collections() {
  std::vector<std::string> names;
  try {
    std::shared_ptr<SqliteBox> box = co_await opener_.box();
    std::set<std::string> seen;
    for (const std::string& key : box->keys()) {
      std::optional<std::string> name = collectionOfKey(key);
      // A collection has one key per record, so seen lets its name through once, in the order of
      // its first key.
      if (name && seen.insert(*name).second) names.push_back(std::move(*name));
    }
  } catch (...) {
    reportStoreFailure(kBoxName, "collections");
    names.clear();
  }
  co_return names;
}

base::Future<void> HiveTovikRecordStore::clear(const std::string& collection) {
  const std::string prefix = prefixOf(collection);
  const std::string name = collection;
  try {
    std::shared_ptr<SqliteBox> box = co_await opener_.box();
    // Dropped before the box is changed; the next list loads whatever the box then holds. The
    // schema version has a key outside this prefix and is kept.
    cacheFor(*box).erase(name);
    std::vector<std::string> keys;
    for (auto& entry : box->entriesWithPrefix(prefix)) keys.push_back(std::move(entry.first));
    box->removeAll(keys);
  } catch (...) {
    forget();
    reportStoreFailure(kBoxName, "clear");
  }
}

base::Future<std::int64_t> HiveTovikRecordStore::schemaVersion(const std::string& collection) {
  const std::string key = kVersionPrefix + collection;
  try {
    std::shared_ptr<SqliteBox> box = co_await opener_.box();
    const std::optional<std::string> stored = box->get(key);
    // A version that is absent or not a whole number reads as 0, as does one that the box fails to
    // give.
    co_return stored ? wholeNumber(*stored).value_or(0) : 0;
  } catch (...) {
    reportStoreFailure(kBoxName, "schemaVersion");
  }
  co_return 0;
}

base::Future<void> HiveTovikRecordStore::setSchemaVersion(const std::string& collection,
                                                          std::int64_t version) {
  const std::string key = kVersionPrefix + collection;
  try {
    std::shared_ptr<SqliteBox> box = co_await opener_.box();
    box->put(key, std::to_string(version));
  } catch (...) {
    reportStoreFailure(kBoxName, "setSchemaVersion");
  }
}

base::Future<void> HiveTovikRecordStore::reset() {
  // The cache describes the box that is about to be reset, so it goes first.
  forget();
  return opener_.reset();
}

}  // namespace tovik::app
