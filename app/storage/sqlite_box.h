#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tovik::app {

class BoxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A named box of text keys and text values in one SQLite file "<folder>/<name>.sqlite". Keys
// are stored as UTF-16 big-endian blobs, so the database's byte order is the keys' code-unit
// order and every listing comes back in that order. Failures throw BoxError.
class SqliteBox {
 public:
  using Entry = std::pair<std::string, std::string>;

  static std::unique_ptr<SqliteBox> open(const std::string& folder, const std::string& name);
  ~SqliteBox();
  SqliteBox(const SqliteBox&) = delete;
  SqliteBox& operator=(const SqliteBox&) = delete;

  const std::string& name() const { return name_; }

  void put(const std::string& key, const std::string& value);
  // Writes from here to commitBatch go in one transaction, so many of them share one commit.
  // Nothing happens while a batch is already open. A batch still open when the box closes is
  // committed then.
  void beginBatch();
  void commitBatch();
  [[nodiscard]] bool inBatch() const { return inBatch_; }
  [[nodiscard]] std::optional<std::string> get(const std::string& key);
  void remove(const std::string& key);
  // In one transaction.
  void removeAll(const std::vector<std::string>& keys);
  void clear();
  // Entries whose key starts with `prefix` (all when empty), in key order.
  std::vector<Entry> entriesWithPrefix(const std::string& prefix);
  std::vector<std::string> keys();
  // Changes whenever another connection (another process) has written to the box.
  std::int64_t dataVersion();

 private:
  SqliteBox(sqlite3* db, std::string name);
  sqlite3_stmt* statement(int index, const char* sql);
  [[noreturn]] void fail(const std::string& what) const;
  void run(const char* sql);

  sqlite3* db_;
  std::string name_;
  std::vector<sqlite3_stmt*> statements_;
  bool inBatch_ = false;
};

}  // namespace tovik::app
