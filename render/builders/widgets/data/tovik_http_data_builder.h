#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "language/values/tovik_value.h"
#include "render/pipeline/builders/tovik_builder_mixins.h"
#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

class TovikCacheInterface;
class TovikHttpClientInterface;

// The outcome of one request; a result with an error text is a failure.
struct TovikHttpFetchResult {
  language::TovikValue data;
  std::optional<std::string> error;
  language::TovikValue errorData;
  std::optional<std::int64_t> status;
};

// `HttpData`: one JSON resource fetched through the host's client and published into document
// variables, optionally kept in the host's response cache; identical first requests that run at
// the same time share one fetch.
class TovikHttpDataBuilder : public TovikMultiWidgetBuilder, public TovikNonVisualMixin, public TovikVariantContainerMixin {
 public:
  static constexpr std::int64_t kFreshForMs = 86'400'000;

  TovikHttpDataBuilder(std::shared_ptr<TovikHttpClientInterface> client, std::shared_ptr<TovikCacheInterface> cache)
      : TovikMultiWidgetBuilder("HttpData"), client_(std::move(client)), cache_(std::move(cache)) {}
  quillon::ViewRef build(const TovikParamsPtr& params,
                         const std::vector<language::TovikElementPtr>& children) const override;
  const TovikParamTable* paramTable() const override;

  static std::string fnv1a64(const std::string& text);
  static std::string cacheKeyFor(const std::string& method, const std::string& url,
                                 const std::optional<std::string>& body, const std::optional<std::string>& scopeKey);
  static std::string cacheEnvelope(std::int64_t atMs, const std::string& body, const std::string& url);
  static std::optional<std::string> cachedBodyOf(const std::string& envelope, std::int64_t nowMs, const std::string& url);
  // Runs an element's first request ahead of time; never fails.
  static base::Future<void> warm(std::optional<std::string> body, std::shared_ptr<TovikCacheInterface> cache,
                                 std::shared_ptr<TovikHttpClientInterface> client, std::string method, std::string url,
                                 bool cacheFlag);
  // Later first requests no longer join the ones running.
  static void clearHttpMemo();

  static base::Future<TovikHttpFetchResult> networkFetch(std::optional<std::string> body,
                                                         std::shared_ptr<TovikCacheInterface> cache, std::string key,
                                                         std::shared_ptr<TovikHttpClientInterface> client,
                                                         std::string method, std::string url, bool cacheFlag);
  // The running fetch under the key, or the one `start` begins.
  static base::Future<TovikHttpFetchResult> shared(const std::string& key,
                                                   const std::function<base::Future<TovikHttpFetchResult>()>& start);
  static std::int64_t nowMs();

 private:
  std::shared_ptr<TovikHttpClientInterface> client_;
  std::shared_ptr<TovikCacheInterface> cache_;
};

}  // namespace tovik::render
