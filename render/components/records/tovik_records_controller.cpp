/*
 * Serves named collections of records from memory and writes changes through to a store. The first
 * load reads the store, imports a fixture if nothing is there, migrates, and caches the result. A
 * change then waits for that load, alters the cached list, tells the listeners, and only
 * afterwards queues its store writes, which one runner per collection makes batch by batch. When a
 * write fails, the runner drops the cached list and reads the store again. Scripts reach the same
 * operations through a map of functions registered in the ambient scope.
 */
#include "render/components/records/tovik_records_controller.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <set>

#include "base/async/exception_text.h"
#include "language/expression/tovik_async_value.h"
#include "language/expression/tovik_expression_context.h"
#include "language/expression/tovik_invocable.h"
#include "language/functions/tovik_invoke_callback.h"
#include "language/values/tovik_json.h"
#include "render/components/records/tovik_record_fixtures.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/host/tovik_render_host.h"
#include "render/runtime/hosts/tovik_data_loader_interface.h"
#include "render/runtime/hosts/tovik_record_store_interface.h"

namespace tovik::render {
namespace {

using language::TovikMap;
using language::TovikMapPtr;
using language::TovikValue;
using Records = std::vector<TovikMapPtr>;

std::weak_ptr<TovikRecordsController>& latestSlot() { return tovikRenderHost().caches.latestRecordsController; }

TovikRecordList frozen(Records records) { return std::make_shared<const Records>(std::move(records)); }

const TovikValue kId("id");
const TovikValue kCreatedAt("createdAt");
const TovikValue kUpdatedAt("updatedAt");
const TovikValue kDeletedAt("deletedAt");

// A record whose id is missing or not a text yields none; such a record is left out of the id
// index and cannot be found by update.
std::optional<std::string> textId(const TovikMapPtr& record) {
  const TovikValue id = record->get(kId);
  if (id.isText()) return id.asText();
  return std::nullopt;
}

// Takes the pointer and the name by value, because a coroutine's reference parameters could dangle
// once it is suspended.
base::Future<void> waitForLoad(std::shared_ptr<TovikRecordsController> controller, std::string collection) {
  base::Future<TovikRecordList> loaded = controller->load(collection);
  (void)co_await loaded;
}

bool isBlank(const std::string& text) { return text.find_first_not_of(" \t\n\r\f\v") == std::string::npos; }

void reportArgument(const std::string& place, const std::string& message) {
  language::TovikExpressionContext::reportArgumentDegraded("records." + place, message);
}

// Whether argument n (from 1) is a non-empty name; reports a value that is neither that nor null.
bool checkName(const std::string& place, const std::vector<TovikValue>& positional, std::size_t n) {
  if (positional.size() < n || positional[n - 1].isNone()) return false;
  const TovikValue& value = positional[n - 1];
  if (value.isText() && !value.asText().empty()) return true;
  const std::string got = value.isText() ? "an empty string" : language::tovikTypeName(value);
  reportArgument(place, "argument " + std::to_string(n) + " must be a non-empty name, got " + got +
                            " \u2014 nothing happened");
  return false;
}

// A missing or null argument passes, since fieldsFrom then turns to the named arguments; only a
// value of another type stops the write.
bool checkFields(const std::string& place, const std::vector<TovikValue>& positional, std::size_t n) {
  if (positional.size() < n || positional[n - 1].isNone() || positional[n - 1].isMap()) return true;
  reportArgument(place, "argument " + std::to_string(n) + " must be the fields map, got " +
                            language::tovikTypeName(positional[n - 1]) + " \u2014 nothing was written");
  return false;
}

// A positional map wins outright: named arguments are used only without one, and the two are not
// merged. The result is a new map with text keys, so changing it leaves the script's own map
// alone.
TovikMapPtr fieldsFrom(const std::vector<TovikValue>& positional, std::size_t n, const TovikMapPtr& named) {
  auto fields = std::make_shared<TovikMap>();
  const TovikMapPtr source = positional.size() >= n && positional[n - 1].isMap() ? positional[n - 1].asMap() : named;
  if (!source) return fields;
  for (const auto& [key, value] : source->entries()) {
    fields->set(key.isText() ? key : TovikValue(language::tovikTextForm(key)), value);
  }
  return fields;
}

// A missing or null predicate gives none without a report, and the caller then deletes nothing. A
// value that is not a callback gives none too, but is reported.
std::optional<TovikRecordPredicate> checkPredicate(const std::string& place, const std::vector<TovikValue>& positional) {
  if (positional.size() < 2 || positional[1].isNone()) return std::nullopt;
  auto callback = positional[1].objectAs<language::TovikCallbackVariable>();
  if (!callback) {
    reportArgument(place, "argument 2 must be a predicate `(r){\u2026}`, got " + language::tovikTypeName(positional[1]) +
                              " \u2014 nothing was deleted");
    return std::nullopt;
  }
  return TovikRecordPredicate([callback](const TovikMapPtr& record) {
    // Only a result identical to true selects a record, so a predicate that returns some other
    // value by mistake deletes nothing.
    return language::tovikInvokeCallback(*callback, {TovikValue(record)}).identical(TovikValue(true));
  });
}

// Bridges a typed future to the value a script can await: an error is passed on, a void result
// becomes none, and other results are wrapped in a TovikValue.
template <class T>
TovikValue asyncValue(base::Future<T> future) {
  auto promise = std::make_shared<base::Promise<TovikValue>>();
  base::Future<TovikValue> result = promise->future();
  auto state = base::detail::FutureAccess::state(future);
  // The callback owns the promise and the state, so the outcome can still be delivered after this
  // function's own future has gone.
  state->whenDone([promise, state] {
    if (state->hasError()) {
      promise->setError(state->error());
    } else if constexpr (std::is_void_v<T>) {
      promise->setValue(TovikValue());
    } else {
      promise->setValue(TovikValue(state->take(false)));
    }
  });
  return TovikValue(std::make_shared<language::TovikAsyncValue>(std::move(result)));
}

// A predicate that throws counts as no match, so an error in a script leaves that record in place
// and the pass goes on to the next.
bool matches(const TovikRecordPredicate& predicate, const TovikMapPtr& record) {
  try {
    return predicate(record);
  } catch (...) {
    return false;
  }
}

}  // namespace

// An empty clock falls back to the system time; a caller that needs fixed times passes its own.
TovikRecordsController::TovikRecordsController(PassKey, std::shared_ptr<TovikRecordStoreInterface> store, Clock clock)
    : store_(std::move(store)), clock_(clock ? std::move(clock) : Clock(&TovikRecordsController::systemNowMs)) {}

// Registration happens here and not in the constructor because ambientApi calls weak_from_this,
// which yields a usable pointer only once a shared_ptr owns the object.
std::shared_ptr<TovikRecordsController> TovikRecordsController::create(std::shared_ptr<TovikRecordStoreInterface> store,
                                                                       Clock clock) {
  auto controller = std::make_shared<TovikRecordsController>(PassKey{}, std::move(store), std::move(clock));
  TovikAmbient::scope().registerApi(kAmbientName, controller->ambientApi());
  latestSlot() = controller;
  return controller;
}

// The slot holds a weak pointer to the controller created last. When that one is gone the answer
// is null, even if an older controller is still alive.
std::shared_ptr<TovikRecordsController> TovikRecordsController::latest() { return latestSlot().lock(); }

std::string TovikRecordsController::fixturePath(const std::string& collection) {
  return "data/records/" + collection + ".fixture.json";
}

std::int64_t TovikRecordsController::systemNowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The counter separates ids minted in the same millisecond, as in r_1000_4 and r_1000_5.
std::string TovikRecordsController::mintId(std::int64_t nowMs) {
  return "r_" + std::to_string(nowMs) + "_" + std::to_string(mintCounter_++);
}

// The scope is looked up again here, not remembered from create. The latest slot is cleared only
// while it still names this controller, so disposing of an older one leaves a newer one in place.
void TovikRecordsController::dispose() {
  TovikAmbient::scope().unregisterApi(kAmbientName);
  if (latestSlot().lock().get() == this) latestSlot().reset();
}

base::Future<void> TovikRecordsController::attachProject(std::shared_ptr<TovikDataLoaderInterface> loader) {
  // Holds the controller alive while the coroutine is suspended; the coroutine methods below that
  // take self do so for the same reason.
  auto self = shared_from_this();
  // Set before the first wait, so a load that begins while the schema is still being read can
  // already find its fixture.
  loader_ = loader;
  if (!loader) co_return;
  try {
    base::Future<std::optional<std::string>> read = loader->loadString(kSchemaPath);
    const std::optional<std::string> text = co_await read;
    if (!text || isBlank(*text)) co_return;
    schema_ = language::TovikRecordSchema::parse(*text);
    // Records cached so far were read under the previous schema, so they are dropped and the next
    // load applies the new one. A missing, blank or unparsable schema text does not get here and
    // leaves both schema and cache as they were.
    invalidate();
  } catch (...) {
  }
}

// Answers from the cache, else joins a read already started, else starts one. Sharing the future
// lets simultaneous callers cause a single import and a single migration.
base::Future<TovikRecordList> TovikRecordsController::load(const std::string& collection) {
  if (auto shownNow = cache_.find(collection); shownNow != cache_.end())
    return base::makeReadyFuture(frozenList(shownNow->second, true));
  auto found = loads_.find(collection);
  if (found != loads_.end()) return found->second;
  base::Future<TovikRecordList> started = readAndMigrate(collection);
  loads_[collection] = started;
  return started;
}

// A cached collection is answered without going through load, which would copy the records into a
// frozen list that add, update and the deletions have no use for.
base::Future<void> TovikRecordsController::whenLoaded(std::string collection) {
  if (cache_.count(collection)) return base::makeReadyFuture();
  return waitForLoad(shared_from_this(), std::move(collection));
}

// The order matters: the import needs to know that the store is empty, the migration works on what
// was read or imported, and the schema is applied last, to records already at the current version.
base::Future<TovikRecordList> TovikRecordsController::readAndMigrate(std::string collection) {
  auto self = shared_from_this();
  // Remembered before the first wait, to tell afterwards whether invalidate ran meanwhile.
  const std::uint64_t generation = generation_;
  base::Future<Records> listed = store_->list(collection);
  Records records = co_await listed;
  // The store being empty is the only sign looked at, so a collection with no stored records is
  // seeded from its fixture whenever it is read.
  if (records.empty()) {
    base::Future<Records> imported = importFixture(collection);
    records = co_await imported;
  }
  base::Future<Records> migrated = migrate(collection, std::move(records));
  records = co_await migrated;
  // Runs at each read, also when no migration was due. The outcome goes to the cache and is not
  // written back to the store here. A null from apply keeps the record as it is.
  if (const language::TovikCollectionSchema* declared = schema_[collection]) {
    for (TovikMapPtr& record : records) {
      if (TovikMapPtr applied = declared->apply(record)) record = applied;
    }
  }
  // A publish while the read ran is newer than what was read.
  if (generation != generation_) co_return frozen(std::move(records));
  // An entry that appeared during the read, for instance through clear, stays and is what the
  // callers receive. After an invalidate, the code above gives them the list without caching it.
  // The publish is quiet, so loading does not call the listeners.
  if (!cache_.count(collection)) publishQuietly(collection, std::move(records));
  co_return frozenList(cache_[collection], true);
}

base::Future<Records> TovikRecordsController::importFixture(std::string collection) {
  auto self = shared_from_this();
  Records imported;
  if (!loader_) co_return imported;
  try {
    base::Future<std::optional<std::string>> read = loader_->loadString(fixturePath(collection));
    const std::optional<std::string> text = co_await read;
    if (!text || isBlank(*text)) co_return Records{};
    language::TovikJsonResult decoded = language::tovikJsonDecode(*text);
    if (!decoded.ok || !decoded.value.isList()) co_return Records{};
    const language::TovikCollectionSchema* declared = schema_[collection];
    for (const TovikValue& element : decoded.value.asList()->items) {
      // Elements that are not maps are skipped, and the rest of the fixture is still imported.
      if (!element.isMap()) continue;
      const std::int64_t now = clock_();
      TovikMapPtr record = materializeFixtureRecord(element.asMap(), now);
      const TovikValue id = record->get(kId);
      // A fixture may fix its own ids; a missing, empty or non-text id is replaced by a minted
      // one, so that the record can be found and updated later.
      record->set(kId, id.isText() && !id.asText().empty() ? id : TovikValue(mintId(now)));
      if (record->get(kCreatedAt).isNone()) record->set(kCreatedAt, TovikValue(now));
      record->set(kUpdatedAt, TovikValue(now));
      // Looks redundant, but gives the record a deletedAt key even when the fixture has none, as
      // add does for new records.
      record->set(kDeletedAt, record->get(kDeletedAt));
      if (declared) {
        if (TovikMapPtr applied = declared->apply(record)) record = applied;
      }
      imported.push_back(record);
      base::Future<void> put = store_->put(collection, record);
      co_await put;
    }
    if (declared) {
      // Marks the imported records as current, so the migrate step that follows finds nothing to
      // do and does not run old migrations over fresh data.
      base::Future<void> version = store_->setSchemaVersion(collection, declared->version);
      co_await version;
    }
  } catch (...) {
    co_return Records{};
  }
  co_return imported;
}

base::Future<Records> TovikRecordsController::migrate(std::string collection, Records records) {
  auto self = shared_from_this();
  const language::TovikCollectionSchema* declared = schema_[collection];
  if (!declared) co_return records;
  // A copy, because attachProject may replace schema_ while this coroutine waits for the store,
  // and a pointer into the old schema would then dangle.
  const language::TovikCollectionSchema schema = *declared;
  try {
    base::Future<std::int64_t> stored = store_->schemaVersion(collection);
    const std::int64_t from = co_await stored;
    if (from >= schema.version) co_return records;
    // With no records there is nothing to convert, but the version is still stored, so records
    // added later in the current form are not migrated at a later load.
    if (records.empty()) {
      base::Future<void> version = store_->setSchemaVersion(collection, schema.version);
      co_await version;
      co_return records;
    }
    // A second vector, so that the one that was read remains for the catch below to return.
    Records migrated = records;
    // One record that cannot be brought up stays as it was; the others still migrate, so the
    // migration does not run again at every load.
    std::optional<std::string> skipped;
    for (const language::TovikMigration& migration : schema.migrations) {
      // With a stored version of 1 and a schema at 3, the steps to 2 and to 3 run, while those to
      // 1 and to 4 are passed over. They run in the order in which the schema lists them.
      if (migration.to <= from || migration.to > schema.version) continue;
      for (TovikMapPtr& record : migrated) {
        record = migration.apply(record, [&skipped](std::exception_ptr reason) {
          // Only the first reason is kept, so the log gets one line however many records are
          // skipped.
          if (!skipped) skipped = base::exceptionText(reason);
        });
      }
    }
    for (TovikMapPtr& record : migrated) {
      if (TovikMapPtr applied = schema.apply(record)) record = applied;
    }
    for (const TovikMapPtr& record : migrated) {
      base::Future<void> put = store_->put(collection, record);
      co_await put;
    }
    // Stored after the last put. If a put fails, the old version stays in the store and a later
    // read migrates again; storing it first would leave unconverted records marked as current.
    base::Future<void> version = store_->setSchemaVersion(collection, schema.version);
    co_await version;
    if (skipped && debugLog) debugLog("skipped a record: " + *skipped);
    co_return migrated;
  } catch (...) {
    if (debugLog) debugLog(base::exceptionText(std::current_exception()));
    // The collection still loads when the migration fails, with the records as they were read.
    co_return records;
  }
}

// Does not start a load: null means the collection is not in memory, which differs from a loaded
// collection that is empty.
TovikRecordList TovikRecordsController::cached(const std::string& collection) const {
  auto found = cache_.find(collection);
  return found == cache_.end() ? nullptr : frozenList(found->second, true);
}

// Waits for a load without passing on its error, for callers that want the cache filled and do not
// use the result.
base::Future<void> TovikRecordsController::warm(const std::string& collection) {
  auto self = shared_from_this();
  try {
    base::Future<TovikRecordList> loaded = load(collection);
    (void)co_await loaded;
  } catch (...) {
  }
}

// The pointer leads into the cache entry, so it must not be kept across anything that drops
// entries: invalidate, or the runner after a failed write.
const TovikRecordEditLog* TovikRecordsController::edits(const std::string& collection, bool withDeleted) const {
  auto found = cache_.find(collection);
  if (found == cache_.end()) return nullptr;
  return withDeleted ? &found->second.allEdits : &found->second.liveEdits;
}

TovikRecordList TovikRecordsController::cachedLive(const std::string& collection) const {
  auto found = cache_.find(collection);
  return found == cache_.end() ? nullptr : frozenList(found->second, false);
}

// Counts copied records only when this call has to build the list; handing out one already frozen
// adds nothing.
TovikRecordList TovikRecordsController::frozenList(const Shown& entry, bool withDeleted) const {
  const bool made = withDeleted ? entry.frozen != nullptr : entry.live.isFrozen();
  TovikRecordList list = withDeleted ? entry.list() : entry.live.list(entry.records);
  if (!made) recordsCopied_ += list->size();
  return list;
}

// Wraps the records directly, without freezing a list first, so a caller that builds its own list
// pays for one copy and not two.
std::optional<std::vector<TovikValue>> TovikRecordsController::shownValues(const std::string& collection,
                                                                           bool withDeleted) const {
  auto found = cache_.find(collection);
  if (found == cache_.end()) return std::nullopt;
  const Shown& entry = found->second;
  std::vector<TovikValue> values;
  if (withDeleted) {
    values.reserve(entry.records.size());
    for (const TovikMapPtr& record : entry.records) values.emplace_back(record);
  } else {
    values.reserve(entry.live.positions().size());
    for (std::size_t at : entry.live.positions()) values.emplace_back(entry.records[at]);
  }
  return values;
}

void TovikRecordsController::invalidate() {
  // A read begun at generation 4 that ends at 5 still answers its waiting callers but is kept out
  // of the cache. Without the count it would put back records read under the old schema.
  ++generation_;
  loads_.clear();
  cache_.clear();
}

// Rebuilds what is derived from the records after they were replaced as a whole. Both logs
// restart, so a reader at an older version has to take the full list.
void TovikRecordsController::Shown::reindex(std::uint64_t version) {
  allEdits.restart(version);
  liveEdits.restart(version);
  positionOfId.clear();
  for (std::size_t at = 0; at < records.size(); ++at) {
    // emplace keeps the first position when an id occurs twice, so a later update or upsert
    // reaches the earlier record.
    if (std::optional<std::string> id = textId(records[at])) positionOfId.emplace(std::move(*id), at);
  }
  live.rebuild(records);
}

// Replaces the record with the same id where it stands, or appends. A record without a text id is
// always appended.
void TovikRecordsController::Shown::upsert(const TovikMapPtr& record, std::uint64_t version) {
  std::optional<std::string> id = textId(record);
  if (id) {
    if (auto same = positionOfId.find(*id); same != positionOfId.end()) {
      replaceAt(same->second, record, version);
      return;
    }
    // The size before push_back is the position the new record is about to take, so this has to
    // come before the append.
    positionOfId.emplace(std::move(*id), records.size());
  }
  frozen.reset();
  records.push_back(record);
  allEdits.record({TovikRecordEdit::Kind::insert, records.size() - 1, record}, version);
  if (auto edit = live.placed(records.size() - 1, record)) liveEdits.record(std::move(*edit), version);
}

// The id index is not touched, so the new record must carry the id of the one it replaces.
// Soft-deleting a record is a replace in allEdits but an erase in liveEdits; a change to a record
// that stays deleted enters allEdits alone.
void TovikRecordsController::Shown::replaceAt(std::size_t position, const TovikMapPtr& record, std::uint64_t version) {
  frozen.reset();
  records[position] = record;
  allEdits.record({TovikRecordEdit::Kind::replace, position, record}, version);
  if (auto edit = live.placed(position, record)) liveEdits.record(std::move(*edit), version);
}

TovikRecordList TovikRecordsController::Shown::list() const {
  // Copies the pointers, not the maps, so lists already handed out share their records with the
  // cache. A published record must therefore not be changed in place: update and deleteWhere copy
  // the map and put the copy in its position.
  if (!frozen) frozen = std::make_shared<const Records>(records);
  return frozen;
}

TovikRecordsController::Shown& TovikRecordsController::shown(const std::string& collection) {
  return cache_[collection];
}

void TovikRecordsController::publishQuietly(const std::string& collection, Records records) {
  Shown& entry = cache_[collection];
  entry.records = std::move(records);
  entry.frozen.reset();
  // One counter serves all collections and only rises, so an entry that was dropped and loaded
  // again starts above its former versions, and its log refuses readers still at one of those.
  entry.reindex(++editVersion_);
}

void TovikRecordsController::publish(const std::string& collection, Records records) {
  publishQuietly(collection, std::move(records));
  notify(collection);
}

void TovikRecordsController::changed(const std::string& collection) { notify(collection); }

void TovikRecordsController::notify(const std::string& collection) {
  auto found = listeners_.find(collection);
  if (found == listeners_.end()) return;
  // A copy, because a listener may add or remove listeners while it runs, which would invalidate
  // the iteration. One removed during the round is still called in it, and one that throws does
  // not stop the others.
  const std::vector<TovikRecordListener> round = found->second;
  for (const TovikRecordListener& listener : round) {
    try {
      (*listener)();
    } catch (...) {
    }
  }
}

void TovikRecordsController::addListener(const std::string& collection, const TovikRecordListener& listener) {
  listeners_[collection].push_back(listener);
}

void TovikRecordsController::removeListener(const std::string& collection, const TovikRecordListener& listener) {
  auto found = listeners_.find(collection);
  if (found == listeners_.end()) return;
  // Removes one occurrence, so a listener added twice is called twice and has to be removed twice.
  auto it = std::find(found->second.begin(), found->second.end(), listener);
  if (it != found->second.end()) found->second.erase(it);
}

std::vector<TovikRecordStoreWrite> TovikRecordsController::putsOf(const Records& records) {
  std::vector<TovikRecordStoreWrite> writes;
  writes.reserve(records.size());
  for (const TovikMapPtr& record : records) writes.push_back({TovikRecordStoreWrite::Kind::put, record, {}});
  return writes;
}

TovikQueuedRecordWrites TovikRecordsController::queueWrites(const std::string& collection,
                                                            std::vector<TovikRecordStoreWrite> writes) {
  auto [queue, fresh] = pendingWrites_.try_emplace(collection);
  std::deque<std::shared_ptr<TovikRecordWriteBatch>>& batches = queue->second;
  // A batch that has started has a fixed size and failure slots to match, so further writes need a
  // new one.
  if (batches.empty() || batches.back()->started)
    batches.push_back(std::make_shared<TovikRecordWriteBatch>());
  // The range is taken before the writes are appended: two writes joining a batch of three get
  // first 3 and count 2.
  TovikQueuedRecordWrites queued{batches.back(), batches.back()->writes.size(), writes.size()};
  for (TovikRecordStoreWrite& write : writes) queued.batch->writes.push_back(std::move(write));
  // An entry in pendingWrites_ means that a runner is at work on the collection. Starting one only
  // for a new entry keeps a collection's batches in order.
  if (fresh) (void)runWrites(collection);
  return queued;
}

// Throws only for a failure among its own writes, not for one that another caller put in the same
// batch. The queued handle keeps the batch alive after the runner has removed it from the queue.
base::Future<void> TovikRecordsController::writeAndWait(std::string collection,
                                                       std::vector<TovikRecordStoreWrite> writes) {
  const TovikQueuedRecordWrites queued = queueWrites(collection, std::move(writes));
  base::Future<void> finished = queued.finished();
  co_await finished;
  queued.rethrowFailure();
}

// Not a coroutine, so a store that throws straight away does so inside runWrites, which turns the
// exception into a failed future for that write alone.
base::Future<void> TovikRecordsController::perform(std::string collection, TovikRecordStoreWrite write) {
  switch (write.kind) {
    case TovikRecordStoreWrite::Kind::put:
      return store_->put(collection, write.record);
    case TovikRecordStoreWrite::Kind::erase:
      return store_->deleteRecord(collection, write.id);
    case TovikRecordStoreWrite::Kind::clear:
      break;
  }
  return store_->clear(collection);
}

base::Future<void> TovikRecordsController::runWrites(std::string collection) {
  auto self = shared_from_this();
  // The rest of this turn's writes join the batch first.
  base::Future<void> turn = base::makeReadyFuture();
  co_await turn;
  for (;;) {
    auto queue = pendingWrites_.find(collection);
    if (queue == pendingWrites_.end()) co_return;
    if (queue->second.empty()) {
      // No wait lies between seeing the queue empty and removing its entry, so a write queued
      // later finds no entry and starts a new runner instead of waiting for one that has ended.
      pendingWrites_.erase(queue);
      co_return;
    }
    const std::shared_ptr<TovikRecordWriteBatch> batch = queue->second.front();
    batch->started = true;
    batch->failures.resize(batch->writes.size());
    bool failed = false;
    // A window of writes is asked for at once, so the store makes them in one of its commits;
    // the window bounds what waits on the store at a time.
    for (std::size_t from = 0; from < batch->writes.size(); from += kWritesInFlight) {
      // If the window were 10, a batch of 25 would go out as writes 0 to 9, 10 to 19 and 20 to 24,
      // each group waited for before the next begins.
      const std::size_t to = std::min(batch->writes.size(), from + kWritesInFlight);
      std::vector<base::Future<void>> inFlight;
      inFlight.reserve(to - from);
      for (std::size_t at = from; at < to; ++at) {
        try {
          inFlight.push_back(perform(collection, batch->writes[at]));
        } catch (...) {
          inFlight.push_back(base::makeFailedFuture<void>(std::current_exception()));
        }
      }
      // The whole window is waited for even after a failure, so that each error is stored at the
      // index of its own write and reaches the right caller.
      for (std::size_t at = from; at < to; ++at) {
        try {
          base::Future<void> written = inFlight[at - from];
          co_await written;
        } catch (...) {
          batch->failures[at] = std::current_exception();
          failed = true;
        }
      }
    }
    // Looked up again, because the iterator from before the waits may no longer be valid once
    // other collections have queued writes.
    pendingWrites_[collection].pop_front();
    if (failed) {
      // Show what the store holds, not the writes it refused.
      cache_.erase(collection);
      // Without this, load would return the finished future of the earlier read instead of asking
      // the store again.
      loads_.erase(collection);
      try {
        base::Future<TovikRecordList> reread = load(collection);
        (void)co_await reread;
      } catch (...) {
      }
      notify(collection);
    }
    // Set last, so a caller woken by a failed write finds the reread already attempted and the
    // listeners told. The batch itself is completed without an error; the failures reach the
    // callers through rethrowFailure.
    batch->done.setValue();
  }
}

base::Future<TovikMapPtr> TovikRecordsController::add(const std::string& collectionName, const TovikMapPtr& fields) {
  auto self = shared_from_this();
  // The parameters are references and may be gone after the first wait, so what is needed later is
  // copied now.
  const std::string collection = collectionName;
  const std::int64_t now = clock_();
  // Works on a copy of the given fields, so the id and the times do not appear in the caller's
  // map.
  auto record = std::make_shared<TovikMap>(fields ? *fields : TovikMap());
  const TovikValue id = record->get(kId);
  record->set(kId, id.isText() && !id.asText().empty() ? id : TovikValue(mintId(now)));
  const TovikValue createdAt = record->get(kCreatedAt);
  record->set(kCreatedAt, createdAt.isNone() ? TovikValue(now) : createdAt);
  record->set(kUpdatedAt, TovikValue(now));
  record->set(kDeletedAt, record->get(kDeletedAt));
  if (TovikMapPtr applied = schema_.apply(collection, record)) record = applied;
  base::Future<void> loaded = whenLoaded(collection);
  co_await loaded;
  // The store keeps one record per id, and so does the published list.
  shown(collection).upsert(record, ++editVersion_);
  // Listeners see the record before the store has it, so the display does not wait for the write.
  // If the store refuses it, the runner replaces the list with the stored one, and the wait below
  // throws.
  changed(collection);
  base::Future<void> written = writeAndWait(collection, putsOf({record}));
  co_await written;
  co_return record;
}

base::Future<void> TovikRecordsController::update(const std::string& collectionName, const std::string& idText,
                                                  const TovikMapPtr& fields) {
  auto self = shared_from_this();
  const std::string collection = collectionName;
  const std::string id = idText;
  const TovikMapPtr given = fields;
  base::Future<void> loaded = whenLoaded(collection);
  co_await loaded;
  // From here to replaceAt nothing is waited for, so the reference and the iterator stay valid; a
  // co_await in between could let the entry be dropped.
  Shown& entry = shown(collection);
  auto found = entry.positionOfId.find(id);
  // An unknown id ends quietly: nothing is published, written or reported.
  if (found == entry.positionOfId.end()) co_return;
  auto record = std::make_shared<TovikMap>(*entry.records[found->second]);
  if (given) {
    for (const auto& [key, value] : given->entries()) record->set(key, value);
  }
  // Set after the given fields, so an id among them cannot rename the record and leave the index
  // pointing at the wrong one.
  record->set(kId, TovikValue(id));
  record->set(kUpdatedAt, TovikValue(clock_()));
  TovikMapPtr stored = schema_.apply(collection, record);
  if (!stored) stored = record;
  entry.replaceAt(found->second, stored, ++editVersion_);
  changed(collection);
  base::Future<void> written = writeAndWait(collection, putsOf({stored}));
  co_await written;
}

base::Future<void> TovikRecordsController::remove(const std::string& collection, const std::string& id) {
  // The clock is read at the call, so deletedAt tells when removal was asked for, even if the
  // collection still has to load.
  return removeAt(collection, id, clock_());
}

// A soft delete is an ordinary update that sets deletedAt, so the record stays in the collection
// and in the store. Removing a record that is already deleted moves its deletedAt to the new time.
base::Future<void> TovikRecordsController::removeAt(std::string collection, std::string id, std::int64_t deletedAt) {
  auto self = shared_from_this();
  auto fields = std::make_shared<TovikMap>();
  fields->set(kDeletedAt, TovikValue(deletedAt));
  base::Future<void> updated = update(collection, id, fields);
  co_await updated;
}

base::Future<void> TovikRecordsController::purge(const std::string& collectionName, const std::string& idText) {
  auto self = shared_from_this();
  const std::string collection = collectionName;
  const std::string id = idText;
  base::Future<void> loaded = whenLoaded(collection);
  co_await loaded;
  const Records current = shown(collection).records;
  Records kept;
  for (const TovikMapPtr& record : current) {
    if (!(record->get(kId) == TovikValue(id))) kept.push_back(record);
  }
  // Equal sizes mean that no record had this id, so listeners and store are left alone.
  if (kept.size() == current.size()) co_return;
  publish(collection, std::move(kept));
  base::Future<void> deleted = writeAndWait(collection, {{TovikRecordStoreWrite::Kind::erase, nullptr, id}});
  co_await deleted;
}

base::Future<std::int64_t> TovikRecordsController::removeWhere(const std::string& collection,
                                                               TovikRecordPredicate predicate) {
  return deleteWhere(collection, std::move(predicate), false);
}

base::Future<std::int64_t> TovikRecordsController::purgeWhere(const std::string& collection,
                                                              TovikRecordPredicate predicate) {
  return deleteWhere(collection, std::move(predicate), true);
}

base::Future<std::int64_t> TovikRecordsController::deleteWhere(std::string collection, TovikRecordPredicate predicate,
                                                               bool hard) {
  auto self = shared_from_this();
  base::Future<void> loaded = whenLoaded(collection);
  co_await loaded;
  const std::int64_t now = clock_();
  const Records current = shown(collection).records;
  Records matching;
  for (const TovikMapPtr& record : current) {
    // A soft delete passes over records already deleted, which keep their first deletedAt; a hard
    // one offers them to the predicate as well.
    if (!hard && !tovikRecordIsLive(record)) continue;
    if (matches(predicate, record)) matching.push_back(record);
  }
  if (matching.empty()) co_return 0;
  if (hard) {
    // Erasing goes by id: the set gives one erase per id, and a record that shares an id with a
    // match is dropped along with it.
    std::set<std::string> ids;
    for (const TovikMapPtr& record : matching) {
      if (auto id = textId(record)) ids.insert(*id);
    }
    Records kept;
    for (const TovikMapPtr& record : current) {
      const std::optional<std::string> id = textId(record);
      if (!(id && ids.count(*id))) kept.push_back(record);
    }
    publish(collection, std::move(kept));
    std::vector<TovikRecordStoreWrite> erases;
    for (const std::string& id : ids) erases.push_back({TovikRecordStoreWrite::Kind::erase, nullptr, id});
    base::Future<void> deleted = writeAndWait(collection, std::move(erases));
    co_await deleted;
    co_return static_cast<std::int64_t>(matching.size());
  }
  Records next;
  Records changed;
  for (const TovikMapPtr& record : current) {
    // The predicate is asked a second time here; the first pass only settled whether there is
    // anything to do. The returned count is that of this pass.
    if (tovikRecordIsLive(record) && matches(predicate, record)) {
      auto copy = std::make_shared<TovikMap>(*record);
      copy->set(kDeletedAt, TovikValue(now));
      copy->set(kUpdatedAt, TovikValue(now));
      next.push_back(copy);
      changed.push_back(copy);
    } else {
      next.push_back(record);
    }
  }
  // Replacing the list as a whole restarts the edit logs and calls the listeners once, however
  // many records were marked. Only the changed copies go to the store.
  publish(collection, std::move(next));
  base::Future<void> written = writeAndWait(collection, putsOf(changed));
  co_await written;
  co_return static_cast<std::int64_t>(changed.size());
}

base::Future<void> TovikRecordsController::clear(const std::string& collectionName) {
  auto self = shared_from_this();
  const std::string collection = collectionName;
  // Does not wait for a load. The empty list becomes the cache entry at once, so a read still
  // under way finds it there and does not bring the old records back.
  publish(collection, {});
  base::Future<void> cleared = writeAndWait(collection, {{TovikRecordStoreWrite::Kind::clear, nullptr, {}}});
  co_await cleared;
}

base::Future<std::int64_t> TovikRecordsController::clearAll() {
  auto self = shared_from_this();
  std::vector<std::string> names;
  // Names are gathered before anything is cleared, since clear changes cache_. Both sources are
  // needed: a collection may be cached with nothing stored yet, or stored and not loaded in this
  // run.
  for (const auto& [name, list] : cache_) names.push_back(name);
  base::Future<std::vector<std::string>> stored = store_->collections();
  for (const std::string& name : co_await stored) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  for (const std::string& name : names) {
    base::Future<void> cleared = clear(name);
    co_await cleared;
  }
  co_return static_cast<std::int64_t>(names.size());
}

TovikValue TovikRecordsController::ambientApi() {
  // The functions hold a weak pointer, because the scope keeps this map and a strong one would
  // keep the controller alive through it. Once the controller is gone, a call returns none.
  std::weak_ptr<TovikRecordsController> weak = weak_from_this();
  auto api = std::make_shared<TovikMap>();
  auto entry = [&](const char* name, language::TovikInvocable::Function fn) {
    api->set(TovikValue(name), TovikValue(std::make_shared<language::TovikInvocable>(std::move(fn))));
  };
  using Positional = std::vector<TovikValue>;
  entry("add", [weak](const Positional& args, const TovikMapPtr& named) -> TovikValue {
    auto self = weak.lock();
    if (!self || !checkName("add", args, 1) || !checkFields("add", args, 2)) return {};
    // The script gets an awaitable value, while a call turned down by the checks returns a plain
    // none and changes nothing.
    return asyncValue(self->add(args[0].asText(), fieldsFrom(args, 2, named)));
  });
  entry("update", [weak](const Positional& args, const TovikMapPtr& named) -> TovikValue {
    auto self = weak.lock();
    // Both names are checked before either result is used, so a call with two bad names gets both
    // reports.
    const bool first = checkName("update", args, 1);
    const bool second = checkName("update", args, 2);
    if (!self || !first || !second || !checkFields("update", args, 3)) return {};
    return asyncValue(self->update(args[0].asText(), args[1].asText(), fieldsFrom(args, 3, named)));
  });
  entry("remove", [weak](const Positional& args, const TovikMapPtr&) -> TovikValue {
    auto self = weak.lock();
    const bool first = checkName("remove", args, 1);
    const bool second = checkName("remove", args, 2);
    if (!self || !first || !second) return {};
    return asyncValue(self->remove(args[0].asText(), args[1].asText()));
  });
  entry("purge", [weak](const Positional& args, const TovikMapPtr&) -> TovikValue {
    auto self = weak.lock();
    const bool first = checkName("purge", args, 1);
    const bool second = checkName("purge", args, 2);
    if (!self || !first || !second) return {};
    return asyncValue(self->purge(args[0].asText(), args[1].asText()));
  });
  for (const char* name : {"removeWhere", "purgeWhere"}) {
    const bool hard = std::string(name) == "purgeWhere";
    // Capturing the name as a pointer is enough, because it refers to a string literal, which
    // outlives the loop and the function.
    entry(name, [weak, name, hard](const Positional& args, const TovikMapPtr&) -> TovikValue {
      auto self = weak.lock();
      const bool first = checkName(name, args, 1);
      std::optional<TovikRecordPredicate> predicate = checkPredicate(name, args);
      if (!self || !first || !predicate) return {};
      return asyncValue(hard ? self->purgeWhere(args[0].asText(), *predicate)
                             : self->removeWhere(args[0].asText(), *predicate));
    });
  }
  entry("clear", [weak](const Positional& args, const TovikMapPtr&) -> TovikValue {
    auto self = weak.lock();
    if (!self || !checkName("clear", args, 1)) return {};
    return asyncValue(self->clear(args[0].asText()));
  });
  entry("clearAll", [weak](const Positional&, const TovikMapPtr&) -> TovikValue {
    auto self = weak.lock();
    if (!self) return {};
    return asyncValue(self->clearAll());
  });
  return TovikValue(api);
}

}  // namespace tovik::render
