/*
 * Fills a plug-in host table with captureless lambdas that find their object again through the
 * `context` pointer. Calls from a test go through `call` to the handler the plug-in registered,
 * and calls from the plug-in are decoded, recorded in `sent` and passed to `onSend`. Tasks may be
 * posted from other threads, but they run on the thread that calls `runUntil` or destroys the
 * host. The task queue is the state guarded by the mutex; the rest is meant for the test's own
 * thread.
 */
#pragma once

// A stand-in for the studio program's side of the plug-in handle: channels answered in memory,
// a task queue served by `runUntil`, and a texture registrar that counts frames.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "native/plugin_host/tovik_plugin_host.h"
#include "quillon/services/standard_message_codec.h"

namespace tovik::guesthost::fake_host {

struct SentCall {
  std::string channel;
  quillon::MethodCall call;
};

// `handled` stays false both when no handler is registered and when the handler gave no reply, so
// check it before reading `result`.
struct CallOutcome {
  bool handled = false;
  quillon::MethodResult result;
};

class FakePluginHost {
 public:
  explicit FakePluginHost(std::u16string commandLine = u"tovik_studio") : commandLine_(std::move(commandLine)) {
    host_.version = TOVIK_PLUGIN_HOST_VERSION;
    // The table points back at this object and into `commandLine_`, so the host must stay at one
    // address for as long as a plug-in uses it.
    host_.context = this;
    host_.commandLine = commandLine_.c_str();
    host_.hasHostView = 1;
    host_.setMessageHandler = [](void* c, const char* channel, TovikMessageHandler handler, void* handlerContext) {
      auto* self = static_cast<FakePluginHost*>(c);
      // A null handler means the channel is being given up, after which `hasHandler` is false and
      // `call` reports it as not handled.
      if (handler) {
        self->handlers_[channel] = {handler, handlerContext};
      } else {
        self->handlers_.erase(channel);
      }
    };
    host_.send = [](void* c, const char* channel, const uint8_t* message, size_t size) {
      auto* self = static_cast<FakePluginHost*>(c);
      self->sent.push_back(
          {channel, quillon::StandardMethodCodec::decodeMethodCall(std::vector<uint8_t>(message, message + size))});
      // The call is recorded before the callback runs, so `onSend` already finds it in `sent`.
      if (self->onSend) self->onSend(self->sent.back());
    };
    // The token is the address of the optional that `call` keeps on its stack. A null message
    // leaves it empty, which `call` reports as not handled, while a reply of zero bytes would
    // still count as one.
    host_.reply = [](void*, void* token, const uint8_t* message, size_t size) {
      auto* out = static_cast<std::optional<std::vector<uint8_t>>*>(token);
      if (message) *out = std::vector<uint8_t>(message, message + size);
    };
    host_.postToPlatformThread = [](void* c, TovikTask task, void* taskContext) {
      auto* self = static_cast<FakePluginHost*>(c);
      std::lock_guard lock(self->mutex_);
      self->tasks_.push_back([task, taskContext] { task(taskContext); });
      self->wake_.notify_all();
    };
    host_.log = [](void* c, const char* line) { static_cast<FakePluginHost*>(c)->logLines.emplace_back(line); };
    host_.adoptPlugin = [](void* c, void* plugin, void (*destroy)(void*)) {
      auto* self = static_cast<FakePluginHost*>(c);
      self->adopted_.push_back({plugin, destroy});
    };
    host_.registerTexture = [](void* c, TovikAcquireSurface acquire, void* textureContext) -> int64_t {
      auto* self = static_cast<FakePluginHost*>(c);
      self->textures_.push_back({acquire, textureContext, {}, 0, 0});
      // The id is the index in `textures_`, so the first texture gets 0.
      return int64_t(self->textures_.size() - 1);
    };
    host_.markTextureFrameAvailable = [](void* c, int64_t) { ++static_cast<FakePluginHost*>(c)->framesMarked; };
    host_.unregisterTexture = [](void* c, int64_t id) {
      auto* self = static_cast<FakePluginHost*>(c);
      // The entry is emptied rather than erased, because erasing would shift the ids of later
      // textures. `texturePixels` then finds no `acquire` and returns nothing.
      if (id >= 0 && size_t(id) < self->textures_.size()) self->textures_[size_t(id)] = {};
    };
  }
  // As the studio's host does, the tasks still handed in run once as it ends, after the plug-ins.
  ~FakePluginHost() {
    destroyPlugins();
    // The queue is swapped out under the lock and run without it, since a task that posts another
    // would otherwise deadlock on the mutex. Tasks posted during this last round are not run.
    std::deque<std::function<void()>> left;
    {
      std::lock_guard lock(mutex_);
      left.swap(tasks_);
    }
    for (const auto& task : left) task();
  }

  const TovikPluginHost& host() const { return host_; }
  TovikPluginHost& mutableHost() { return host_; }

  void destroyPlugins() {
    // The list is cleared afterwards, so a test may end the plug-ins early and the destructor will
    // not destroy them twice.
    for (auto& [plugin, destroy] : adopted_) destroy(plugin);
    adopted_.clear();
  }

  // A method call on `channel` as the toolkit side makes it; not handled when nobody listens.
  CallOutcome call(const std::string& channel, const std::string& method, quillon::EncodableValue arguments = {}) {
    const auto found = handlers_.find(channel);
    if (found == handlers_.end()) return {};
    const std::vector<uint8_t> bytes = quillon::StandardMethodCodec::encodeMethodCall({method, std::move(arguments)});
    std::optional<std::vector<uint8_t>> reply;
    // The reply has to arrive before the handler returns, because it is read right after this and
    // the optional ends with this function.
    found->second.first(found->second.second, bytes.data(), bytes.size(), &reply);
    if (!reply) return {};
    return {true, quillon::StandardMethodCodec::decodeResult(*reply)};
  }
  bool hasHandler(const std::string& channel) const { return handlers_.count(channel) > 0; }

  // Runs posted tasks until `done` holds or the time is up; true when it held.
  bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is checked before the first wait and again after each task, so one that
    // already holds runs no task at all.
    while (!done()) {
      std::function<void()> task;
      {
        std::unique_lock lock(mutex_);
        // When the wait times out with an empty queue, `done` gets a last look, as it may depend
        // on time or on another thread.
        if (!wake_.wait_until(lock, deadline, [&] { return !tasks_.empty(); })) return done();
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      // The lock is released by now, so the task can post further tasks.
      task();
    }
    return true;
  }

  // The latest pixels of a texture, as the view would fetch them: a newly lent frame is copied
  // and given back at once, and without one the copy from before stays.
  std::vector<uint8_t> texturePixels(int64_t id, size_t& width, size_t& height) {
    if (id < 0 || size_t(id) >= textures_.size() || !textures_[size_t(id)].acquire) return {};
    FakeTexture& texture = textures_[size_t(id)];
    TovikSurfaceFrame frame{};
    if (texture.acquire(texture.context, &frame)) {
      texture.pixels.resize(frame.width * frame.height * 4);
      // Rows are copied one by one because `rowBytes` may be larger than `width * 4`; the copy
      // kept here has no padding. With a width of 4, row 1 starts at byte 16 of the copy, wherever
      // it starts in the frame.
      for (size_t y = 0; y < frame.height; ++y) {
        std::copy_n(frame.pixels + y * frame.rowBytes, frame.width * 4, texture.pixels.data() + y * frame.width * 4);
      }
      texture.width = frame.width;
      texture.height = frame.height;
      ++framesLent;
      if (frame.release) frame.release(frame.releaseContext);
    }
    width = texture.width;
    height = texture.height;
    return texture.pixels;
  }

  std::vector<SentCall> sent;
  std::function<void(const SentCall&)> onSend;
  std::vector<std::string> logLines;
  // Totals over all textures: one counts announcements from the plug-in, the other frames really
  // fetched by `texturePixels`.
  int framesMarked = 0;
  int framesLent = 0;

 private:
  std::u16string commandLine_;
  TovikPluginHost host_{};
  std::map<std::string, std::pair<TovikMessageHandler, void*>> handlers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  std::vector<std::pair<void*, void (*)(void*)>> adopted_;
  struct FakeTexture {
    TovikAcquireSurface acquire = nullptr;
    void* context = nullptr;
    std::vector<uint8_t> pixels;
    size_t width = 0;
    size_t height = 0;
  };
  std::vector<FakeTexture> textures_;
};

}  // namespace tovik::guesthost::fake_host
