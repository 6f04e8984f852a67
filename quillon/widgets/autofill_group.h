#pragma once

#include "quillon/views/stateful_view.h"
#include "quillon/widgets/autofill_context.h"

namespace quillon {

// Groups the text fields below it for the platform's autofill, so that it fills them together;
// when the group goes away it ends the autofill context with `onDisposeAction`.
class AutofillGroup : public StatefulView {
 public:
  explicit AutofillGroup(ViewRef child, AutofillContextAction onDisposeAction = AutofillContextAction::commit,
                         KeyRef key = nullptr)
      : StatefulView(std::move(key)), child(std::move(child)), onDisposeAction(onDisposeAction) {}
  ViewRef child;
  AutofillContextAction onDisposeAction;

  std::unique_ptr<State> createState() const override;
  std::string typeName() const override { return "AutofillGroup"; }
};

}  // namespace quillon
