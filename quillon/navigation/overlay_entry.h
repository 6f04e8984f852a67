#pragma once

#include <functional>
#include <memory>

#include "quillon/views/view.h"

namespace quillon {

class Element;
class OverlayState;
class State;

// One layer of an overlay, built by its own function. An opaque entry hides the entries below
// it; those that maintain their state are kept built, offstage.
class OverlayEntry {
 public:
  using Builder = std::function<ViewRef(Element& context)>;
  enum class Opacity { translucent, opaque };
  enum class KeepState { no, yes };
  explicit OverlayEntry(Builder builder, Opacity opacity = Opacity::translucent, KeepState maintainState = KeepState::no);
  ~OverlayEntry();
  OverlayEntry(const OverlayEntry&) = delete;
  OverlayEntry& operator=(const OverlayEntry&) = delete;

  Builder builder;
  bool opaque() const { return opaque_; }
  void setOpaque(bool opaque);
  bool maintainState() const { return maintainState_; }
  void setMaintainState(bool maintainState);
  // Whether the entry is in an overlay.
  bool mounted() const { return overlay_ != nullptr; }
  OverlayState* overlay() const { return overlay_; }
  // Takes the entry out of its overlay.
  void remove();
  // Builds the entry again in the next frame.
  void markNeedsBuild();

 private:
  friend class OverlayState;
  friend class OverlayEntryViewState;
  OverlayState* overlay_ = nullptr;
  State* state_ = nullptr;
  bool opaque_;
  bool maintainState_;
};

using OverlayEntryRef = std::shared_ptr<OverlayEntry>;

}  // namespace quillon
