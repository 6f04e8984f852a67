#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillon/views/view.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::language {
class TovikElement;
}  // namespace tovik::language

namespace tovik::render {

enum class TovikSliverness { box, sliver };

// What the rebuilding wrapper of a reactive element is made of: it listens to the parameters and
// the extra listenables and calls `build` again on every change.
struct TovikParamsWrapperOptions {
  TovikParamsPtr params;
  // A view, or null (the wrapper then shows the error view).
  std::function<quillon::ViewRef(const TovikParamsPtr& params)> build;
  // The element it was made for, if any. Once it is gone (its document was parsed again), the
  // wrapper awaits the new document's views and neither builds nor reports anything meanwhile.
  std::weak_ptr<language::TovikElement> element;
  std::optional<std::string> elementName;
  std::optional<std::string> sourceFile;
  std::optional<std::int64_t> sourceOffset;
  TovikSliverness sliverness = TovikSliverness::box;
  // Reactive `if` conditions of the children and repeat signals.
  std::vector<TovikListenablePtr> extraListenables;
};

}  // namespace tovik::render
