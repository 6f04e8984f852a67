/*
 * Fills the request options for two common verbs and passes them to the given client, whose future
 * is returned as it comes.
 */
#include "render/runtime/hosts/tovik_http_client_interface.h"

namespace tovik::render {

base::Future<TovikHttpResponse> TovikHttpVerbs::get(TovikHttpClientInterface& client, const std::string& url,
                                                    std::optional<TovikHttpHeaders> headers) {
  TovikHttpRequestOptions options;
  // Absent headers stay absent rather than becoming an empty map; body and query parameters are
  // left unset.
  options.headers = std::move(headers);
  return client.send("GET", url, options);
}

base::Future<TovikHttpResponse> TovikHttpVerbs::post(TovikHttpClientInterface& client, const std::string& url,
                                                     std::optional<std::string> body,
                                                     std::optional<TovikHttpHeaders> headers) {
  TovikHttpRequestOptions options;
  options.body = std::move(body);
  options.headers = std::move(headers);
  return client.send("POST", url, options);
}

}  // namespace tovik::render
