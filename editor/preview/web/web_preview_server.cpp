#include "editor/preview/web/web_preview_server.h"

#include <algorithm>

#include "base/async/exception_text.h"
#include "base/files/file_system.h"
#include "base/loop/event_loop.h"
#include "base/net/http_server.h"
#include "base/net/http_server_request.h"
#include "base/net/websocket_handshake.h"
#include "editor/preview/web/web_preview_access.h"
#include "editor/preview/web/web_preview_content_type.h"
#include "editor/preview/web/web_preview_scripts.h"
#include "web/site/project_site.h"
#include "web/site/serving/site_page_response.h"

namespace tovik::editor {

namespace {

base::HttpServerResponse emptyAnswer(int status) {
  return base::HttpServerResponse{status, "text/plain; charset=utf-8", "", nullptr};
}

base::Future<std::string> servedAssetBytes(std::shared_ptr<web::ProjectSite> site, std::string relative) {
  base::Future<std::optional<std::string>> reading = site->readAsset(relative);
  std::optional<std::string> bytes = co_await reading;
  co_return bytes.value_or(std::string());
}

bool tagListHolds(const std::string& header, const std::string& tag) {
  std::size_t start = 0;
  while (start <= header.size()) {
    std::size_t comma = header.find(',', start);
    if (comma == std::string::npos) comma = header.size();
    std::string part = header.substr(start, comma - start);
    const auto first = part.find_first_not_of(" \t");
    const auto last = part.find_last_not_of(" \t");
    if (first != std::string::npos && part.substr(first, last - first + 1) == tag) return true;
    start = comma + 1;
  }
  return false;
}

// A path that climbs out of the project is no asset of it.
bool climbsOut(const std::string& relative) {
  std::size_t start = 0;
  while (start <= relative.size()) {
    std::size_t slash = relative.find('/', start);
    if (slash == std::string::npos) slash = relative.size();
    if (relative.compare(start, slash - start, "..") == 0 && slash - start == 2) return true;
    start = slash + 1;
  }
  return false;
}

}  // namespace

WebPreviewServer::WebPreviewServer() : token_(makeWebPreviewToken()) {}

WebPreviewServer::~WebPreviewServer() {
  for (const auto& client : clients_) client->close(base::websocket::close_code::kGoingAway, {});
  if (listener_) listener_->close();
}

base::Future<std::string> WebPreviewServer::start(std::string projectRoot, std::optional<std::string> configuration) {
  auto keep = shared_from_this();
  if (!site_ || projectRoot_ != projectRoot || configuration_ != configuration) {
    configuration_ = configuration;
    base::Future<void> loading = loadSite(projectRoot);
    co_await loading;
  }
  if (!listener_) bind();
  co_return *baseUrl();
}

base::Future<void> WebPreviewServer::loadSite(std::string root) {
  auto keep = shared_from_this();
  base::Future<std::shared_ptr<web::ProjectSite>> loading = web::ProjectSite::load(root, configuration_);
  std::shared_ptr<web::ProjectSite> site = co_await loading;
  site->setDocumentForm(web::DocumentForm::preview);
  site->setStampSources(web::SourceStamps::on);
  projectRoot_ = root;
  site->setOverrides(mergedOverrides());
  site_ = std::move(site);
}

std::map<std::string, std::string> WebPreviewServer::mergedOverrides() const {
  if (virtualPages_.empty() || !projectRoot_) return overrides_;
  std::map<std::string, std::string> merged = overrides_;
  for (const auto& [name, source] : virtualPages_) merged[*projectRoot_ + "/tovik/" + name + ".tovik"] = source;
  return merged;
}

void WebPreviewServer::bind() {
  std::weak_ptr<WebPreviewServer> weak = weak_from_this();
  listener_ = std::make_unique<base::HttpServer>(
      base::EventLoop::current(), [weak](base::HttpServerRequest request) -> base::Future<base::HttpServerResponse> {
        auto self = weak.lock();
        if (!self) return base::makeReadyFuture(emptyAnswer(503));
        return self->handle(std::move(request));
      });
  listener_->setMaxBodyBytes(kMaxRequestBodyBytes);
  listener_->setHeadCheck(
      [weak](const base::HttpServerRequest& head) -> std::optional<base::HttpServerResponse> {
        auto self = weak.lock();
        if (!self) return emptyAnswer(503);
        return self->accessRefusal(head);
      });
  listener_->listenOnLoopback(0);
}

std::uint16_t WebPreviewServer::port() const { return listener_ ? listener_->port() : 0; }

std::optional<std::string> WebPreviewServer::baseUrl() const {
  if (!listener_ || port() == 0) return std::nullopt;
  return "http://localhost:" + std::to_string(port()) + "/";
}

std::optional<std::string> WebPreviewServer::pageUrl(const std::string& path) const {
  std::optional<std::string> base = baseUrl();
  if (!base) return std::nullopt;
  return *base + (path.rfind('/', 0) == 0 ? path.substr(1) : path);
}

std::string WebPreviewServer::oneUseAddress(const std::string& address) {
  return withWebPreviewTicket(address, tickets_.issue());
}

std::string WebPreviewServer::handoffAddress(const std::string& address, std::function<void()> used) {
  std::string ticket = tickets_.issue(WebPreviewTickets::kHandoffLifetime);
  // A page never read leaves its entry behind; the tickets keep only so many anyway.
  if (handoffsWaiting_.size() >= WebPreviewTickets::kMaxOutstanding) handoffsWaiting_.erase(handoffsWaiting_.begin());
  handoffsWaiting_[ticket] = std::move(used);
  tickets_.setOnRedeemed([this](const std::string& redeemed) {
    const auto found = handoffsWaiting_.find(redeemed);
    if (found == handoffsWaiting_.end()) return;
    std::function<void()> told = std::move(found->second);
    handoffsWaiting_.erase(found);
    if (told) told();
  });
  return withWebPreviewTicket(address, ticket);
}

std::string WebPreviewServer::openSession() { return listener_ && port() != 0 ? sessions_.open() : std::string(); }

std::string WebPreviewServer::cookieName() const { return listener_ ? webPreviewCookieName(port()) : std::string(); }

void WebPreviewServer::setOverrides(std::map<std::string, std::string> overrides) {
  overrides_ = std::move(overrides);
  if (site_) site_->setOverrides(mergedOverrides());
}

void WebPreviewServer::setVirtualPage(const std::string& name, const std::optional<std::string>& source) {
  if (source) virtualPages_[name] = *source;
  else virtualPages_.erase(name);
  if (site_) site_->setOverrides(mergedOverrides());
}

base::Future<void> WebPreviewServer::reload() {
  auto keep = shared_from_this();
  if (!projectRoot_) co_return;
  base::Future<void> loading = loadSite(*projectRoot_);
  co_await loading;
}

base::Future<void> WebPreviewServer::stop() {
  const auto open = std::move(clients_);
  clients_.clear();
  for (const auto& client : open) client->close(base::websocket::close_code::kGoingAway, {});
  if (listener_) listener_->close();
  listener_.reset();
  endWaitingRequests();
  site_ = nullptr;
  projectRoot_ = std::nullopt;
  // The next listener's browsers get values of their own.
  sessions_ = WebPreviewSessions();
  return base::makeReadyFuture();
}

base::Future<void> WebPreviewServer::dispose() {
  auto keep = shared_from_this();
  base::Future<void> stopping = stop();
  co_await stopping;
  if (!messages_.isClosed()) messages_.close();
}

std::optional<base::HttpServerResponse> WebPreviewServer::accessRefusal(const base::HttpServerRequest& head) {
  const WebPreviewAccessCheck check{port(), &sessions_, head.path == "/_bridge", &tickets_};
  return webPreviewAccessAnswer(head, check);
}

// Only requests that passed the access check on their head come here.
base::Future<base::HttpServerResponse> WebPreviewServer::handle(base::HttpServerRequest request) {
  if (request.path == "/_bridge") return base::makeReadyFuture(answerBridge(request));
  if (request.path.rfind(kWebPreviewProxyPrefix, 0) == 0)
    return forwardWebPreviewRequest(std::move(request), proxyPolicy_);
  return answerSite(std::move(request));
}

base::Future<base::HttpServerResponse> WebPreviewServer::answerSite(base::HttpServerRequest request) {
  auto keep = shared_from_this();
  std::shared_ptr<web::ProjectSite> site = site_;
  if (!site) co_return emptyAnswer(503);
  std::optional<std::string> decoded = decodeUriComponent(request.path);
  if (!decoded) co_return emptyAnswer(400);
  const std::string relative = decoded->substr(1);
  std::string error;
  try {
    if (relative == "favicon.ico" || relative == "apple-touch-icon.png") {
      if (std::optional<std::string> icon = site->rootIcon(relative)) {
        base::HttpServerResponse response{200, webPreviewAssetContentType(relative), base::readFile(*icon), nullptr};
        response.headers = {{"Cache-Control", "no-cache"}};
        co_return response;
      }
    }
    if (relative.rfind("data/", 0) == 0) {
      base::Future<base::HttpServerResponse> answering = answerAsset(site, relative, request);
      co_return co_await answering;
    }
    std::optional<std::string> language = forcedLocale_;
    if (!language) {
      if (const std::string* accept = request.header("accept-language")) language = *accept;
      else language = defaultAcceptLanguage;
    }
    base::Future<base::HttpServerResponse> answering = answerPage(site, relative, language);
    co_return co_await answering;
  } catch (...) {
    error = base::exceptionText(std::current_exception());
  }
  web::SitePageResponse failed = web::pageFailureResponse(error, forcedLocale_);
  setWarnings(failed.warnings);
  co_return base::HttpServerResponse{failed.status, failed.contentType, std::move(failed.body), nullptr};
}

base::Future<base::HttpServerResponse> WebPreviewServer::answerAsset(std::shared_ptr<web::ProjectSite> site,
                                                                     std::string relative,
                                                                     const base::HttpServerRequest& requestGiven) {
  const base::HttpServerRequest request = requestGiven;
  auto keep = shared_from_this();
  if (climbsOut(relative)) co_return emptyAnswer(404);
  base::Future<std::optional<std::string>> tagging = assetTags_.tagFor(
      site->root() + "/" + relative, [site, relative] { return servedAssetBytes(site, relative); });
  const std::optional<std::string> tag = co_await tagging;
  if (!tag) co_return emptyAnswer(404);
  if (const std::string* match = request.header("if-none-match"); match && tagListHolds(*match, *tag)) {
    base::HttpServerResponse notModified = emptyAnswer(304);
    notModified.headers = {{"ETag", *tag}, {"Cache-Control", "no-cache"}};
    co_return notModified;
  }
  base::Future<std::optional<std::string>> reading = site->readAsset(relative);
  std::optional<std::string> bytes = co_await reading;
  if (!bytes) co_return emptyAnswer(404);
  base::HttpServerResponse response{200, webPreviewAssetContentType(relative), std::move(*bytes), nullptr};
  response.headers = {{"ETag", *tag}, {"Cache-Control", "no-cache"}};
  co_return response;
}

base::Future<base::HttpServerResponse> WebPreviewServer::answerPage(std::shared_ptr<web::ProjectSite> site,
                                                                    std::string relative,
                                                                    std::optional<std::string> language) {
  auto keep = shared_from_this();
  base::Future<web::SitePageResponse> rendering = web::respondToPage(*site, relative, language, forcedLocale_);
  web::SitePageResponse page = co_await rendering;
  if (page.status == 200) {
    setWarnings(std::move(page.warnings));
    co_return base::HttpServerResponse{200, "text/html; charset=utf-8", injectWebPreviewBridge(page.body), nullptr};
  }
  if (page.status != 404) setWarnings(std::move(page.warnings));
  co_return base::HttpServerResponse{page.status, page.contentType, std::move(page.body), nullptr};
}

void WebPreviewServer::setWarnings(std::vector<web::CompileWarning> warnings) {
  // Equal lists notify no one.
  warnings_.setValue(std::move(warnings));
}

}  // namespace tovik::editor
