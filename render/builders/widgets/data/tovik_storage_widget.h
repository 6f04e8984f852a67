#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "render/runtime/wrappers/tovik_subscriptions_widget.h"

namespace tovik::render {

class TovikStorageController;
class TovikStorageInterface;

// Bound attributes in attribute order.
using TovikStorageBound = std::vector<std::pair<std::string, language::TovikSubscribeVariablePtr>>;

class TovikStorageWidget : public TovikSubscriptionsWidget {
 public:
  TovikStorageWidget(quillon::ViewRef child, std::shared_ptr<TovikStorageInterface> storage,
                     std::shared_ptr<TovikStorageController> controller, std::optional<std::string> scopeKey,
                     TovikStorageBound bound, quillon::KeyRef key);
  std::unique_ptr<quillon::State> createState() const override;

  quillon::ViewRef child;
  std::shared_ptr<TovikStorageInterface> storage;
  std::shared_ptr<TovikStorageController> controller;
  std::optional<std::string> scopeKey;
  TovikStorageBound bound;
};

}  // namespace tovik::render
