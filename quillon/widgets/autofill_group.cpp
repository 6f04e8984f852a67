#include "quillon/widgets/autofill_group.h"

namespace quillon {
namespace {

class AutofillGroupState : public StateOf<AutofillGroup> {
 public:
  ViewRef build(BuildContext&) override { return view().child; }
  void dispose() override { AutofillContext::finish(view().onDisposeAction); }
};

}  // namespace

std::unique_ptr<State> AutofillGroup::createState() const { return std::make_unique<AutofillGroupState>(); }

}  // namespace quillon
