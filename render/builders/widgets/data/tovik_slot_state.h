#pragma once

// The state base of data elements that show lifecycle slots: the current state and a rebuild
// when it changes, deferred to the end of the frame while one is being built.

#include <memory>

#include "base/async/lifetime.h"
#include "quillon/views/stateful_view.h"
#include "render/builders/widgets/data/tovik_lifecycle_slots.h"

namespace tovik::render {

class TovikSlotState : public quillon::State {
 public:
  void dispose() override { alive_.end(); }

 protected:
  TovikAsyncState asyncState() const { return state_; }
  // Changes the field only, for the start before the first build.
  void setAsyncStateField(TovikAsyncState state) { state_ = state; }
  void toState(TovikAsyncState state);

  // Expires when the state is disposed, so that late results are dropped.
  base::Lifetime alive_;

 private:
  TovikAsyncState state_ = TovikAsyncState::loading;
};

}  // namespace tovik::render
