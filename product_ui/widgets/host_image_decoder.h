#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "base/async/future.h"
#include "product_ui/widgets/host_image_decode.h"
#include "quillon/painting/image_cache.h"

namespace tovik::product_ui {

// Decodes host pictures on a few worker threads so that the interface thread never waits for
// one; each result comes back on the loop that asked for it. The workers start with the first
// decode and stop when that loop ends.
class HostImageDecoder {
 public:
  struct Request {
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    HostImageTarget target;
    quillon::ImageCacheLimits wholeDecodeLimits;
  };
  using Decode = std::function<quillon::ImageLoadResult(const Request&)>;
  using Done = std::function<void(quillon::ImageLoadResult)>;

  struct Core;

  // Keeps one decode wanted. Dropping it before the decode starts skips the decode; dropping it
  // later drops the result. Only on the loop's thread.
  class Ticket {
   public:
    Ticket(Ticket&&) = delete;
    ~Ticket();

   private:
    friend class HostImageDecoder;
    Ticket(std::weak_ptr<Core> core, std::uint64_t id) : core_(std::move(core)), id_(id) {}
    std::weak_ptr<Core> core_;
    std::uint64_t id_;
  };

  // `decode` is what a worker runs (the studio's picture decoding unless a test gives another).
  explicit HostImageDecoder(int workers = defaultWorkers(), Decode decode = nullptr);
  ~HostImageDecoder();
  HostImageDecoder(const HostImageDecoder&) = delete;
  HostImageDecoder& operator=(const HostImageDecoder&) = delete;

  // Queues a decode; `done` runs on the current loop while the ticket is held.
  [[nodiscard]] std::unique_ptr<Ticket> decode(Request request, Done done);
  // Completes on the loop once no wanted decode is left to deliver.
  base::Future<void> idle();

  // Half the processors, between one and eight.
  static int defaultWorkers();

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace tovik::product_ui
