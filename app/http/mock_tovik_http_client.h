#pragma once

#include <memory>
#include <string>
#include <vector>

#include "render/runtime/hosts/tovik_http_client_interface.h"

namespace tovik::app {

class HttpMockStore;

// Answers a request from the project's mocks when one is stored, else passes it on. URLs under
// the studio's own services are never answered from mocks.
// survives-wait(this): the render host hands it out by a shared pointer, which each request's frame holds
// while it waits.
class MockTovikHttpClient final : public render::TovikHttpClientInterface {
 public:
  // `serviceUrls`: base URLs whose requests always go to the inner client.
  MockTovikHttpClient(std::shared_ptr<render::TovikHttpClientInterface> inner,
                      std::shared_ptr<HttpMockStore> store, std::vector<std::string> serviceUrls = {});

  base::Future<render::TovikHttpResponse> send(const std::string& method, const std::string& url,
                                               const render::TovikHttpRequestOptions& options) override;

  // True when `url` is a service base URL or lies below one.
  bool isServiceUrl(const std::string& url) const;

 private:
  base::Future<render::TovikHttpResponse> answer(std::string method, std::string url,
                                                 render::TovikHttpRequestOptions options);

  std::shared_ptr<render::TovikHttpClientInterface> inner_;
  std::shared_ptr<HttpMockStore> store_;
  std::vector<std::string> serviceUrls_;
};

}  // namespace tovik::app
