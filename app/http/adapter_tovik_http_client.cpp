/*
 * Sends a document's request through the common client and turns the answer into the renderer's
 * response type, keeping just the status and the body. send hands its arguments to the dispatch
 * coroutine, which merges the headers, picks the client call by verb, awaits it and logs the
 * outcome; a failure is logged and rethrown to whoever awaits the result.
 */
#include "app/http/adapter_tovik_http_client.h"

#include <exception>
#include <utility>

#include "app/http/common_http_client.h"
#include "app/http/common_http_headers.h"
#include "base/async/exception_text.h"

namespace tovik::app {

AdapterTovikHttpClient::AdapterTovikHttpClient(std::shared_ptr<CommonHttpHeaders> headers,
                                               std::shared_ptr<CommonHttpClient> client)
    : headers_(std::move(headers)), client_(std::move(client)) {}

base::Future<render::TovikHttpResponse> AdapterTovikHttpClient::send(
    const std::string& method, const std::string& url, const render::TovikHttpRequestOptions& options) {
  return dispatch(method, url, options);
}

// Takes its arguments by value because a coroutine's reference parameters can dangle once it
// suspends, and the log lines after co_await still read method and url.
base::Future<render::TovikHttpResponse> AdapterTovikHttpClient::dispatch(
    std::string method, std::string url, render::TovikHttpRequestOptions options) {
  base::HttpHeaderList extra;
  if (options.headers) extra.assign(options.headers->begin(), options.headers->end());
  const base::HttpHeaderList headers = headers_->getHeaders(extra);

  std::exception_ptr failure;
  base::HttpResponse response;
  try {
    // The comparison is case-sensitive, so "get" ends in the 501 branch. options.body is not
    // passed on for GET and DELETE.
    if (method == "GET") {
      response = co_await client_->get(url, headers);
    } else if (method == "POST") {
      response = co_await client_->post(url, options.body, headers);
    } else if (method == "PUT") {
      response = co_await client_->put(url, options.body, headers);
    } else if (method == "DELETE") {
      response = co_await client_->deleteRequest(url, headers);
    } else {
      log().error(method + ": " + url + " — глагол не поддержан транспортом");
      co_return render::TovikHttpResponse{501, ""};
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    log().error(method + ": " + url + " Error: " + base::exceptionText(failure));
    std::rethrow_exception(failure);
  }
  log().info(method + ": " + std::to_string(response.statusCode) + " " + url);
  co_return render::TovikHttpResponse{response.statusCode, std::move(response.body)};
}

}  // namespace tovik::app
