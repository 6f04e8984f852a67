#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace quillon {

class ChangeNotifier;

// Removes its listener when dropped; outliving the notifier is harmless.
class [[nodiscard]] ListenerHandle {
 public:
  ListenerHandle() = default;
  ListenerHandle(ListenerHandle&& other) noexcept;
  ListenerHandle& operator=(ListenerHandle&& other) noexcept;
  ListenerHandle(const ListenerHandle&) = delete;
  ListenerHandle& operator=(const ListenerHandle&) = delete;
  ~ListenerHandle();

  void reset();
  bool active() const;

 private:
  friend class ChangeNotifier;
  struct Registry;
  ListenerHandle(std::weak_ptr<Registry> registry, uint64_t id) : registry_(std::move(registry)), id_(id) {}
  std::weak_ptr<Registry> registry_;
  uint64_t id_ = 0;
};

// Something that can be listened to.
class Listenable {
 public:
  virtual ~Listenable() = default;
  virtual ListenerHandle addListener(std::function<void()> listener) = 0;
};

class ChangeNotifier : public Listenable {
 public:
  ChangeNotifier();
  ~ChangeNotifier() override;
  ChangeNotifier(const ChangeNotifier&) = delete;
  ChangeNotifier& operator=(const ChangeNotifier&) = delete;

  ListenerHandle addListener(std::function<void()> listener) override;
  bool hasListeners() const;
  // Calls every listener registered now; listeners added during the call wait for the next one.
  void notifyListeners();
  void dispose();

 private:
  std::shared_ptr<ListenerHandle::Registry> registry_;
};

template <typename T>
class ValueListenable : public Listenable {
 public:
  virtual const T& value() const = 0;
};

template <typename T>
class ValueNotifier : public ValueListenable<T> {
 public:
  explicit ValueNotifier(T value) : value_(std::move(value)) {}
  const T& value() const override { return value_; }
  // Notifies only when the new value differs.
  void setValue(T value) {
    if (value == value_) return;
    value_ = std::move(value);
    notifier_.notifyListeners();
  }
  ListenerHandle addListener(std::function<void()> listener) override {
    return notifier_.addListener(std::move(listener));
  }
  bool hasListeners() const { return notifier_.hasListeners(); }
  void notifyListeners() { notifier_.notifyListeners(); }

 private:
  T value_;
  ChangeNotifier notifier_;
};

}  // namespace quillon
