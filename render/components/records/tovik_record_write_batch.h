#pragma once

// The store writes of one collection asked for in one turn of the loop, kept as entries of one
// batch that a single runner makes in order, so a write waiting for the store holds one entry
// rather than a chain of suspended calls of its own, whose memory, freed among the records
// afterwards, the allocator would have to sort at the next writes.

#include <cstddef>
#include <exception>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "language/values/tovik_value.h"

namespace tovik::render {

struct TovikRecordStoreWrite {
  enum class Kind { put, erase, clear };
  Kind kind;
  language::TovikMapPtr record;  // for a put
  std::string id;                // for an erase
};

struct TovikRecordWriteBatch {
  std::vector<TovikRecordStoreWrite> writes;
  // By write, once the batch is written.
  std::vector<std::exception_ptr> failures;
  // Set when the runner takes the batch: later writes go to the next one.
  bool started = false;
  base::Promise<void> done;
};

// Some writes of a batch, as their caller waits for them.
struct TovikQueuedRecordWrites {
  std::shared_ptr<TovikRecordWriteBatch> batch;
  std::size_t first = 0;
  std::size_t count = 0;

  base::Future<void> finished() const { return batch->done.future(); }
  // Once finished: the first failure among these writes, rethrown.
  void rethrowFailure() const {
    for (std::size_t at = first; at < first + count && at < batch->failures.size(); ++at) {
      if (batch->failures[at]) std::rethrow_exception(batch->failures[at]);
    }
  }
};

}  // namespace tovik::render
