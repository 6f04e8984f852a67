#pragma once

#include <memory>

#include "language/elements/tovik_root_element.h"
#include "quillon/views/stateful_view.h"

namespace tovik::render {

class TovikAmbientScope;
class TovikRegister;

// Builds the first buildable child of a root element under the ambient theme of the root's
// runtime scope.
class TovikBuilder : public quillon::StatefulView {
 public:
  TovikBuilder(language::TovikRootElementPtr root, TovikRegister* tovikRegister = nullptr,
               std::shared_ptr<TovikAmbientScope> ambientScope = nullptr, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)),
        root(std::move(root)),
        tovikRegister(tovikRegister),
        ambientScope(std::move(ambientScope)) {}

  language::TovikRootElementPtr root;
  TovikRegister* tovikRegister;
  std::shared_ptr<TovikAmbientScope> ambientScope;

  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "TovikBuilder"; }
};

// Shown when a root has no buildable child.
inline constexpr const char* kTovikNothingToBuild = "The document has no element to show";

}  // namespace tovik::render
