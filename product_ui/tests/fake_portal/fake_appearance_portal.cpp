// A stand-in for the desktop portal's settings on a private session bus, for tests: it owns
// org.freedesktop.portal.Desktop and answers Read and ReadOne of "org.freedesktop.appearance"
// "color-scheme" with the number in the file it was given. On SIGHUP it reads the file again and
// sends SettingChanged with the new number.
#include <gio/gio.h>
#include <glib-unix.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Lives on the stack of `main` and is passed as user data to the callbacks, which run from the
// main loop while `main` is still inside it.
struct FakePortal {
  std::string schemeFile;
  guint32 scheme = 0;
  GMainLoop* loop = nullptr;
  // Null until `onBus` runs, and borrowed: no reference is taken here.
  GDBusConnection* bus = nullptr;
};

const char* kIntrospection =
    "<node><interface name='org.freedesktop.portal.Settings'>"
    "<method name='Read'><arg type='s' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='v' direction='out'/></method>"
    "<method name='ReadOne'><arg type='s' direction='in'/><arg type='s' direction='in'/>"
    "<arg type='v' direction='out'/></method>"
    "<signal name='SettingChanged'><arg type='s'/><arg type='s'/><arg type='v'/></signal>"
    "</interface></node>";

// A file that is missing, empty or does not start with a number gives 0; "2" followed by a newline
// gives 2.
guint32 readScheme(const std::string& file) {
  std::ifstream in(file);
  guint32 scheme = 0;
  in >> scheme;
  return scheme;
}

void onCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
            GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
  auto* portal = static_cast<FakePortal*>(data);
  // The "&s" format lends pointers into `parameters`, so these strings are not freed and are valid
  // only while it lives.
  const gchar* space = nullptr;
  const gchar* key = nullptr;
  g_variant_get(parameters, "(&s&s)", &space, &key);
  if (g_strcmp0(space, "org.freedesktop.appearance") != 0 || g_strcmp0(key, "color-scheme") != 0) {
    g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.portal.Error.NotFound",
                                               "Requested setting not found");
    // An invocation must be answered exactly once, so the error reply ends the call.
    return;
  }
  // The new value is floating and is taken over by the variant that wraps it, so there is nothing
  // to unref. For scheme 1, ReadOne returns (<uint32 1>) and Read returns (<<uint32 1>>).
  GVariant* value = g_variant_new_uint32(portal->scheme);
  // Read wraps the value in one more variant than ReadOne, as the real portal does.
  if (g_strcmp0(method, "Read") == 0) value = g_variant_new_variant(value);
  g_dbus_method_invocation_return_value(invocation, g_variant_new("(v)", value));
}

// GLib calls this from the main loop rather than inside the signal handler, so file reading and
// D-Bus calls are allowed here.
gboolean onHangUp(gpointer data) {
  auto* portal = static_cast<FakePortal*>(data);
  portal->scheme = readScheme(portal->schemeFile);
  // A hang-up before the bus is acquired only updates the number, which later reads then return.
  if (portal->bus) {
    // The null destination broadcasts the signal. It is sent even when the number is unchanged.
    g_dbus_connection_emit_signal(portal->bus, nullptr, "/org/freedesktop/portal/desktop",
                                  "org.freedesktop.portal.Settings", "SettingChanged",
                                  g_variant_new("(ssv)", "org.freedesktop.appearance", "color-scheme",
                                                g_variant_new_uint32(portal->scheme)),
                                  nullptr);
    g_dbus_connection_flush_sync(portal->bus, nullptr, nullptr);
  }
  return G_SOURCE_CONTINUE;
}

// GLib calls this before it requests the name, so the settings object is already registered when
// clients see the name owned.
void onBus(GDBusConnection* bus, const gchar*, gpointer data) {
  auto* portal = static_cast<FakePortal*>(data);
  portal->bus = bus;
  GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
  static const GDBusInterfaceVTable vtable = {onCall, nullptr, nullptr, {}};
  g_dbus_connection_register_object(bus, "/org/freedesktop/portal/desktop", info->interfaces[0], &vtable,
                                    portal, nullptr, nullptr);
  g_dbus_node_info_unref(info);
}

void onName(GDBusConnection*, const gchar*, gpointer) {
  std::printf("ready\n");
  // Output to a pipe is buffered in blocks, so without the flush a process waiting for "ready"
  // would not see it.
  std::fflush(stdout);
}

// Also called when there is no bus connection or the name already has an owner; quitting avoids
// waiting forever.
void onNameLost(GDBusConnection*, const gchar*, gpointer data) {
  g_main_loop_quit(static_cast<FakePortal*>(data)->loop);
}

gboolean onTerminate(gpointer data) {
  g_main_loop_quit(static_cast<FakePortal*>(data)->loop);
  return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fake_appearance_portal <file holding the color-scheme number>\n");
    return 64;
  }
  FakePortal portal{argv[1]};
  portal.scheme = readScheme(portal.schemeFile);
  // Must exist before the name is requested, since `onNameLost` and `onTerminate` use it.
  portal.loop = g_main_loop_new(nullptr, FALSE);
  g_unix_signal_add(SIGHUP, onHangUp, &portal);
  g_unix_signal_add(SIGTERM, onTerminate, &portal);
  const guint owner =
      g_bus_own_name(G_BUS_TYPE_SESSION, "org.freedesktop.portal.Desktop", G_BUS_NAME_OWNER_FLAGS_NONE, onBus,
                     onName, onNameLost, &portal, nullptr);
  g_main_loop_run(portal.loop);
  g_bus_unown_name(owner);
  g_main_loop_unref(portal.loop);
  return 0;
}
