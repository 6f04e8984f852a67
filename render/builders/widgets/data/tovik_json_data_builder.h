#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "render/pipeline/builders/tovik_builder_mixins.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

class TovikDataLoaderInterface;

// `JsonData`: a project JSON file decoded into document variables. Loads are shared through a
// process-wide memo, so elements and the precache that name one file read it once.
class TovikJsonDataBuilder : public TovikMultiWidgetBuilder, public TovikNonVisualMixin, public TovikVariantContainerMixin {
 public:
  explicit TovikJsonDataBuilder(std::shared_ptr<TovikDataLoaderInterface> loader)
      : TovikMultiWidgetBuilder("JsonData"), loader_(std::move(loader)) {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;

  // The memo's load of the path; a load that gives nothing, fails or is not JSON is forgotten
  // once it ends, so a later element reads the file again.
  static base::Future<std::optional<std::string>> memoLoad(const std::shared_ptr<TovikDataLoaderInterface>& loader,
                                                           const std::string& path,
                                                           const std::optional<std::string>& scopeKey);
  static void clearMemo();

 private:
  std::shared_ptr<TovikDataLoaderInterface> loader_;
};

}  // namespace tovik::render
