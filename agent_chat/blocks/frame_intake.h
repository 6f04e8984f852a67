#pragma once

#include <chrono>
#include <cstddef>

namespace tovik::agent_chat {

// How much more of a long reply a frame takes into the view. A frame lays out and paints what it
// takes, at a rate that depends on what the text holds and on the machine; the intake follows
// what the last frames cost, so that a frame stays within its budget and the studio answers input
// between them, and the rest is shown by the frames that follow.
class FrameIntake {
 public:
  static constexpr std::size_t kMostBytes = 8 * 1024;
  // However slow the frames, a reply is shown to its end.
  static constexpr std::size_t kFewestBytes = 1024;
  static constexpr std::chrono::microseconds kBudget{8000};

  std::size_t bytes() const { return bytes_; }
  // A frame that took `taken` bytes more cost `cost` from taking them to its end.
  void frameCost(std::size_t taken, std::chrono::microseconds cost);

 private:
  std::size_t bytes_ = kMostBytes;
};

}  // namespace tovik::agent_chat
