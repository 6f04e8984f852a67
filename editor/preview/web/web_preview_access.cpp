/*
 * Decides whether a request may use the preview server and builds the answer for one that may not,
 * or that comes to trade a ticket. webPreviewAccess tests Host, then Origin, then the fetch
 * metadata, and only after these the cookie and the ticket, so a request turned away early uses up
 * no ticket. webPreviewAccessAnswer turns that verdict into no answer, a refusal, or a new cookie
 * with a way back to the same path. Cookie values and tickets live in the two stores the caller's
 * check points to, and either pointer may be null.
 */
#include "editor/preview/web/web_preview_access.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "base/crypto/crypto_primitives.h"
#include "base/net/http_server_request.h"
#include "editor/preview/web/web_preview_handoff.h"
#include "editor/preview/web/web_preview_sessions.h"
#include "editor/preview/web/web_preview_tickets.h"

namespace tovik::editor {

namespace {

// The whole value is compared, port included: for port 8080, "localhost:8080" passes while
// "localhost" and "localhost:80801" do not.
bool isWebPreviewHost(const std::string& host, std::uint16_t port) {
  const std::string suffix = ":" + std::to_string(port);
  return host == "localhost" + suffix || host == "127.0.0.1" + suffix;
}

bool isWebPreviewOrigin(const std::string& origin, std::uint16_t port) {
  const std::string suffix = ":" + std::to_string(port);
  return origin == "http://localhost" + suffix || origin == "http://127.0.0.1" + suffix;
}

std::string_view trimmedCookiePart(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Opening a session and admitting its cookie later both go through this pair of ports, so the two
// must keep describing the peer in the same way.
WebPreviewPeer peerOf(const base::HttpServerRequest& request) { return {request.localPort, request.peerPort}; }

// Tries each cookie of the given name and stops at the first value the sessions admit, so a stale
// duplicate ahead of a good one does no harm. Without sessions nothing is admitted. Header names
// are matched in lower case.
bool cookieAdmits(const base::HttpServerRequest& request, const std::string& name, WebPreviewSessions* sessions) {
  if (!sessions) return false;
  for (const auto& [header, value] : request.headers) {
    if (header != "cookie") continue;
    std::string_view rest = value;
    while (!rest.empty()) {
      const std::size_t semicolon = rest.find(';');
      std::string_view part = trimmedCookiePart(rest.substr(0, semicolon));
      rest = semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
      // Split at the first "=", so a value may hold further ones; a part without any is skipped.
      const std::size_t equals = part.find('=');
      if (equals == std::string_view::npos || trimmedCookiePart(part.substr(0, equals)) != name) continue;
      if (sessions->admits(std::string(trimmedCookiePart(part.substr(equals + 1))), peerOf(request))) return true;
    }
  }
  return false;
}

// The request's raw query without the ticket parameter, as "?…" or empty.
std::string previewQueryWithoutTicket(const std::string& target) {
  const std::size_t question = target.find('?');
  if (question == std::string::npos) return {};
  std::string_view rest = std::string_view(target).substr(question + 1);
  std::string kept;
  const std::string prefix = std::string(kWebPreviewTicketParameter) + "=";
  while (!rest.empty()) {
    const std::size_t amp = rest.find('&');
    std::string_view part = rest.substr(0, amp);
    rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
    // The prefix ends in "=", so a longer name such as tovik_ticket2 stays.
    // "/a?x=1&tovik_ticket=ab&&y=2" gives "?x=1&y=2": the ticket and the empty part go, the order
    // of the rest is kept.
    if (part.empty() || part == kWebPreviewTicketParameter || part.rfind(prefix, 0) == 0) continue;
    kept += kept.empty() ? "?" : "&";
    kept += part;
  }
  return kept;
}

// Browsers drop tabs and line breaks from an address and read "\" as "/", so "/\host" or
// "/\t/host" would lead to another host; spaces and other controls have no place in a header.
bool previewLocationLeadsElsewhere(std::string_view text) {
  // A leading "//" starts a host name in a relative address, so "//host/a" would leave this
  // server.
  if (text.rfind("//", 0) == 0) return true;
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F || c == '\\';
  });
}

// Bytes outside ASCII, percent-encoded, so the header carries ASCII only.
std::string previewLocationInAscii(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // ASCII passes unchanged, "%" too, so escapes already in the target are not encoded twice; the
    // bytes C3 A9 become "%C3%A9".
    if (byte < 0x80) {
      out += c;
    } else {
      out += '%';
      out += kDigits[byte >> 4];
      out += kDigits[byte & 15];
    }
  }
  return out;
}

// Only a path of this server: anything a browser could resolve elsewhere leads to "/" instead.
std::string previewTradeLocation(const std::string& target) {
  const std::size_t question = target.find('?');
  const std::string path = question == std::string::npos ? target : target.substr(0, question);
  const std::string location = path + previewQueryWithoutTicket(target);
  // The check covers the query as well as the path, and runs before the encoding: a backslash in
  // either one sends the browser to "/".
  if (path.empty() || path[0] != '/' || previewLocationLeadsElsewhere(location)) return "/";
  return previewLocationInAscii(location);
}

}  // namespace

std::string makeWebPreviewToken() { return base::crypto::randomHex(16); }

// Browsers share cookies between the ports of a host, so the port in the name keeps two preview
// servers from overwriting each other's cookie.
std::string webPreviewCookieName(std::uint16_t port) { return "tovik_preview_" + std::to_string(port); }

// The ticket has to go before the fragment, which browsers do not send: "/p?a=1#top" with ticket
// ab becomes "/p?a=1&tovik_ticket=ab#top". The ticket is inserted as it is, without escaping.
std::string withWebPreviewTicket(const std::string& address, const std::string& ticket) {
  const std::size_t hash = address.find('#');
  std::string head = hash == std::string::npos ? address : address.substr(0, hash);
  const std::string fragment = hash == std::string::npos ? std::string() : address.substr(hash);
  head += head.find('?') == std::string::npos ? "?" : "&";
  return head + kWebPreviewTicketParameter + "=" + ticket + fragment;
}

// Not a pure test: a verdict of trade or tradeByPage has used up the ticket, so ask once per
// request and act on that answer.
WebPreviewAccess webPreviewAccess(const base::HttpServerRequest& request, const WebPreviewAccessCheck& check) {
  const std::string* host = request.header("host");
  if (!host || !isWebPreviewHost(*host, check.port)) return WebPreviewAccess::foreign;
  const std::string* origin = request.header("origin");
  if (origin && !isWebPreviewOrigin(*origin, check.port)) return WebPreviewAccess::foreign;
  if (check.requireOwnOrigin && !origin) return WebPreviewAccess::foreign;
  const std::string* ticket = request.param(kWebPreviewTicketParameter);
  // A browser names a request that another site's page makes, also one without an Origin (an
  // image, a script, a form). Only a ticket the person handed on opens a top-level page then.
  if (const std::string* site = request.header("sec-fetch-site"); site && (*site == "cross-site" || *site == "same-site")) {
    const std::string* mode = request.header("sec-fetch-mode");
    const std::string* destination = request.header("sec-fetch-dest");
    const bool opensPage = mode && *mode == "navigate" && destination && *destination == "document" &&
                           request.method == "GET";
    // Redeeming stands last in the condition, so a cross-site image or form that carries a ticket
    // is refused without spending it.
    if (opensPage && ticket && check.tickets && check.tickets->redeem(*ticket)) return WebPreviewAccess::tradeByPage;
    return WebPreviewAccess::foreign;
  }
  // The cookie comes before the ticket: a browser already admitted that opens a ticket address
  // again leaves the ticket unspent.
  if (cookieAdmits(request, webPreviewCookieName(check.port), check.sessions)) return WebPreviewAccess::allowed;
  if (ticket && check.tickets && check.tickets->redeem(*ticket)) return WebPreviewAccess::trade;
  return WebPreviewAccess::unauthorised;
}

std::optional<base::HttpServerResponse> webPreviewAccessAnswer(const base::HttpServerRequest& request,
                                                               const WebPreviewAccessCheck& check) {
  const WebPreviewAccess access = webPreviewAccess(request, check);
  switch (access) {
    case WebPreviewAccess::allowed:
      return std::nullopt;
    case WebPreviewAccess::foreign:
      return base::HttpServerResponse{403, "text/plain; charset=utf-8", "forbidden", nullptr};
    case WebPreviewAccess::unauthorised:
      return base::HttpServerResponse{401, "text/plain; charset=utf-8", "unauthorised", nullptr};
    case WebPreviewAccess::trade:
    case WebPreviewAccess::tradeByPage:
      break;
  }
  // With no sessions there is no value to put in a cookie, so the trade ends as unauthorised.
  if (!check.sessions) return base::HttpServerResponse{401, "text/plain; charset=utf-8", "unauthorised", nullptr};
  const std::string cookie = webPreviewCookieName(check.port) + "=" + check.sessions->openFor(peerOf(request)) +
                             "; HttpOnly; SameSite=Strict; Path=/";
  const std::string location = previewTradeLocation(request.target);
  if (access == WebPreviewAccess::tradeByPage) {
    // A navigation this server's own page starts is same-site, so the cookie goes with it.
    base::HttpServerResponse page{200, "text/html; charset=utf-8",
                                  "<!doctype html><meta charset=\"utf-8\"><meta http-equiv=\"refresh\" content=\"0;url=" +
                                      htmlEscaped(location) + "\">",
                                  nullptr};
    // This page's own address still holds the ticket; no-referrer keeps it out of the Referer
    // header of the request that follows.
    page.headers = {{"Set-Cookie", cookie}, {"Cache-Control", "no-store"}, {"Referrer-Policy", "no-referrer"}};
    return page;
  }
  // A 303 makes the browser fetch the location with GET, whatever method brought the ticket.
  base::HttpServerResponse response{303, "text/plain; charset=utf-8", "", nullptr};
  response.headers = {{"Set-Cookie", cookie}, {"Location", location}};
  return response;
}

}  // namespace tovik::editor
