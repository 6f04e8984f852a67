#pragma once

#include <memory>
#include <string>

#include "render/pipeline/builders/tovik_builder_mixins.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

class TovikCacheInterface;
class TovikCredentialStoreInterface;
class TovikHttpClientInterface;
class TovikStorageInterface;

// `Session`: signs in to a back end and publishes the session's state and actions.
class TovikSessionBuilder : public TovikMultiWidgetBuilder, public TovikNonVisualMixin, public TovikVariantContainerMixin {
 public:
  TovikSessionBuilder(std::shared_ptr<TovikHttpClientInterface> client, std::shared_ptr<TovikStorageInterface> storage,
                      std::shared_ptr<TovikCacheInterface> cache,
                      std::shared_ptr<TovikCredentialStoreInterface> credentials);
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;

  // Plain http to a host other than this machine sends the tokens readable on the way.
  static bool isInsecureBaseUrl(const std::string& baseUrl);

 private:
  std::shared_ptr<TovikHttpClientInterface> client_;
  std::shared_ptr<TovikStorageInterface> storage_;
  std::shared_ptr<TovikCacheInterface> cache_;
  std::shared_ptr<TovikCredentialStoreInterface> credentials_;
};

}  // namespace tovik::render
