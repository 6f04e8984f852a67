#pragma once

#include <memory>

#include "app/logging/logger_mixin.h"
#include "render/runtime/hosts/tovik_http_client_interface.h"

namespace tovik::app {

class CommonHttpClient;
class CommonHttpHeaders;

// The renderer's HTTP client: a document's request with the default headers merged in, sent by
// the common client. Only GET, POST, PUT and DELETE (spelled exactly so) are sent; any other
// verb answers 501 with an empty body.
class AdapterTovikHttpClient final : public render::TovikHttpClientInterface,
                                     public LoggerMixin<AdapterTovikHttpClient> {
 public:
  AdapterTovikHttpClient(std::shared_ptr<CommonHttpHeaders> headers,
                         std::shared_ptr<CommonHttpClient> client);

  base::Future<render::TovikHttpResponse> send(const std::string& method, const std::string& url,
                                               const render::TovikHttpRequestOptions& options) override;

 private:
  base::Future<render::TovikHttpResponse> dispatch(std::string method, std::string url,
                                                   render::TovikHttpRequestOptions options);

  std::shared_ptr<CommonHttpHeaders> headers_;
  std::shared_ptr<CommonHttpClient> client_;
};

}  // namespace tovik::app
