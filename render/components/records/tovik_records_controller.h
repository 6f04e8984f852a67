#pragma once

// The local database of a rendered application: named collections of records in the host's
// record store, shaped by the project's record schema, migrated to its versions, seeded from
// fixtures, with soft deletion, and published to listeners and to the ambient name `records`.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/async/future.h"
#include "language/records/tovik_record_schema.h"
#include "language/values/tovik_value.h"
#include "render/components/records/tovik_live_records.h"
#include "render/components/records/tovik_record_write_batch.h"

namespace tovik::render {

class TovikDataLoaderInterface;
class TovikRecordStoreInterface;

// A collection's records as published: shared by every reader and never changed in place.
using TovikRecordList = std::shared_ptr<const std::vector<language::TovikMapPtr>>;
using TovikRecordListener = std::shared_ptr<const std::function<void()>>;
using TovikRecordPredicate = std::function<bool(const language::TovikMapPtr&)>;

class TovikRecordsController : public std::enable_shared_from_this<TovikRecordsController> {
 public:
  static constexpr const char* kAmbientName = "records";
  static constexpr const char* kSchemaPath = "data/records/schema.tovik";
  // The most store writes of one collection asked for at once.
  static constexpr std::size_t kWritesInFlight = 256;
  using Clock = std::function<std::int64_t()>;

  // Registers `records` in the default ambient scope. Without a clock, the system's.
  static std::shared_ptr<TovikRecordsController> create(std::shared_ptr<TovikRecordStoreInterface> store,
                                                        Clock clock = nullptr);
  // The controller made last under the render host in scope, which the preview engine's records
  // commands reach.
  static std::shared_ptr<TovikRecordsController> latest();
  static std::string fixturePath(const std::string& collection);
  static std::int64_t systemNowMs();

  base::Future<void> attachProject(std::shared_ptr<TovikDataLoaderInterface> loader);
  base::Future<TovikRecordList> load(const std::string& collection);
  // None when not loaded or published since the last invalidate.
  TovikRecordList cached(const std::string& collection) const;
  // The same without its soft-deleted records, kept from each change rather than filtered anew.
  TovikRecordList cachedLive(const std::string& collection) const;
  base::Future<void> warm(const std::string& collection);
  // The edits of the collection's shown records (its live ones, or all with `withDeleted`), for a
  // reader that follows them rather than reading the whole list anew; none when not loaded.
  const TovikRecordEditLog* edits(const std::string& collection, bool withDeleted) const;
  // The same records as values, for a reader that keeps its own list: no frozen copy is made for
  // it, whose release a later write would pay for. None when not loaded.
  std::optional<std::vector<language::TovikValue>> shownValues(const std::string& collection,
                                                               bool withDeleted) const;
  // How many records were copied into frozen lists so far, so a test can tell what a write costs.
  std::size_t recordsCopied() const { return recordsCopied_; }
  void invalidate();

  base::Future<language::TovikMapPtr> add(const std::string& collection, const language::TovikMapPtr& fields);
  base::Future<void> update(const std::string& collection, const std::string& id, const language::TovikMapPtr& fields);
  base::Future<void> remove(const std::string& collection, const std::string& id);
  base::Future<void> purge(const std::string& collection, const std::string& id);
  base::Future<std::int64_t> removeWhere(const std::string& collection, TovikRecordPredicate predicate);
  base::Future<std::int64_t> purgeWhere(const std::string& collection, TovikRecordPredicate predicate);
  base::Future<void> clear(const std::string& collection);
  base::Future<std::int64_t> clearAll();

  void addListener(const std::string& collection, const TovikRecordListener& listener);
  void removeListener(const std::string& collection, const TovikRecordListener& listener);

  const language::TovikRecordSchema& schema() const { return schema_; }
  const std::shared_ptr<TovikRecordStoreInterface>& store() const { return store_; }
  std::int64_t now() const { return clock_(); }
  // "r_<ms>_<counter>".
  std::string mintId(std::int64_t nowMs);
  // Unregisters `records` from the default scope.
  void dispose();
  // Where migration troubles go (a skipped record, a failed step); nowhere unless set.
  std::function<void(const std::string& line)> debugLog;

  struct PassKey {};
  TovikRecordsController(PassKey, std::shared_ptr<TovikRecordStoreInterface> store, Clock clock);

 private:
  base::Future<TovikRecordList> readAndMigrate(std::string collection);
  // Ready at once when the collection is shown, so a write costs no frozen copy of it.
  base::Future<void> whenLoaded(std::string collection);
  base::Future<std::vector<language::TovikMapPtr>> importFixture(std::string collection);
  base::Future<std::vector<language::TovikMapPtr>> migrate(std::string collection,
                                                          std::vector<language::TovikMapPtr> records);
  base::Future<void> removeAt(std::string collection, std::string id, std::int64_t deletedAt);
  base::Future<std::int64_t> deleteWhere(std::string collection, TovikRecordPredicate predicate, bool hard);
  // Queues the writes behind those asked for before them; the runner makes them after this turn.
  TovikQueuedRecordWrites queueWrites(const std::string& collection,
                                      std::vector<TovikRecordStoreWrite> writes);
  // Queues the writes and waits for them; the first of them the store refused fails it.
  base::Future<void> writeAndWait(std::string collection, std::vector<TovikRecordStoreWrite> writes);
  // Makes the collection's queued batches in order; a failed write re-reads the collection so
  // nothing unwritten stays shown.
  base::Future<void> runWrites(std::string collection);
  base::Future<void> perform(std::string collection, TovikRecordStoreWrite write);
  static std::vector<TovikRecordStoreWrite> putsOf(const std::vector<language::TovikMapPtr>& records);
  // What the controller shows of one collection: its records in order, where each text id sits,
  // and the frozen list handed to readers, made again only when read after a change, so a write
  // costs no copy of the collection.
  struct Shown {
    std::vector<language::TovikMapPtr> records;
    std::unordered_map<std::string, std::size_t> positionOfId;
    mutable TovikRecordList frozen;
    TovikLiveRecords live;
    TovikRecordEditLog allEdits;
    TovikRecordEditLog liveEdits;
    // Each change takes the next version of the controller's count.
    void reindex(std::uint64_t version);
    // Replaces the record of the same text id, or appends it.
    void upsert(const language::TovikMapPtr& record, std::uint64_t version);
    void replaceAt(std::size_t position, const language::TovikMapPtr& record, std::uint64_t version);
    TovikRecordList list() const;
  };
  // The entry's frozen list of all or of its live records, counting the records a new one copies.
  TovikRecordList frozenList(const Shown& entry, bool withDeleted) const;
  void publish(const std::string& collection, std::vector<language::TovikMapPtr> records);
  // The same, without telling listeners.
  void publishQuietly(const std::string& collection, std::vector<language::TovikMapPtr> records);
  // Tells listeners that the shown records of the collection changed in place.
  void changed(const std::string& collection);
  // The shown records of the collection, an empty one made where none is shown.
  Shown& shown(const std::string& collection);
  void notify(const std::string& collection);
  language::TovikValue ambientApi();

  std::shared_ptr<TovikRecordStoreInterface> store_;
  Clock clock_;
  std::map<std::string, base::Future<TovikRecordList>> loads_;
  std::map<std::string, Shown> cache_;
  std::map<std::string, std::vector<TovikRecordListener>> listeners_;
  // Per collection, the batches not yet written, oldest first, while its runner runs.
  std::map<std::string, std::deque<std::shared_ptr<TovikRecordWriteBatch>>> pendingWrites_;
  language::TovikRecordSchema schema_;
  std::shared_ptr<TovikDataLoaderInterface> loader_;
  std::int64_t mintCounter_ = 0;
  // Bumped by invalidate, so a load started before it does not fill the cache afterwards.
  std::uint64_t generation_ = 0;
  // Versions of the shown lists' edits, never reused, so a reader's version of an earlier list
  // cannot pass for one of the list now shown.
  std::uint64_t editVersion_ = 0;
  mutable std::size_t recordsCopied_ = 0;
};

}  // namespace tovik::render
