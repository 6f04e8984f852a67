#include "app/device/geoclue_client.h"

#include <gio/gio.h>

#include <mutex>
#include <thread>

namespace tovik::app {
namespace {

constexpr const char* kService = "org.freedesktop.GeoClue2";
constexpr const char* kManagerPath = "/org/freedesktop/GeoClue2/Manager";
constexpr const char* kManager = "org.freedesktop.GeoClue2.Manager";
constexpr const char* kClient = "org.freedesktop.GeoClue2.Client";
constexpr const char* kLocation = "org.freedesktop.GeoClue2.Location";
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";
constexpr int kCallTimeoutMs = 5000;
// The service's finest level; it gives what it has.
constexpr guint32 kExactAccuracy = 8;

// What a failed call said, without the bus's prefix.
struct CallFailure {
  std::string message;
  bool refused = false;
};

CallFailure failureOf(GError* error) {
  if (!error) return {"no answer", false};
  const bool refused = g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_ACCESS_DENIED);
  g_dbus_error_strip_remote_error(error);
  CallFailure failure{error->message, refused};
  g_error_free(error);
  return failure;
}

// A call to the service; null on failure, with `failure` set when given.
GVariant* callService(GDBusConnection* bus, const char* path, const char* interface, const char* method,
                      GVariant* arguments, const char* replyType, CallFailure* failure = nullptr) {
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_sync(bus, kService, path, interface, method, arguments,
                                                replyType ? G_VARIANT_TYPE(replyType) : nullptr,
                                                G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, &error);
  if (!reply) {
    CallFailure said = failureOf(error);
    if (failure) *failure = said;
  }
  return reply;
}

// A property of one of the service's objects, unwrapped; null when it cannot be read.
GVariant* property(GDBusConnection* bus, const char* path, const char* interface, const char* name) {
  GVariant* reply = callService(bus, path, kProperties, "Get", g_variant_new("(ss)", interface, name), "(v)");
  if (!reply) return nullptr;
  GVariant* value = nullptr;
  g_variant_get(reply, "(v)", &value);
  g_variant_unref(reply);
  return value;
}

bool setProperty(GDBusConnection* bus, const std::string& path, const char* name, GVariant* value,
                 CallFailure& failure) {
  GVariant* reply = callService(bus, path.c_str(), kProperties, "Set",
                                g_variant_new("(ssv)", kClient, name, value), nullptr, &failure);
  if (reply) g_variant_unref(reply);
  return reply != nullptr;
}

std::optional<double> doubleProperty(GDBusConnection* bus, const char* path, const char* name) {
  GVariant* value = property(bus, path, kLocation, name);
  if (!value) return std::nullopt;
  std::optional<double> number;
  if (g_variant_is_of_type(value, G_VARIANT_TYPE_DOUBLE)) number = g_variant_get_double(value);
  g_variant_unref(value);
  return number;
}

GDBusConnection* systemBus(CallFailure& failure) {
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, &error);
  if (!bus) failure = failureOf(error);
  return bus;
}

}  // namespace

std::optional<unsigned> geoClueAvailableAccuracy() {
  CallFailure failure;
  GDBusConnection* bus = systemBus(failure);
  if (!bus) return std::nullopt;
  std::optional<unsigned> level;
  if (GVariant* value = property(bus, kManagerPath, kManager, "AvailableAccuracyLevel")) {
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_UINT32)) level = g_variant_get_uint32(value);
    g_variant_unref(value);
  }
  g_object_unref(bus);
  return level;
}

// Shared by the watch and its thread; the thread keeps it until it has stopped the client.
struct GeoClueWatch::State {
  std::mutex mutex;
  Events events;
  bool stopped = false;
  GMainContext* context = g_main_context_new();
  GMainLoop* loop = g_main_loop_new(context, FALSE);
  GDBusConnection* bus = nullptr;
  std::string client;
  guint subscription = 0;

  ~State() {
    g_main_loop_unref(loop);
    g_main_context_unref(context);
  }

  void tellFix(const GeoClueFix& fix) {
    std::lock_guard lock(mutex);
    if (!stopped && events.fix) events.fix(fix);
  }
  void tellFailure(const CallFailure& failure) {
    std::lock_guard lock(mutex);
    if (!stopped && events.failed) events.failed(failure.message, failure.refused);
  }

  // The location object the service named; "/" names none yet.
  void readLocation(const char* path) {
    if (!path || g_strcmp0(path, "/") == 0) return;
    const std::optional<double> latitude = doubleProperty(bus, path, "Latitude");
    const std::optional<double> longitude = doubleProperty(bus, path, "Longitude");
    if (latitude && longitude) tellFix({*latitude, *longitude});
  }

  static void onLocationUpdated(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                                GVariant* parameters, gpointer data) {
    const gchar* before = nullptr;
    const gchar* now = nullptr;
    g_variant_get(parameters, "(&o&o)", &before, &now);
    static_cast<State*>(data)->readLocation(now);
  }

  static void onStarted(GObject* source, GAsyncResult* result, gpointer data) {
    auto* state = static_cast<State*>(data);
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (!reply) {
      state->tellFailure(failureOf(error));
      return;
    }
    g_variant_unref(reply);
    // A service that had a fix already names it at once.
    if (GVariant* location = property(state->bus, state->client.c_str(), kClient, "Location")) {
      if (g_variant_is_of_type(location, G_VARIANT_TYPE_OBJECT_PATH))
        state->readLocation(g_variant_get_string(location, nullptr));
      g_variant_unref(location);
    }
  }

  static gboolean onStop(gpointer data) {
    g_main_loop_quit(static_cast<State*>(data)->loop);
    return G_SOURCE_REMOVE;
  }

  // Makes a client, names this program to it and starts it; false when the service refused.
  bool begin() {
    CallFailure failure;
    bus = systemBus(failure);
    if (!bus) {
      tellFailure(failure);
      return false;
    }
    // A client of its own, so that overlapping watches never stop each other's; a service older
    // than CreateClient hands out one client per connection.
    GVariant* reply = callService(bus, kManagerPath, kManager, "CreateClient", nullptr, "(o)", &failure);
    if (!reply) reply = callService(bus, kManagerPath, kManager, "GetClient", nullptr, "(o)", &failure);
    if (!reply) {
      tellFailure(failure);
      return false;
    }
    const gchar* path = nullptr;
    g_variant_get(reply, "(&o)", &path);
    client = path;
    g_variant_unref(reply);
    if (!setProperty(bus, client, "DesktopId", g_variant_new_string(kGeoClueDesktopId), failure) ||
        !setProperty(bus, client, "RequestedAccuracyLevel", g_variant_new_uint32(kExactAccuracy), failure)) {
      tellFailure(failure);
      return false;
    }
    subscription =
        g_dbus_connection_signal_subscribe(bus, kService, kClient, "LocationUpdated", client.c_str(), nullptr,
                                           G_DBUS_SIGNAL_FLAGS_NONE, onLocationUpdated, this, nullptr);
    // Starting may wait for the desktop's agent to ask the person: no time limit, and the loop
    // keeps running meanwhile so that a stop ends the wait.
    g_dbus_connection_call(bus, kService, client.c_str(), kClient, "Start", nullptr, nullptr,
                           G_DBUS_CALL_FLAGS_NONE, G_MAXINT, nullptr, onStarted, this);
    return true;
  }

  // Stops the client at the service and lets it go.
  void end() {
    if (subscription) g_dbus_connection_signal_unsubscribe(bus, subscription);
    if (!client.empty()) {
      if (GVariant* reply = callService(bus, client.c_str(), kClient, "Stop", nullptr, nullptr))
        g_variant_unref(reply);
      if (GVariant* reply = callService(bus, kManagerPath, kManager, "DeleteClient",
                                        g_variant_new("(o)", client.c_str()), nullptr))
        g_variant_unref(reply);
    }
    if (bus) g_object_unref(bus);
  }

  void run() {
    g_main_context_push_thread_default(context);
    if (begin()) g_main_loop_run(loop);
    // A pending Start answers into this context, which no longer runs: nothing reads it.
    end();
    g_main_context_pop_thread_default(context);
  }
};

std::shared_ptr<GeoClueWatch> GeoClueWatch::start(Events events) {
  auto state = std::make_shared<State>();
  state->events = std::move(events);
  std::thread([state] { state->run(); }).detach();
  return std::shared_ptr<GeoClueWatch>(new GeoClueWatch(state));
}

GeoClueWatch::~GeoClueWatch() { stop(); }

void GeoClueWatch::stop() {
  {
    std::lock_guard lock(state_->mutex);
    if (state_->stopped) return;
    state_->stopped = true;
    state_->events = {};
  }
  // Posted into the watch's own context, so it quits the loop whether or not it runs yet.
  GSource* quit = g_idle_source_new();
  g_source_set_callback(quit, State::onStop, state_.get(), nullptr);
  g_source_attach(quit, state_->context);
  g_source_unref(quit);
}

}  // namespace tovik::app
