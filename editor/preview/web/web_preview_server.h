#pragma once

// The local server of the website preview: the project's pages compiled on request (from the
// editor's unsaved texts and the agents' in-memory pages), its assets with entity tags, a relay
// for the pages' cross-origin fetches, and one bridge socket per open page. It listens on
// 127.0.0.1 only, and every route wants a cookie of one browser's own (see web_preview_access.h), checked on
// the request's head before any of its body is read.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/async/stream.h"
#include "base/async/stream_controller.h"
#include "base/json/json.h"
#include "editor/preview/web/asset_etag_cache.h"
#include "editor/preview/web/web_preview_proxy.h"
#include "editor/preview/web/web_preview_server_base.h"
#include "editor/preview/web/web_preview_sessions.h"
#include "editor/preview/web/web_preview_tickets.h"
#include "quillon/foundation/change_notifier.h"
#include "web/compile_warning.h"

namespace base {
class HttpServer;
class WebSocketConnection;
struct HttpServerRequest;
struct HttpServerResponse;
}  // namespace base

namespace tovik::web {
class ProjectSite;
}

namespace tovik::editor {

class WebPreviewServer final : public WebPreviewServerBase, public std::enable_shared_from_this<WebPreviewServer> {
 public:
  static constexpr std::size_t kMaxRequestBodyBytes = 16 * 1024 * 1024;
  static constexpr std::chrono::seconds kFactsWait{6};
  static constexpr std::chrono::seconds kInspectWait{2};

  WebPreviewServer();
  ~WebPreviewServer() override;
  WebPreviewServer(const WebPreviewServer&) = delete;
  WebPreviewServer& operator=(const WebPreviewServer&) = delete;

  // Loads the site when the root or configuration changed or none is loaded, binds once, and
  // answers the base address. A site that cannot be loaded fails the call.
  base::Future<std::string> start(std::string projectRoot, std::optional<std::string> configuration);
  // "http://localhost:<port>/"; none while unbound.
  std::optional<std::string> baseUrl() const;
  std::optional<std::string> pageUrl(const std::string& path) const override;
  // An address of this server with a one-use ticket, which the server trades once for its
  // cookie: what goes to another program, so that the token never stands on a command line.
  std::string oneUseAddress(const std::string& address);
  // The same with a ticket that waits a minute, for a page a browser reads once it has started;
  // `used` is told once the ticket was traded, on the server's loop.
  std::string handoffAddress(const std::string& address, std::function<void()> used);
  // The run's secret: never sent anywhere, and no key to the server.
  const std::string& token() const { return token_; }
  // A fresh cookie value for one browser the studio drives itself (set over its protocol): it
  // opens this server only, and only for the process that first presents it. Empty while
  // unbound.
  std::string openSession();
  // The cookie that carries the session value: "tovik_preview_<port>"; empty while unbound.
  std::string cookieName() const;
  std::uint16_t port() const;

  void setOverrides(std::map<std::string, std::string> overrides) override;
  void setVirtualPage(const std::string& name, const std::optional<std::string>& source) override;
  base::Future<void> reload() override;
  // Closes the bridge sockets and the listener and forgets the site; settings stay.
  base::Future<void> stop();
  base::Future<void> dispose();

  // What pages send over the bridge, as JSON objects.
  base::Stream<base::Json> messages() const { return messages_.stream(); }
  // The warnings of the page served last; observers hear of a change only.
  quillon::ValueListenable<std::vector<web::CompileWarning>>& warnings() { return warnings_; }
  // The Accept-Language of page requests that carry none while no locale is forced.
  std::optional<std::string> defaultAcceptLanguage;
  void setProxyPolicy(WebPreviewProxyPolicy policy) { proxyPolicy_ = policy; }
  const std::optional<std::string>& forcedLocale() const { return forcedLocale_; }
  std::size_t clientCount() const { return clients_.size(); }
  bool hasSite() const { return site_ != nullptr; }

  // The bridge: commands to every open page, and two requests that wait for the first answer.
  void setVariable(const std::string& name, const base::Json& value) override;
  void setLocale(const std::string& code) override;
  void setBrightness(const std::string& brightness) override;
  void notifyReload() override;
  void highlightElement(const std::string& id) override;
  void clearHighlight() override;
  void setSelectMode(bool enabled) override;
  void navigateTo(const std::string& path) override;
  base::Future<WebInspectResult> requestInspect() override;
  base::Future<std::optional<base::Json>> requestScreenFacts() override;

 private:
  base::Future<void> loadSite(std::string root);
  std::map<std::string, std::string> mergedOverrides() const;
  void bind();
  std::optional<base::HttpServerResponse> accessRefusal(const base::HttpServerRequest& head);
  base::Future<base::HttpServerResponse> handle(base::HttpServerRequest request);
  base::Future<base::HttpServerResponse> answerSite(base::HttpServerRequest request);
  base::Future<base::HttpServerResponse> answerAsset(std::shared_ptr<web::ProjectSite> site, std::string relative,
                                                     const base::HttpServerRequest& request);
  base::Future<base::HttpServerResponse> answerPage(std::shared_ptr<web::ProjectSite> site, std::string relative,
                                                    std::optional<std::string> language);
  base::HttpServerResponse answerBridge(const base::HttpServerRequest& request);
  void failurePage(base::HttpServerResponse& response, const std::string& error);
  void setWarnings(std::vector<web::CompileWarning> warnings);
  void broadcast(const base::Json& message);
  // The first message of the type after subscribing, sent the command; none after the wait, at
  // once from a stopped server, and as the server stops for a request still waiting.
  base::Future<std::optional<base::Json>> request(std::string command, std::chrono::milliseconds wait);
  // Ends every request still waiting with none.
  void endWaitingRequests();

  std::string token_;
  WebPreviewTickets tickets_;
  // Hand-off tickets not traded yet, each with whom to tell when it is.
  std::map<std::string, std::function<void()>> handoffsWaiting_;
  WebPreviewSessions sessions_;
  std::unique_ptr<base::HttpServer> listener_;
  std::shared_ptr<web::ProjectSite> site_;
  std::optional<std::string> projectRoot_;
  std::optional<std::string> configuration_;
  AssetEtagCache assetTags_;
  std::vector<std::shared_ptr<base::WebSocketConnection>> clients_;
  base::StreamController<base::Json> messages_;
  // The answers requests still wait for. A waiting request holds the server, and its answer is
  // held by the server's message listener: ended only by the answer, the pair would outlive a
  // server stopped before its pages answered.
  std::vector<std::weak_ptr<base::Promise<std::optional<base::Json>>>> waitingAnswers_;
  quillon::ValueNotifier<std::vector<web::CompileWarning>> warnings_{{}};
  std::map<std::string, std::string> overrides_;
  std::map<std::string, std::string> virtualPages_;
  std::optional<std::string> forcedLocale_;
  std::optional<std::string> brightness_;
  bool brightnessSet_ = false;
  WebPreviewProxyPolicy proxyPolicy_;
};

}  // namespace tovik::editor
