/*
 * Makes two kinds of GET request to the content service: one for the current manifest, with the
 * runtime version and the build's certificates in the query, and one for a single blob, with its
 * hash in the path. Both answer none for a status other than 200 and let the client's exceptions
 * through. Content is passed on as received, and judging it is left to the caller.
 */
#include "app/content/http_content_transport.h"

#include <openssl/evp.h>

#include "app/http/common_http_client.h"
#include "base/json/json.h"

namespace tovik::app {
namespace {

// Encodes with the URL alphabet but keeps the "=" padding.
std::string base64UrlPadded(const std::string& text) {
  // Each group of three bytes, full or begun, takes four characters, and EVP_EncodeBlock adds a
  // closing NUL. Four bytes of text need 4 * 2 + 1 = 9; the call returns 8, and the resize below
  // cuts the NUL off.
  std::string encoded(4 * ((text.size() + 2) / 3) + 1, '\0');
  const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                     reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  encoded.resize(static_cast<std::size_t>(length));
  for (char& c : encoded) {
    if (c == '+') c = '-';
    if (c == '/') c = '_';
  }
  return encoded;
}

}  // namespace

HttpContentTransport::HttpContentTransport(std::string baseUrl, platform::BuildCertificate certificate,
                                           std::vector<platform::SigningCertificate> chain,
                                           std::shared_ptr<CommonHttpClient> client, ContentRequestLimits limits)
    : baseUrl_(std::move(baseUrl)),
      certificate_(std::move(certificate)),
      chain_(std::move(chain)),
      client_(std::move(client)),
      limits_(limits) {}

HttpContentTransport::~HttpContentTransport() = default;

std::string HttpContentTransport::buildQueryValue() const {
  base::Json chain = base::Json::array();
  for (const platform::SigningCertificate& link : chain_) chain.push_back(link.toJson());
  base::Json build = base::Json::object();
  build["certificate"] = certificate_.toJson();
  build["chain"] = std::move(chain);
  return base64UrlPadded(base::writeCompactJson(build));
}

base::Future<std::optional<std::string>> HttpContentTransport::fetchManifest() {
  // The local copy keeps the client alive while the coroutine waits, and no member is used after
  // the wait.
  std::shared_ptr<CommonHttpClient> client = client_;
  const HttpQuery query{{"runtime", std::to_string(kContentRuntimeVersion)}, {"build", buildQueryValue()}};
  base::Future<base::HttpResponse> request = client->get(baseUrl_ + "/v1/current", {}, query, {limits_.manifest, std::nullopt});
  const base::HttpResponse response = co_await request;
  if (response.statusCode != 200) co_return std::nullopt;
  co_return response.body;
}

base::Future<std::optional<std::vector<std::uint8_t>>> HttpContentTransport::fetchBlob(const std::string& sha256Hex) {
  std::shared_ptr<CommonHttpClient> client = client_;
  base::Future<base::HttpResponse> request = client->get(baseUrl_ + "/v1/blob/" + sha256Hex, {}, {}, {std::nullopt, limits_.blobStall});
  const base::HttpResponse response = co_await request;
  if (response.statusCode != 200) co_return std::nullopt;
  // The body stands in when the response has no bytes. If both are empty, a 200 answer gives an
  // empty vector, not none.
  const std::string& raw = response.bytes.empty() ? response.body : response.bytes;
  co_return std::vector<std::uint8_t>(raw.begin(), raw.end());
}

}  // namespace tovik::app
