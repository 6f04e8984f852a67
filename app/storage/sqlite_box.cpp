/*
 * Keeps text entries in a SQLite table whose blob keys sort in code-unit order. Each read or write
 * fetches its cached prepared statement, guards it with a Reset, binds, steps and copies the
 * result out before the guard runs. Plain commands such as BEGIN go through run instead. A batch
 * is an open transaction that later puts and removes fall into; removeAll ends it first because it
 * needs a transaction of its own.
 */
#include "app/storage/sqlite_box.h"

#include <sqlite3.h>

#include "base/text/utf8.h"

namespace tovik::app {

namespace {

enum Statement { kPut, kGet, kRemove, kRange, kFrom, kAll, kVersion, kStatementCount };

// Writes the high byte of each UTF-16 unit first, so that SQLite's bytewise blob comparison orders
// keys by unit: U+00E9 gives 00 E9, which sorts before 20 AC from U+20AC.
std::string keyBlob(const std::string& key) {
  const std::u16string units = base::toUtf16(key);
  std::string blob;
  blob.reserve(units.size() * 2);
  for (char16_t unit : units) {
    blob.push_back(static_cast<char>(unit >> 8));
    blob.push_back(static_cast<char>(unit & 0xff));
  }
  return blob;
}

// Reverses keyBlob: bytes 20 AC join to the unit 0x20AC. The unsigned bytes matter, as a signed AC
// would extend its sign over the high byte.
std::string keyText(const void* data, int size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::u16string units(static_cast<std::size_t>(size / 2), u'\0');
  for (std::size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(bytes[2 * i] << 8 | bytes[2 * i + 1]);
  return base::fromUtf16(units);
}

// The smallest blob above every blob that starts with `prefix`; none when there is no such bound.
std::optional<std::string> upperBound(std::string prefix) {
  while (!prefix.empty()) {
    auto& last = reinterpret_cast<unsigned char&>(prefix.back());
    // A byte of ff cannot be raised, so it is dropped and the one before it is raised: 00 61
    // becomes 00 62, while 00 ff becomes 01.
    if (last != 0xff) {
      ++last;
      return prefix;
    }
    prefix.pop_back();
  }
  return std::nullopt;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so callers may pass a temporary such as
// keyBlob(key). An empty blob still has a non-null data pointer and binds as a zero-length blob,
// not as NULL, which no comparison would match.
void bindBlob(sqlite3_stmt* statement, int index, const std::string& blob) {
  sqlite3_bind_blob(statement, index, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
}

void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Readies a cached statement for its next use on every way out, also when fail throws; by then the
// error text has been read.
struct Reset {
  sqlite3_stmt* statement;
  ~Reset() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

}  // namespace

std::unique_ptr<SqliteBox> SqliteBox::open(const std::string& folder, const std::string& name) {
  sqlite3* db = nullptr;
  const std::string path = folder + "/" + name + ".sqlite";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                      nullptr) != SQLITE_OK) {
    const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
    // A failed open can still hand back a handle, which must be closed; the message is copied
    // first because it belongs to that handle.
    sqlite3_close(db);
    throw BoxError("Cannot open the box " + name + " in " + folder + ": " + message);
  }
  // From here the box owns the handle, so a throw from one of the setup commands below closes it.
  std::unique_ptr<SqliteBox> box(new SqliteBox(db, name));
  sqlite3_busy_timeout(db, 2000);
  // The write-ahead log lets each write commit without waiting for the disk.
  box->run("PRAGMA journal_mode=WAL");
  box->run("PRAGMA synchronous=NORMAL");
  box->run("CREATE TABLE IF NOT EXISTS entries (key BLOB PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID");
  return box;
}

SqliteBox::SqliteBox(sqlite3* db, std::string name)
    : db_(db), name_(std::move(name)), statements_(kStatementCount, nullptr) {}

SqliteBox::~SqliteBox() {
  if (inBatch_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  // Statements go before the connection, as sqlite3_close refuses while one is left; finalizing an
  // unused null slot does nothing.
  for (sqlite3_stmt* statement : statements_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

void SqliteBox::fail(const std::string& what) const {
  throw BoxError("Box " + name_ + ": " + what + ": " + sqlite3_errmsg(db_));
}

void SqliteBox::run(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : "failed";
    sqlite3_free(error);
    throw BoxError("Box " + name_ + ": " + message);
  }
}

// Prepares on first use and then returns the held statement without looking at sql, so an index
// must always come with the same text.
sqlite3_stmt* SqliteBox::statement(int index, const char* sql) {
  sqlite3_stmt*& held = statements_[static_cast<std::size_t>(index)];
  if (!held && sqlite3_prepare_v2(db_, sql, -1, &held, nullptr) != SQLITE_OK)
    fail("cannot prepare a statement");
  return held;
}

void SqliteBox::put(const std::string& key, const std::string& value) {
  sqlite3_stmt* s = statement(kPut, "INSERT OR REPLACE INTO entries (key, value) VALUES (?1, ?2)");
  Reset reset{s};
  bindBlob(s, 1, keyBlob(key));
  bindText(s, 2, value);
  if (sqlite3_step(s) != SQLITE_DONE) fail("cannot write " + key);
}

std::optional<std::string> SqliteBox::get(const std::string& key) {
  sqlite3_stmt* s = statement(kGet, "SELECT value FROM entries WHERE key = ?1");
  Reset reset{s};
  bindBlob(s, 1, keyBlob(key));
  const int step = sqlite3_step(s);
  if (step == SQLITE_DONE) return std::nullopt;
  if (step != SQLITE_ROW) fail("cannot read " + key);
  return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                     static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
}

void SqliteBox::remove(const std::string& key) {
  sqlite3_stmt* s = statement(kRemove, "DELETE FROM entries WHERE key = ?1");
  Reset reset{s};
  bindBlob(s, 1, keyBlob(key));
  if (sqlite3_step(s) != SQLITE_DONE) fail("cannot delete " + key);
}

void SqliteBox::beginBatch() {
  if (inBatch_) return;
  // IMMEDIATE takes the write lock now, so waiting for another writer happens here and not at the
  // first put.
  run("BEGIN IMMEDIATE");
  inBatch_ = true;
}

void SqliteBox::commitBatch() {
  if (!inBatch_) return;
  // Cleared before the commit, so that after a failure and its rollback the box does not believe a
  // batch is still open.
  inBatch_ = false;
  try {
    run("COMMIT");
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void SqliteBox::removeAll(const std::vector<std::string>& keys) {
  // SQLite does not nest transactions, so BEGIN would fail inside an open batch. The batch is not
  // reopened afterwards.
  commitBatch();
  run("BEGIN IMMEDIATE");
  try {
    for (const std::string& key : keys) remove(key);
    run("COMMIT");
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void SqliteBox::clear() { run("DELETE FROM entries"); }

std::vector<SqliteBox::Entry> SqliteBox::entriesWithPrefix(const std::string& prefix) {
  const std::string low = keyBlob(prefix);
  const std::optional<std::string> high = upperBound(low);
  // An empty prefix gives an empty low blob and no upper bound, so the open-ended statement lists
  // everything.
  sqlite3_stmt* s =
      high ? statement(kRange, "SELECT key, value FROM entries WHERE key >= ?1 AND key < ?2 ORDER BY key")
           : statement(kFrom, "SELECT key, value FROM entries WHERE key >= ?1 ORDER BY key");
  Reset reset{s};
  bindBlob(s, 1, low);
  if (high) bindBlob(s, 2, *high);
  std::vector<Entry> entries;
  int step;
  while ((step = sqlite3_step(s)) == SQLITE_ROW) {
    // Both columns are copied at once, as the next step invalidates their pointers.
    entries.emplace_back(keyText(sqlite3_column_blob(s, 0), sqlite3_column_bytes(s, 0)),
                         std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)),
                                     static_cast<std::size_t>(sqlite3_column_bytes(s, 1))));
  }
  if (step != SQLITE_DONE) fail("cannot list");
  return entries;
}

std::vector<std::string> SqliteBox::keys() {
  sqlite3_stmt* s = statement(kAll, "SELECT key FROM entries ORDER BY key");
  Reset reset{s};
  std::vector<std::string> keys;
  int step;
  while ((step = sqlite3_step(s)) == SQLITE_ROW)
    keys.push_back(keyText(sqlite3_column_blob(s, 0), sqlite3_column_bytes(s, 0)));
  if (step != SQLITE_DONE) fail("cannot list");
  return keys;
}

std::int64_t SqliteBox::dataVersion() {
  sqlite3_stmt* s = statement(kVersion, "PRAGMA data_version");
  Reset reset{s};
  if (sqlite3_step(s) != SQLITE_ROW) fail("cannot read the data version");
  return sqlite3_column_int64(s, 0);
}

}  // namespace tovik::app
