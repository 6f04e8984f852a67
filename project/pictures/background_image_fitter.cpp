#include "project/pictures/background_image_fitter.h"

#include <list>
#include <mutex>
#include <thread>

namespace tovik::project {

struct BackgroundImageFitter::Workers {
  struct Worker {
    std::thread thread;
    bool finished = false;
  };
  std::mutex mutex;
  std::list<Worker> running;

  // Joins the workers that have already posted their result.
  void reap() {
    std::list<Worker> done;
    {
      std::lock_guard lock(mutex);
      for (auto it = running.begin(); it != running.end();) {
        auto next = std::next(it);
        if (it->finished) done.splice(done.end(), running, it);
        it = next;
      }
    }
    for (auto& worker : done) worker.thread.join();
  }
};

BackgroundImageFitter::BackgroundImageFitter() : workers_(std::make_unique<Workers>()) {}

BackgroundImageFitter::~BackgroundImageFitter() {
  std::list<Workers::Worker> all;
  {
    std::lock_guard lock(workers_->mutex);
    all.swap(workers_->running);
  }
  for (auto& worker : all) worker.thread.join();
}

base::Future<FittedImage> BackgroundImageFitter::fit(std::vector<uint8_t> bytes, std::string mimeType,
                                                     ImageBudget budget) {
  workers_->reap();
  base::EventLoop& loop = base::EventLoop::current();
  base::Promise<FittedImage> promise;
  base::Future<FittedImage> future = promise.future();
  std::lock_guard lock(workers_->mutex);
  auto& worker = workers_->running.emplace_back();
  Workers* workers = workers_.get();
  Workers::Worker* self = &worker;
  worker.thread = std::thread([&loop, promise = std::move(promise), workers, self, bytes = std::move(bytes),
                               mimeType = std::move(mimeType), budget = std::move(budget)]() mutable {
    FittedImage result = fitImageForModel(bytes, mimeType, budget);
    // The promise belongs to the loop's thread: it travels there with the result, untouched here.
    loop.postFromAnyThread([promise = std::move(promise), result = std::move(result)]() mutable {
      promise.setValue(std::move(result));
    });
    std::lock_guard lock(workers->mutex);
    self->finished = true;
  });
  return future;
}

}  // namespace tovik::project
