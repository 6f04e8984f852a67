/*
 * Runs picture decoding on worker threads and brings each result back to the event loop that asked
 * for it. decode() records the callback in `waiting` and queues a job; a worker decodes it and
 * posts the result, and deliver() matches it to the callback by id. Destroying the ticket cancels
 * the request. The workers start with the first decode() and restart when it is called from a
 * different loop.
 */
#include "product_ui/widgets/host_image_decoder.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "base/loop/event_loop.h"
#include "base/loop/loop_end_watch.h"

namespace tovik::product_ui {
namespace {

struct Job {
  std::uint64_t id = 0;
  HostImageDecoder::Request request;
  std::shared_ptr<std::atomic<bool>> wanted;
};

quillon::ImageLoadResult decodeOrFail(const HostImageDecoder::Decode& decode,
                                      const HostImageDecoder::Request& request) {
  // An exception leaving a thread's function would end the process, so it becomes a failed result
  // instead.
  try {
    return decode(request);
  } catch (const std::exception& error) {
    return {quillon::Image{}, quillon::ImageLoadStatus::undecodable, error.what()};
  }
}

}  // namespace

// The queue is shared with the workers under the mutex; everything else belongs to the loop's thread.
struct HostImageDecoder::Core {
  struct Waiting {
    Done done;
    std::shared_ptr<std::atomic<bool>> wanted;
  };

  int workers = 1;
  Decode decode;
  // Weak, so the core does not keep itself alive; a posted result that arrives after the core is
  // gone is dropped.
  std::weak_ptr<Core> self;

  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> queue;
  bool stopping = false;
  std::vector<std::thread> threads;

  base::EventLoop* loop = nullptr;
  base::LoopEndWatch loopEnd;
  std::map<std::uint64_t, Waiting> waiting;
  std::uint64_t nextId = 1;
  std::vector<base::Promise<void>> idleWaiters;

  void start(base::EventLoop& on) {
    loop = &on;
    loopEnd = base::LoopEndWatch(on, [this] { stop(); });
    for (int i = 0; i < workers; ++i) threads.emplace_back([this] { work(); });
  }

  // Nothing a worker holds reaches back once it has been joined.
  void stop() {
    {
      // The lock must be released before the joins, because a waking worker needs the mutex to see
      // `stopping`. A decode already under way is waited for.
      std::lock_guard lock(mutex);
      stopping = true;
      queue.clear();
    }
    wake.notify_all();
    for (std::thread& thread : threads) thread.join();
    threads.clear();
    // Cleared so that start() can run again. nextId is not reset, so late results and old tickets
    // cannot match a new request.
    stopping = false;
    loop = nullptr;
    waiting.clear();
    idleWaiters.clear();
  }

  void work() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        if (stopping) return;
        job = std::move(queue.front());
        queue.pop_front();
      }
      // Checked before decoding to skip cancelled work, and again afterwards to avoid posting a
      // result nobody wants. A cancel that comes later still is caught in deliver(), which finds
      // no entry.
      if (!job.wanted->load()) continue;
      quillon::ImageLoadResult result = decodeOrFail(decode, job.request);
      if (!job.wanted->load()) continue;
      loop->postFromAnyThread([core = self, id = job.id, result = std::move(result)]() mutable {
        if (std::shared_ptr<Core> alive = core.lock()) alive->deliver(id, std::move(result));
      });
    }
  }

  void deliver(std::uint64_t id, quillon::ImageLoadResult result) {
    auto found = waiting.find(id);
    if (found == waiting.end()) return;
    Done done = std::move(found->second.done);
    // Erased before the callback runs, so the callback can drop its ticket or ask for another
    // decode. Idle is settled last, so a decode requested there keeps idle() pending.
    waiting.erase(found);
    done(std::move(result));
    settleIdle();
  }

  void cancel(std::uint64_t id) {
    auto found = waiting.find(id);
    if (found == waiting.end()) return;
    found->second.wanted->store(false);
    waiting.erase(found);
    settleIdle();
  }

  void settleIdle() {
    if (!waiting.empty()) return;
    // Moved out first, so that code woken by a promise can call idle() again without disturbing
    // this loop.
    std::vector<base::Promise<void>> done = std::move(idleWaiters);
    idleWaiters.clear();
    for (base::Promise<void>& promise : done) promise.setValue();
  }
};

HostImageDecoder::Ticket::~Ticket() {
  if (std::shared_ptr<Core> core = core_.lock()) core->cancel(id_);
}

HostImageDecoder::HostImageDecoder(int workers, Decode decode) : core_(std::make_shared<Core>()) {
  core_->workers = std::max(1, workers);
  core_->decode = decode ? std::move(decode) : [](const Request& request) {
    return decodeHostImage(*request.bytes, request.target, request.wholeDecodeLimits);
  };
  core_->self = core_;
}

HostImageDecoder::~HostImageDecoder() { core_->stop(); }

std::unique_ptr<HostImageDecoder::Ticket> HostImageDecoder::decode(Request request, Done done) {
  base::EventLoop& current = base::EventLoop::current();
  if (core_->loop != &current) {
    core_->stop();
    core_->start(current);
  }
  const std::uint64_t id = core_->nextId++;
  auto wanted = std::make_shared<std::atomic<bool>>(true);
  core_->waiting[id] = {std::move(done), wanted};
  {
    std::lock_guard lock(core_->mutex);
    core_->queue.push_back({id, std::move(request), std::move(wanted)});
  }
  core_->wake.notify_one();
  return std::unique_ptr<Ticket>(new Ticket(core_, id));
}

base::Future<void> HostImageDecoder::idle() {
  if (core_->waiting.empty()) return base::makeReadyFuture();
  base::Promise<void> promise;
  base::Future<void> future = promise.future();
  core_->idleWaiters.push_back(std::move(promise));
  return future;
}

int HostImageDecoder::defaultWorkers() {
  // Half the hardware threads, from 1 to 8: 12 threads give 6 and 32 give 8, while an unknown
  // count, reported as 0, gives 1.
  return std::clamp(int(std::thread::hardware_concurrency()) / 2, 1, 8);
}

}  // namespace tovik::product_ui
