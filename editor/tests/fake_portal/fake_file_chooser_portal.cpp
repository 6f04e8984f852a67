// A stand-in for the desktop portal's file chooser on a private session bus, for tests: it owns
// org.freedesktop.portal.Desktop, answers one OpenFile or SaveFile with the answer it was given
// ("cancel" or a file:// address), writes what it was asked to a log file, and exits. Before the
// real answer another connection sends a forged one on the same request path, which a careful
// client ignores.
#include <gio/gio.h>

#include <cstdio>
#include <string>

namespace {

struct FakePortal {
  std::string answer;
  std::string logFile;
  GMainLoop* loop = nullptr;
  GDBusConnection* bus = nullptr;
};

const char* kFakePortalIntrospection =
    "<node><interface name='org.freedesktop.portal.FileChooser'>"
    "<method name='OpenFile'><arg type='s' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='a{sv}' direction='in'/><arg type='o' direction='out'/></method>"
    "<method name='SaveFile'><arg type='s' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='a{sv}' direction='in'/><arg type='o' direction='out'/></method>"
    "</interface></node>";

GVariant* fakePortalResults(guint32 code, const std::string& uri) {
  GVariantBuilder results;
  g_variant_builder_init(&results, G_VARIANT_TYPE_VARDICT);
  if (!uri.empty()) {
    const gchar* uris[] = {uri.c_str(), nullptr};
    g_variant_builder_add(&results, "{sv}", "uris", g_variant_new_strv(uris, 1));
  }
  return g_variant_new("(u@a{sv})", code, g_variant_builder_end(&results));
}

void emitFakeResponse(GDBusConnection* from, const std::string& path, GVariant* parameters) {
  g_dbus_connection_emit_signal(from, nullptr, path.c_str(), "org.freedesktop.portal.Request", "Response",
                                parameters, nullptr);
  g_dbus_connection_flush_sync(from, nullptr, nullptr);
}

void onFakePortalCall(GDBusConnection*, const gchar* sender, const gchar*, const gchar*, const gchar* method,
                      GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
  auto* portal = static_cast<FakePortal*>(data);
  const gchar* parent = nullptr;
  const gchar* title = nullptr;
  GVariant* options = nullptr;
  g_variant_get(parameters, "(&s&s@a{sv})", &parent, &title, &options);
  const gchar* token = "t";
  const gchar* currentName = "";
  gboolean directory = FALSE;
  g_variant_lookup(options, "handle_token", "&s", &token);
  g_variant_lookup(options, "current_name", "&s", &currentName);
  g_variant_lookup(options, "directory", "b", &directory);
  // A type group asked for: " filters=Images:*.png,*.jpg".
  std::string filters;
  if (GVariant* groups = g_variant_lookup_value(options, "filters", G_VARIANT_TYPE("a(sa(us))"))) {
    GVariantIter iter;
    g_variant_iter_init(&iter, groups);
    const gchar* name = nullptr;
    GVariantIter* patterns = nullptr;
    while (g_variant_iter_next(&iter, "(&sa(us))", &name, &patterns)) {
      filters += std::string(" filters=") + name + ":";
      guint32 kind = 0;
      const gchar* pattern = nullptr;
      bool first = true;
      while (g_variant_iter_next(patterns, "(u&s)", &kind, &pattern)) {
        filters += (first ? "" : ",") + std::string(pattern);
        first = false;
      }
      g_variant_iter_free(patterns);
    }
    g_variant_unref(groups);
  }
  if (FILE* log = std::fopen(portal->logFile.c_str(), "w")) {
    std::fprintf(log, "%s title=%s name=%s directory=%d%s\n", method, title, currentName, directory ? 1 : 0,
                 filters.c_str());
    std::fclose(log);
  }
  std::string caller = sender + 1;
  for (char& c : caller)
    if (c == '.') c = '_';
  const std::string path = std::string("/org/freedesktop/portal/desktop/request/") + caller + "/" + token;
  g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", path.c_str()));
  g_dbus_connection_flush_sync(portal->bus, nullptr, nullptr);
  g_variant_unref(options);

  GDBusConnection* forger = g_dbus_connection_new_for_address_sync(
      g_getenv("DBUS_SESSION_BUS_ADDRESS"),
      GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                           G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, nullptr);
  if (forger) {
    emitFakeResponse(forger, path, fakePortalResults(0, "file:///forged/answer.png"));
    g_object_unref(forger);
  }
  if (portal->answer == "cancel")
    emitFakeResponse(portal->bus, path, fakePortalResults(1, ""));
  else
    emitFakeResponse(portal->bus, path, fakePortalResults(0, portal->answer));
  g_main_loop_quit(portal->loop);
}

void onFakePortalBus(GDBusConnection* bus, const gchar*, gpointer data) {
  auto* portal = static_cast<FakePortal*>(data);
  portal->bus = bus;
  GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kFakePortalIntrospection, nullptr);
  static const GDBusInterfaceVTable vtable = {onFakePortalCall, nullptr, nullptr, {}};
  g_dbus_connection_register_object(bus, "/org/freedesktop/portal/desktop", info->interfaces[0], &vtable,
                                    portal, nullptr, nullptr);
  g_dbus_node_info_unref(info);
}

void onFakePortalName(GDBusConnection*, const gchar*, gpointer) {
  std::printf("ready\n");
  std::fflush(stdout);
}

void onFakePortalNameLost(GDBusConnection*, const gchar*, gpointer data) {
  g_main_loop_quit(static_cast<FakePortal*>(data)->loop);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fake_file_chooser_portal <cancel|file-uri> <log file>\n");
    return 64;
  }
  FakePortal portal{argv[1], argv[2]};
  portal.loop = g_main_loop_new(nullptr, FALSE);
  const guint owner =
      g_bus_own_name(G_BUS_TYPE_SESSION, "org.freedesktop.portal.Desktop", G_BUS_NAME_OWNER_FLAGS_NONE,
                     onFakePortalBus, onFakePortalName, onFakePortalNameLost, &portal, nullptr);
  g_main_loop_run(portal.loop);
  g_bus_unown_name(owner);
  g_main_loop_unref(portal.loop);
  return 0;
}
