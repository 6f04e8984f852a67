/*
 * Shows the desktop's own file dialog through the portal service on the session bus and turns its
 * answer into a local path. chooseFileWithPortal starts a worker thread, which runs the blocking
 * exchange in askFileChooserPortal on a private GLib main context and posts the result back to the
 * caller's loop. The exchange subscribes to the answer signal before it makes the call, since the
 * user's choice arrives as a signal and not in the call's reply. onPortalResponse fills a
 * PortalResponse on the worker's stack, and pathOfFileUri decodes the address in it.
 */
#include "editor/core/fs/portal_file_chooser.h"

#include <gio/gio.h>

#include <atomic>
#include <memory>
#include <thread>

#include "base/loop/event_loop.h"
#include "base/text/ascii.h"

namespace tovik::editor {
namespace {

constexpr const char* kPortalService = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
// Bounds the two bus calls; the time the user spends in the dialog comes after the reply and is
// not counted.
constexpr int kPortalCallTimeoutMs = 5000;

struct PortalResponse {
  bool done = false;
  guint32 code = 2;
  std::optional<std::string> uri;
};

void onPortalResponse(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                      GVariant* parameters, gpointer data) {
  auto* response = static_cast<PortalResponse*>(data);
  GVariant* results = nullptr;
  g_variant_get(parameters, "(u@a{sv})", &response->code, &results);
  if (results) {
    const gchar** uris = nullptr;
    // "^a&s" allocates the array but borrows the strings from results, so the text is copied
    // first, then the array alone is freed, and results goes last.
    if (g_variant_lookup(results, "uris", "^a&s", &uris) && uris && uris[0])
      response->uri = std::string(uris[0]);
    g_free(uris);
    g_variant_unref(results);
  }
  // Set even when no address came, as this flag is what ends the waiting loop.
  response->done = true;
}

// The portal's request object path: the caller's unique name without ":" and with "." as "_".
std::string portalRequestPath(GDBusConnection* bus, const std::string& token) {
  std::string sender = g_dbus_connection_get_unique_name(bus);
  if (!sender.empty() && sender.front() == ':') sender.erase(0, 1);
  // For the name ":1.42" and the token "t" the path ends in "/request/1_42/t".
  for (char& c : sender)
    if (c == '.') c = '_';
  return std::string(kPortalPath) + "/request/" + sender + "/" + token;
}

std::string portalToken() {
  static std::atomic<unsigned> counter{0};
  // The counter keeps the tokens of one process apart even if two random parts coincide. Letters,
  // digits and "_" are what an object path element may hold.
  return "tovik" + std::to_string(g_random_int()) + "_" + std::to_string(counter++);
}

GVariant* portalOptions(const FileChooserRequest& request, const std::string& token) {
  GVariantBuilder options;
  g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
  g_variant_builder_add(&options, "{sv}", "modal", g_variant_new_boolean(TRUE));
  if (request.kind == FileChooserRequest::Kind::folder)
    g_variant_builder_add(&options, "{sv}", "directory", g_variant_new_boolean(TRUE));
  else if (request.kind == FileChooserRequest::Kind::save && !request.suggestedName.empty())
    g_variant_builder_add(&options, "{sv}", "current_name",
                          g_variant_new_string(request.suggestedName.c_str()));
  if (!request.filters.empty()) {
    GVariantBuilder filters;
    g_variant_builder_init(&filters, G_VARIANT_TYPE("a(sa(us))"));
    for (const FileChooserFilter& filter : request.filters) {
      GVariantBuilder patterns;
      g_variant_builder_init(&patterns, G_VARIANT_TYPE("a(us)"));
      for (const std::string& extension : filter.extensions)
        g_variant_builder_add(&patterns, "(us)", 0u, ("*." + extension).c_str());
      // Passing the builder consumes it, so patterns is started afresh for each filter. The
      // extension "png" travels as the pair (0, "*.png").
      g_variant_builder_add(&filters, "(sa(us))", filter.label.c_str(), &patterns);
    }
    g_variant_builder_add(&options, "{sv}", "filters", g_variant_builder_end(&filters));
  }
  if (request.startFolder)
    g_variant_builder_add(&options, "{sv}", "current_folder",
                          g_variant_new_bytestring(request.startFolder->c_str()));
  // The result is a floating reference, which the bus call takes over, so the caller does not
  // release it.
  return g_variant_new("(ssa{sv})", "", request.title.c_str(), &options);
}

// The unique name that owns the portal's well-known name, or none when nobody does. Answers are
// taken from that peer alone, so no other program on the bus can answer for the portal.
std::optional<std::string> portalOwner(GDBusConnection* bus) {
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetNameOwner",
      g_variant_new("(s)", kPortalService), G_VARIANT_TYPE("(s)"), G_DBUS_CALL_FLAGS_NONE,
      kPortalCallTimeoutMs, nullptr, &error);
  if (!reply) {
    g_error_free(error);
    return std::nullopt;
  }
  const gchar* owner = nullptr;
  g_variant_get(reply, "(&s)", &owner);
  std::optional<std::string> name = owner ? std::optional<std::string>(owner) : std::nullopt;
  g_variant_unref(reply);
  return name;
}

int portalHexValue(char c) {
  if (base::isAsciiDigit(c)) return c - '0';
  // The caller has already checked for a hex digit. Setting bit 0x20 lowers the letter, so 'F'
  // gives 'f' - 'a' + 10 = 15.
  return (c | 0x20) - 'a' + 10;
}

}  // namespace

std::optional<std::string> pathOfFileUri(std::string_view uri) {
  constexpr std::string_view scheme = "file://";
  if (uri.substr(0, scheme.size()) != scheme) return std::nullopt;
  uri.remove_prefix(scheme.size());
  if (uri.empty() || uri.front() != '/') {
    if (uri.substr(0, 10) != "localhost/") return std::nullopt;
    // Nine characters go, not ten, so the slash that starts the path stays.
    uri.remove_prefix(9);
  }
  std::string path;
  for (std::size_t i = 0; i < uri.size(); ++i) {
    if (uri[i] == '%' && i + 2 < uri.size() && base::isAsciiHexDigit(uri[i + 1]) &&
        base::isAsciiHexDigit(uri[i + 2])) {
      const char decoded = char(portalHexValue(uri[i + 1]) * 16 + portalHexValue(uri[i + 2]));
      if (decoded == '\0') return std::nullopt;
      path += decoded;
      i += 2;
    } else {
      // A "%" without two hex digits after it is kept as it stands: "/a%2" stays "/a%2", while
      // "/a%20b" becomes "/a b".
      path += uri[i];
    }
  }
  return path;
}

PortalChoice askFileChooserPortal(const FileChooserRequest& request) {
  GMainContext* context = g_main_context_new();
  // Signal callbacks go to the context that is the thread's default when the subscription is made,
  // so this push has to come first. The loop below then runs them on this same thread.
  g_main_context_push_thread_default(context);
  PortalChoice choice;
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  const std::optional<std::string> owner = bus ? portalOwner(bus) : std::nullopt;
  if (bus && owner) {
    const std::string token = portalToken();
    PortalResponse response;
    const guint subscription = g_dbus_connection_signal_subscribe(
        bus, owner->c_str(), "org.freedesktop.portal.Request", "Response", portalRequestPath(bus, token).c_str(),
        nullptr, G_DBUS_SIGNAL_FLAGS_NONE, onPortalResponse, &response, nullptr);
    // No reply, after an error or a timeout, leaves the answer at unavailable, which sends the
    // caller to its fallback.
    GVariant* reply =
        g_dbus_connection_call_sync(bus, kPortalService, kPortalPath, "org.freedesktop.portal.FileChooser",
                                    request.kind == FileChooserRequest::Kind::save ? "SaveFile" : "OpenFile",
                                    portalOptions(request, token), G_VARIANT_TYPE("(o)"),
                                    G_DBUS_CALL_FLAGS_NONE, kPortalCallTimeoutMs, nullptr, &error);
    if (reply) {
      g_variant_unref(reply);
      while (!response.done) g_main_context_iteration(context, TRUE);
      if (response.code == 0 && response.uri) {
        choice.path = pathOfFileUri(*response.uri);
        // An address that is no local file counts as a cancel, so no second dialog follows.
        choice.answer = choice.path ? PortalChoice::Answer::chosen : PortalChoice::Answer::cancelled;
      } else {
        choice.answer = PortalChoice::Answer::cancelled;
      }
    }
    // The subscription points to response, a local of this block, so it ends before the block
    // does.
    g_dbus_connection_signal_unsubscribe(bus, subscription);
  }
  if (bus) g_object_unref(bus);
  if (error) g_error_free(error);
  g_main_context_pop_thread_default(context);
  g_main_context_unref(context);
  return choice;
}

base::Future<std::optional<std::string>> chooseFileWithPortal(FileChooserRequest request,
                                                              FileChooserFallback fallback) {
  base::EventLoop& loop = base::EventLoop::current();
  auto promise = std::make_shared<base::Promise<PortalChoice>>();
  base::Future<PortalChoice> asked = promise->future();
  // The detached thread runs on after this coroutine suspends, so it holds its own copy of the
  // request and a share of the promise.
  std::thread([&loop, promise, request] {
    PortalChoice choice = askFileChooserPortal(request);
    loop.postFromAnyThread([promise, choice] { promise->setValue(choice); });
  }).detach();
  const PortalChoice choice = co_await asked;
  if (choice.answer != PortalChoice::Answer::unavailable) co_return choice.path;
  if (!fallback) co_return std::nullopt;
  co_return co_await fallback(request);
}

}  // namespace tovik::editor
