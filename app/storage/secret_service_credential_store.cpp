/*
 * Reads, stores and removes secrets through libsecret's blocking calls, and picks the store to
 * use. makeCredentialStore asks available() once and falls back to the encrypted file when nobody
 * owns the service's bus name. The calls finish before get and set return, so their futures are
 * ready at once; get passes an error on through its future, while set only reports it.
 */
#include "app/storage/secret_service_credential_store.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <stdexcept>

#include "app/storage/encrypted_file_credential_store.h"
#include "app/storage/store_failure.h"

namespace tovik::app {
namespace {

constexpr const char* kSecretStoreName = "credentials";

const SecretSchema* tovikSecretSchema() {
  // Static because the pointer is returned to callers; the entry with a null name ends the
  // attribute list.
  static const SecretSchema schema = {
      "dev.tovik.Credential", SECRET_SCHEMA_NONE, {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}}};
  return &schema;
}

// Takes the error, so every call frees what it was given.
bool secretCallFailed(GError* error) {
  if (!error) return false;
  g_error_free(error);
  return true;
}

void throwIfSecretError(GError* error) {
  if (!error) return;
  // The text is copied before g_error_free, which frees the message along with the error.
  const std::string message = error->message ? error->message : "Secret Service call failed";
  g_error_free(error);
  throw std::runtime_error(message);
}

}  // namespace

bool SecretServiceCredentialStore::available() {
  // Without a bus address GLib would try to launch a bus of its own.
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!address || !*address) return false;
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (secretCallFailed(error) || !bus) return false;
  // NameHasOwner asks the bus itself and does not start the service, so a keyring that is
  // installed but not running counts as unavailable. The wait is limited to 2000 ms.
  GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                "org.freedesktop.DBus", "NameHasOwner",
                                                g_variant_new("(s)", "org.freedesktop.secrets"), G_VARIANT_TYPE("(b)"),
                                                G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, &error);
  g_object_unref(bus);
  if (secretCallFailed(error) || !reply) return false;
  gboolean owned = FALSE;
  g_variant_get(reply, "(b)", &owned);
  g_variant_unref(reply);
  return owned;
}

base::Future<std::optional<std::string>> SecretServiceCredentialStore::get(const std::string& key) {
  try {
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(tovikSecretSchema(), nullptr, &error, "key", key.c_str(), nullptr);
    throwIfSecretError(error);
    // Null without an error means that no item has this key, so the error has to be checked first.
    if (!secret) return base::makeReadyFuture(std::optional<std::string>());
    std::string value = secret;
    // The secret was allocated by libsecret and needs its own free function, which also wipes the
    // memory; value is already a copy.
    secret_password_free(secret);
    return base::makeReadyFuture(std::optional<std::string>(std::move(value)));
  } catch (...) {
    // A locked keyring or a bus that timed out is no missing entry: the caller must not take it
    // for one and write over what it could not read.
    reportStoreFailure(kSecretStoreName, "get");
    return base::makeFailedFuture<std::optional<std::string>>(std::current_exception());
  }
}

base::Future<void> SecretServiceCredentialStore::set(const std::string& key, const std::optional<std::string>& value) {
  try {
    GError* error = nullptr;
    if (value) {
      const std::string label = "Tovik studio: " + key;
      secret_password_store_sync(tovikSecretSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value->c_str(), nullptr,
                                 &error, "key", key.c_str(), nullptr);
    } else {
      // The boolean result is false also when there was nothing to remove, so just the error
      // decides and clearing an absent key succeeds.
      secret_password_clear_sync(tovikSecretSchema(), nullptr, &error, "key", key.c_str(), nullptr);
    }
    throwIfSecretError(error);
  } catch (...) {
    reportStoreFailure(kSecretStoreName, "set");
  }
  return base::makeReadyFuture();
}

// The choice is made once per call and entries are not carried over from one store to the other.
std::shared_ptr<render::TovikCredentialStoreInterface> makeCredentialStore(const std::string& fallbackFolder) {
  if (SecretServiceCredentialStore::available()) return std::make_shared<SecretServiceCredentialStore>();
  return std::make_shared<EncryptedFileCredentialStore>(fallbackFolder);
}

}  // namespace tovik::app
