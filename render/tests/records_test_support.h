/*
 * Implements the store interface on plain maps and answers with ready futures unless a flag says
 * otherwise. The records and versions are public, so a test can seed or inspect them without going
 * through the calls. put and list both copy the maps, so setting a key on a map the caller holds
 * does not reach the stored one. The fail flags turn calls into failed futures, while the hold
 * flags keep answers back in promises until releaseWrite or releaseLists is called.
 */
#pragma once

// An in-memory record store that keeps records in insertion order, can fail its writes and
// counts its calls, for the records controller and element tests.

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "language/values/tovik_value.h"
#include "render/runtime/hosts/tovik_record_store_interface.h"

namespace tovik::render::testing {

class FakeRecordStore : public TovikRecordStoreInterface {
 public:
  base::Future<void> put(const std::string& collection, const language::TovikMapPtr& record) override {
    // Counted before any check, so puts that fail are included.
    ++puts;
    if (failWrites) return base::makeFailedFuture<void>(std::make_exception_ptr(std::runtime_error("disk full")));
    const language::TovikValue id = record->get(language::TovikValue("id"));
    // Lets one chosen record fail while others are still written.
    if (id.isText() && refusedIds.count(id.asText())) {
      return base::makeFailedFuture<void>(std::make_exception_ptr(std::runtime_error("refused")));
    }
    // The flag is lowered for the nested call, which then takes the ordinary path and stores the
    // record, and raised again for the next put. The caller gets the future of a new promise at
    // the back of heldWrites.
    if (holdWrites) {
      holdWrites = false;
      base::Future<void> applied = put(collection, record);
      holdWrites = true;
      heldWrites.emplace_back();
      return heldWrites.back().future();
    }
    if (!id.isText() || id.asText().empty()) {
      return base::makeFailedFuture<void>(
          std::make_exception_ptr(std::invalid_argument("A record needs a non-empty string id")));
    }
    auto& list = records[collection];
    for (auto& stored : list) {
      if (stored->get(language::TovikValue("id")) == id) {
        // Replacing in place keeps the record's position in the collection; only a new id goes to
        // the end.
        stored = std::make_shared<language::TovikMap>(*record);
        return base::makeReadyFuture();
      }
    }
    list.push_back(std::make_shared<language::TovikMap>(*record));
    return base::makeReadyFuture();
  }
  base::Future<void> deleteRecord(const std::string& collection, const std::string& id) override {
    auto& list = records[collection];
    std::erase_if(list, [&](const auto& r) { return r->get(language::TovikValue("id")) == language::TovikValue(id); });
    return base::makeReadyFuture();
  }
  base::Future<std::vector<language::TovikMapPtr>> list(const std::string& collection) override {
    ++lists;
    if (failReads) {
      return base::makeFailedFuture<std::vector<language::TovikMapPtr>>(
          std::make_exception_ptr(std::runtime_error("unreadable")));
    }
    std::vector<language::TovikMapPtr> copies;
    for (const auto& r : records[collection]) copies.push_back(std::make_shared<language::TovikMap>(*r));
    // The copies were taken above, so a held listing answers with the records as they were at the
    // call, not at the release.
    if (holdLists) {
      held.emplace_back();
      held.back().setValue(copies);
      pending.emplace_back();
      auto future = pending.back().future();
      return future;
    }
    return base::makeReadyFuture(copies);
  }
  // Completes the oldest held write (already applied to the records).
  void releaseWrite() {
    // Needs at least one held write. The promise is taken out of the vector before it completes,
    // so whatever the completion sets off finds heldWrites already up to date.
    base::Promise<void> oldest = std::move(heldWrites.front());
    heldWrites.erase(heldWrites.begin());
    oldest.setValue();
  }
  // Completes the held listings in order.
  void releaseLists() {
    holdLists = false;
    for (std::size_t i = 0; i < pending.size(); ++i) {
      // Answered entries stay in both vectors, so this check keeps a second release from
      // completing them again.
      if (!pending[i].isCompleted()) pending[i].setValue(held[i].future().get());
    }
  }
  base::Future<std::vector<std::string>> collections() override {
    std::vector<std::string> names;
    for (const auto& [name, list] : records) {
      // Looking up an unknown collection in put, deleteRecord or list creates an empty entry, and
      // deletions can empty one; neither counts as a collection.
      if (!list.empty()) names.push_back(name);
    }
    return base::makeReadyFuture(names);
  }
  base::Future<void> clear(const std::string& collection) override {
    // Only the records go; the schema version in versions stays.
    records.erase(collection);
    return base::makeReadyFuture();
  }
  base::Future<std::int64_t> schemaVersion(const std::string& collection) override {
    auto found = versions.find(collection);
    // A collection whose version was never set reports 0.
    return base::makeReadyFuture<std::int64_t>(found == versions.end() ? 0 : found->second);
  }
  base::Future<void> setSchemaVersion(const std::string& collection, std::int64_t version) override {
    versions[collection] = version;
    return base::makeReadyFuture();
  }

  std::map<std::string, std::vector<language::TovikMapPtr>> records;
  std::map<std::string, std::int64_t> versions;
  bool failWrites = false;
  bool failReads = false;
  bool holdLists = false;
  // Puts are applied at once but answered only by releaseWrite.
  bool holdWrites = false;
  std::vector<base::Promise<void>> heldWrites;
  std::set<std::string> refusedIds;
  int puts = 0;
  int lists = 0;
  // held[i] carries the snapshot for pending[i]. Both grow together in list, and releaseLists
  // relies on the matching indexes.
  std::vector<base::Promise<std::vector<language::TovikMapPtr>>> held;
  std::vector<base::Promise<std::vector<language::TovikMapPtr>>> pending;
};

}  // namespace tovik::render::testing
