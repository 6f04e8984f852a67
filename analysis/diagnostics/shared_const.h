#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

namespace tovik::analysis {

// An immutable value shared by every copy through one pointer, half the size of a shared_ptr: a
// large document has over a hundred thousand findings, each holding several. An empty one holds
// nothing. A value that outlives every copy (a constant table's) is pointed at and not counted.
// The count is atomic: findings are made on the analysis thread and read on the UI thread.
template <class T>
class SharedConst {
  static_assert(alignof(T) >= 2, "the lowest pointer bit marks a lasting value");

 public:
  SharedConst() = default;
  explicit SharedConst(T value) : bits_(reinterpret_cast<std::uintptr_t>(new Block{std::move(value)})) {}
  SharedConst(const SharedConst& other) noexcept : bits_(other.bits_) { retain(); }
  SharedConst(SharedConst&& other) noexcept : bits_(std::exchange(other.bits_, 0)) {}
  SharedConst& operator=(SharedConst other) noexcept {
    std::swap(bits_, other.bits_);
    return *this;
  }
  ~SharedConst() { release(); }

  [[nodiscard]] static SharedConst lasting(const T& value) {
    SharedConst made;
    made.bits_ = reinterpret_cast<std::uintptr_t>(&value) | kLasting;
    return made;
  }

  explicit operator bool() const { return bits_ != 0; }
  [[nodiscard]] const T* get() const {
    if (bits_ & kLasting) return reinterpret_cast<const T*>(bits_ & ~kLasting);
    return bits_ == 0 ? nullptr : &reinterpret_cast<const Block*>(bits_)->value;
  }
  const T& operator*() const { return *get(); }
  const T* operator->() const { return get(); }
  // The same stored value, not merely an equal one.
  [[nodiscard]] bool sharesWith(const SharedConst& other) const { return bits_ == other.bits_; }

 private:
  struct Block {
    T value;
    std::atomic<std::uint32_t> references{1};
  };
  static constexpr std::uintptr_t kLasting = 1;

  Block* block() const {
    return (bits_ & kLasting) || bits_ == 0 ? nullptr : reinterpret_cast<Block*>(bits_);
  }
  void retain() const {
    if (Block* counted = block()) counted->references.fetch_add(1, std::memory_order_relaxed);
  }
  void release() {
    if (Block* counted = block(); counted && counted->references.fetch_sub(1, std::memory_order_acq_rel) == 1)
      delete counted;
  }

  std::uintptr_t bits_ = 0;
};

}  // namespace tovik::analysis
