// A stand-in for the system's location service on a private bus, for tests: it owns
// org.freedesktop.GeoClue2 on the bus DBUS_SYSTEM_BUS_ADDRESS names and hands its clients the
// position it was given. A client must name itself (DesktopId) before it starts, as the real
// service asks. Each call it takes is written as a line to the log file.
//   fake_geoclue LOG LATITUDE LONGITUDE [refuse]
// With "refuse", every start is refused as the desktop's agent refuses one.
#include <gio/gio.h>
#include <glib-unix.h>

#include <csignal>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kManagerPath = "/org/freedesktop/GeoClue2/Manager";
constexpr const char* kClientPath = "/org/freedesktop/GeoClue2/Client/1";
constexpr const char* kLocationPath = "/org/freedesktop/GeoClue2/Location/1";

// The order of the interfaces matters: onBus pairs them by index with its list of paths, so
// Manager, Client and Location must stay in this order.
const char* kIntrospection =
    "<node>"
    "<interface name='org.freedesktop.GeoClue2.Manager'>"
    "<property name='InUse' type='b' access='read'/>"
    "<property name='AvailableAccuracyLevel' type='u' access='read'/>"
    "<method name='GetClient'><arg type='o' direction='out'/></method>"
    "<method name='CreateClient'><arg type='o' direction='out'/></method>"
    "<method name='DeleteClient'><arg type='o' direction='in'/></method>"
    "</interface>"
    "<interface name='org.freedesktop.GeoClue2.Client'>"
    "<property name='Location' type='o' access='read'/>"
    "<property name='DesktopId' type='s' access='readwrite'/>"
    "<property name='RequestedAccuracyLevel' type='u' access='readwrite'/>"
    "<property name='Active' type='b' access='read'/>"
    "<method name='Start'/><method name='Stop'/>"
    "<signal name='LocationUpdated'><arg type='o'/><arg type='o'/></signal>"
    "</interface>"
    "<interface name='org.freedesktop.GeoClue2.Location'>"
    "<property name='Latitude' type='d' access='read'/>"
    "<property name='Longitude' type='d' access='read'/>"
    "<property name='Accuracy' type='d' access='read'/>"
    "</interface>"
    "</node>";

// State shared by every callback through its data pointer. It lives on main's stack, which is
// enough because callbacks run only while the main loop does. main fills the first four fields by
// position, so their order is part of that call.
struct FakeService {
  std::string logFile;
  double latitude = 0;
  double longitude = 0;
  bool refuse = false;
  std::string desktopId;
  bool active = false;
  GMainLoop* loop = nullptr;
  GDBusConnection* bus = nullptr;

  // Opening and closing the file for each line puts the line on disk before the caller goes on, so
  // a test can read the log while the service runs. If the file can't be opened, the line is
  // dropped.
  void log(const std::string& line) const {
    if (FILE* file = std::fopen(logFile.c_str(), "a")) {
      std::fprintf(file, "%s\n", line.c_str());
      std::fclose(file);
    }
  }
};

gboolean sendLocation(gpointer data) {
  auto* service = static_cast<FakeService*>(data);
  // Stop leaves the timer running, so a client that stopped within the delay is caught here and
  // gets no signal.
  if (!service->active) return G_SOURCE_REMOVE;
  // The null destination broadcasts the signal. Its first path is the previous location, and "/"
  // says there was none.
  g_dbus_connection_emit_signal(service->bus, nullptr, kClientPath, "org.freedesktop.GeoClue2.Client",
                                "LocationUpdated", g_variant_new("(oo)", "/", kLocationPath), nullptr);
  service->log("LocationUpdated");
  return G_SOURCE_REMOVE;
}

// One handler serves all three objects and goes by the method name alone, which works because no
// name repeats across the interfaces. Each branch must answer the invocation exactly once, or the
// caller waits until its call times out.
void onCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
            GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
  auto* service = static_cast<FakeService*>(data);
  const std::string name = method;
  if (name == "GetClient" || name == "CreateClient") {
    service->log(name);
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", kClientPath));
  } else if (name == "DeleteClient") {
    const gchar* path = nullptr;
    // The "&o" format borrows the string from parameters, so path must not be freed.
    g_variant_get(parameters, "(&o)", &path);
    service->log(std::string("DeleteClient ") + path);
    g_dbus_method_invocation_return_value(invocation, nullptr);
  } else if (name == "Start") {
    // The missing name is tested before the refusal, so a client that never set DesktopId gets
    // this error even in "refuse" mode.
    if (service->desktopId.empty()) {
      service->log("Start without a DesktopId");
      g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.AccessDenied",
                                                 "'DesktopId' property must be set");
    } else if (service->refuse) {
      service->log("Start refused " + service->desktopId);
      const std::string refusal = "'" + service->desktopId + "' disallowed by the agent";
      g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.AccessDenied",
                                                 refusal.c_str());
    } else {
      service->log("Start " + service->desktopId);
      service->active = true;
      g_dbus_method_invocation_return_value(invocation, nullptr);
      // The reply goes out first and the position 200 ms later, so the client sees Start succeed
      // before LocationUpdated arrives.
      g_timeout_add(200, sendLocation, service);
    }
  } else if (name == "Stop") {
    service->log("Stop");
    service->active = false;
    g_dbus_method_invocation_return_value(invocation, nullptr);
  } else {
    g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod",
                                               method);
  }
}

// Every property in the introspection XML has a branch here, and GDBus itself rejects names
// outside the XML, so a property added there needs a line here too. GDBus takes over the returned
// value.
GVariant* onGet(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* property, GError**,
                gpointer data) {
  auto* service = static_cast<FakeService*>(data);
  const std::string name = property;
  if (name == "InUse") return g_variant_new_boolean(service->active);
  if (name == "AvailableAccuracyLevel") return g_variant_new_uint32(8);
  // This stays "/" even after a position was sent; the path of the real location travels only in
  // the LocationUpdated signal.
  if (name == "Location") return g_variant_new_object_path("/");
  if (name == "DesktopId") return g_variant_new_string(service->desktopId.c_str());
  if (name == "RequestedAccuracyLevel") return g_variant_new_uint32(8);
  if (name == "Active") return g_variant_new_boolean(service->active);
  if (name == "Latitude") return g_variant_new_double(service->latitude);
  if (name == "Longitude") return g_variant_new_double(service->longitude);
  if (name == "Accuracy") return g_variant_new_double(10);
  return nullptr;
}

// Only DesktopId is kept. A write to RequestedAccuracyLevel succeeds but changes nothing, and
// reading it still gives 8.
gboolean onSet(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* property,
               GVariant* value, GError**, gpointer data) {
  auto* service = static_cast<FakeService*>(data);
  if (g_strcmp0(property, "DesktopId") == 0) {
    service->desktopId = g_variant_get_string(value, nullptr);
    service->log("DesktopId " + service->desktopId);
  }
  return TRUE;
}

// GDBus calls this once connected but before it asks for the name, so the objects are in place by
// the time a client can find the service.
void onBus(GDBusConnection* bus, const gchar*, gpointer data) {
  auto* service = static_cast<FakeService*>(data);
  service->bus = bus;
  GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
  static const GDBusInterfaceVTable vtable = {onCall, onGet, onSet, {}};
  const char* paths[] = {kManagerPath, kClientPath, kLocationPath};
  for (int i = 0; i < 3; ++i)
    g_dbus_connection_register_object(bus, paths[i], info->interfaces[i], &vtable, service, nullptr, nullptr);
  // Each registration holds its own reference to its interface, so the parsed tree can be released
  // here.
  g_dbus_node_info_unref(info);
}

void onName(GDBusConnection*, const gchar*, gpointer) {
  std::printf("ready\n");
  // Standard output into a pipe is buffered in full, so without the flush a parent waiting for
  // "ready" would not see it.
  std::fflush(stdout);
}

// GDBus also calls this when the bus can't be reached or another process owns the name; the
// process then ends instead of idling without ever printing "ready".
void onNameLost(GDBusConnection*, const gchar*, gpointer data) {
  g_main_loop_quit(static_cast<FakeService*>(data)->loop);
}

// GLib runs this from the main loop and not inside the signal handler, so quitting the loop here
// is allowed.
gboolean onTerminate(gpointer data) {
  g_main_loop_quit(static_cast<FakeService*>(data)->loop);
  return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5 || (argc == 5 && std::string(argv[4]) != "refuse")) {
    std::fprintf(stderr, "usage: fake_geoclue LOG LATITUDE LONGITUDE [refuse]\n");
    return 64;
  }
  // g_ascii_strtod expects a point as the decimal separator whatever the locale is.
  FakeService service{argv[1], g_ascii_strtod(argv[2], nullptr), g_ascii_strtod(argv[3], nullptr), argc == 5};
  // The loop must exist before the name is requested, since onNameLost quits it.
  service.loop = g_main_loop_new(nullptr, FALSE);
  g_unix_signal_add(SIGTERM, onTerminate, &service);
  const guint owner =
      g_bus_own_name(G_BUS_TYPE_SYSTEM, "org.freedesktop.GeoClue2", G_BUS_NAME_OWNER_FLAGS_NONE, onBus,
                     onName, onNameLost, &service, nullptr);
  g_main_loop_run(service.loop);
  g_bus_unown_name(owner);
  g_main_loop_unref(service.loop);
  return 0;
}
