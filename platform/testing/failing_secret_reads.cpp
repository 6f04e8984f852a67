// Preloaded into the studio by an end-to-end test: the first reads of one keyring entry fail as
// they do when the Secret Service's bus times out, and every other lookup goes on to libsecret.
// TOVIK_FAILING_SECRET_ENTRY names the entry, TOVIK_FAILING_SECRET_READS how many reads fail (1).

#include <libsecret/secret.h>

#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

int failingReadsLeft() {
  const char* count = std::getenv("TOVIK_FAILING_SECRET_READS");
  return count ? std::atoi(count) : 1;
}

bool failsThisRead(GHashTable* attributes) {
  static int left = failingReadsLeft();
  const char* entry = std::getenv("TOVIK_FAILING_SECRET_ENTRY");
  const auto* key = static_cast<const char*>(g_hash_table_lookup(attributes, "key"));
  if (!entry || !key || std::strcmp(entry, key) != 0 || left <= 0) return false;
  --left;
  return true;
}

}  // namespace

extern "C" gchar* secret_password_lookup_sync(const SecretSchema* schema, GCancellable* cancellable,
                                              GError** error, ...) {
  va_list arguments;
  va_start(arguments, error);
  GHashTable* attributes = secret_attributes_buildv(schema, arguments);
  va_end(arguments);
  gchar* secret = nullptr;
  if (failsThisRead(attributes)) {
    g_set_error_literal(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT, "Timeout was reached");
  } else {
    secret = secret_password_lookupv_sync(schema, attributes, cancellable, error);
  }
  g_hash_table_unref(attributes);
  return secret;
}
