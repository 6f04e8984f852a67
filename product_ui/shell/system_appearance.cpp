/*
 * Follows the desktop's colour scheme on a detached thread and brings each answer back to the
 * event loop. The thread reads the portal's current value once, then runs a GLib main loop for
 * change signals; both paths go through Watch::tell, and apply then runs on the event loop. The
 * Watch is shared by the thread and the owner, and its mutex guards the callback that the owner
 * clears on destruction.
 */
#include "product_ui/shell/system_appearance.h"

#include <gio/gio.h>

#include <mutex>
#include <thread>

#include "base/loop/event_loop.h"

namespace tovik::product_ui {
namespace {

constexpr const char* kPortalService = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kSettings = "org.freedesktop.portal.Settings";
constexpr const char* kNamespace = "org.freedesktop.appearance";
constexpr const char* kKey = "color-scheme";
// In milliseconds; the wait blocks only the bus thread.
constexpr int kCallTimeoutMs = 2000;

// The unsigned number inside a value that may be wrapped in variants once or twice.
std::optional<unsigned> schemeOf(GVariant* value) {
  // Takes a reference of its own, so the loop can release each layer alike and the caller's value
  // stays untouched.
  GVariant* inner = g_variant_ref(value);
  while (g_variant_is_of_type(inner, G_VARIANT_TYPE_VARIANT)) {
    GVariant* unwrapped = g_variant_get_variant(inner);
    g_variant_unref(inner);
    inner = unwrapped;
  }
  std::optional<unsigned> scheme;
  // Any other type leaves the result empty, and callers then report nothing.
  if (g_variant_is_of_type(inner, G_VARIANT_TYPE_UINT32)) scheme = g_variant_get_uint32(inner);
  g_variant_unref(inner);
  return scheme;
}

}  // namespace

// What the bus thread shares with the loop: the answer goes out through `post` while the
// owner lives.
struct SystemAppearance::Watch {
  std::mutex mutex;
  std::function<void(bool dark)> post;
  // Must be declared before `loop`, whose initializer uses it.
  GMainContext* context = g_main_context_new();
  GMainLoop* loop = g_main_loop_new(context, FALSE);

  ~Watch() {
    g_main_loop_unref(loop);
    g_main_context_unref(context);
  }

  void tell(bool dark) {
    // Held through the call, so the destructor cannot clear `post` while it is running.
    std::lock_guard lock(mutex);
    if (post) post(dark);
  }

  static void onSettingChanged(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                               GVariant* parameters, gpointer data) {
    const gchar* space = nullptr;
    const gchar* key = nullptr;
    GVariant* value = nullptr;
    // "&s" lends strings owned by `parameters`, while "v" hands over a new reference; that is why
    // only `value` is released.
    g_variant_get(parameters, "(&s&sv)", &space, &key, &value);
    if (g_strcmp0(space, kNamespace) == 0 && g_strcmp0(key, kKey) == 0)
      if (std::optional<unsigned> scheme = schemeOf(value))
        static_cast<Watch*>(data)->tell(schemeIsDark(*scheme));
    if (value) g_variant_unref(value);
  }

  void run() {
    // Must come before subscribing: GDBus delivers signals to the context that is the thread's
    // default at that moment, and `loop` runs this one.
    g_main_context_push_thread_default(context);
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (bus) {
      // Subscribing before the read leaves no gap in which a change could be missed. A signal
      // arriving meanwhile waits in the context until the loop runs, so it is handled after the
      // read's answer.
      const guint subscription = g_dbus_connection_signal_subscribe(
          bus, kPortalService, kSettings, "SettingChanged", kPortalPath, kNamespace, G_DBUS_SIGNAL_FLAGS_NONE,
          onSettingChanged, this, nullptr);
      GVariant* reply = g_dbus_connection_call_sync(
          bus, kPortalService, kPortalPath, kSettings, "Read", g_variant_new("(ss)", kNamespace, kKey),
          G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, nullptr);
      if (reply) {
        GVariant* value = g_variant_get_child_value(reply, 0);
        if (std::optional<unsigned> scheme = schemeOf(value)) tell(schemeIsDark(*scheme));
        g_variant_unref(value);
        g_variant_unref(reply);
      }
      g_main_loop_run(loop);
      g_dbus_connection_signal_unsubscribe(bus, subscription);
      g_object_unref(bus);
    }
    g_main_context_pop_thread_default(context);
  }
};

SystemAppearance::SystemAppearance(base::EventLoop& loop) : watch_(std::make_shared<Watch>()) {
  const base::LifetimeToken alive = alive_.token();
  // Set before the thread starts, so no lock is needed here. `loop` is held by reference and must
  // outlive this object.
  watch_->post = [this, alive, &loop](bool dark) {
    loop.postFromAnyThread([this, alive, dark] {
      // The closure may still be queued when the owner goes away; the token is tested before
      // `this` is touched.
      if (alive.alive()) apply(dark);
    });
  };
  // The thread shares the watch, so it may outlive this object: it is never waited for.
  std::thread([watch = watch_] { watch->run(); }).detach();
}

SystemAppearance::~SystemAppearance() {
  // Ending the lifetime covers answers already queued on the loop; clearing `post` under the lock
  // stops new ones.
  alive_.end();
  {
    std::lock_guard lock(watch_->mutex);
    watch_->post = nullptr;
  }
  g_main_loop_quit(watch_->loop);
}

void SystemAppearance::apply(bool dark) {
  // The state starts as light, so a first answer of 2 notifies nobody, while a first answer of 1
  // does.
  if (dark == dark_) return;
  dark_ = dark;
  notifyListeners();
}

}  // namespace tovik::product_ui
