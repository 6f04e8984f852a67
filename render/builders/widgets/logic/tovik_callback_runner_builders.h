#pragma once

#include "language/variables/tovik_callback_variable.h"
#include "quillon/views/stateful_view.h"
#include "render/builders/widgets/boxes/tovik_one_child_builder.h"

namespace tovik::render {

// `Subscribes`: runs `run` again whenever a variable it reads changes (never on the first build).
TOVIK_ONE_CHILD_BUILDER(TovikSubscribesBuilder, "Subscribes");
// `Initializes`: runs `run` once, when its view is created.
TOVIK_ONE_CHILD_BUILDER(TovikInitializesBuilder, "Initializes");

class TovikSubscribes : public quillon::StatefulView {
 public:
  TovikSubscribes(language::TovikCallbackVariablePtr run, quillon::ViewRef child, quillon::KeyRef key)
      : StatefulView(std::move(key)), run(std::move(run)), child(std::move(child)) {}
  language::TovikCallbackVariablePtr run;
  quillon::ViewRef child;
  std::unique_ptr<quillon::State> createState() const override;
};

class TovikInitializes : public quillon::StatefulView {
 public:
  TovikInitializes(language::TovikCallbackVariablePtr run, quillon::ViewRef child, quillon::KeyRef key)
      : StatefulView(std::move(key)), run(std::move(run)), child(std::move(child)) {}
  language::TovikCallbackVariablePtr run;
  quillon::ViewRef child;
  std::unique_ptr<quillon::State> createState() const override;
};

}  // namespace tovik::render
