#pragma once

// The hooks the content runtime and the development content source fill for the studio's own
// interface project. Each holds one value or none; a later assignment replaces it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "base/async/future.h"
#include "base/async/stream.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::render {

class TovikDataLoaderInterface;

// Marks that a development content folder can be chosen; it has no operations.
class TovikDevContentTarget {
 public:
  virtual ~TovikDevContentTarget() = default;
};

// An event without payload.
using TovikContentSignal = std::monostate;
using TovikViewLoader = std::function<base::Future<std::optional<std::string>>(const std::string& viewPath)>;

struct TovikContentHooks {
  TovikViewLoader devViewLoader;
  std::shared_ptr<TovikDataLoaderInterface> devDataLoader;
  std::optional<base::Stream<TovikContentSignal>> markupChanged;
  std::optional<base::Stream<TovikContentSignal>> dataChanged;
  std::shared_ptr<TovikDevContentTarget> devTarget;
  // The interface project's asset root and the content generation.
  std::optional<std::string> contentRoot;
  std::shared_ptr<quillon::ValueNotifier<int>> contentGeneration;
};

}  // namespace tovik::render
