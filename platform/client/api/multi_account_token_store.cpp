/*
 * Keeps the tokens of several accounts in one JSON document and marks one account as current.
 * Public operations go through load_, and those that change something alter their own copy and
 * hand it to save_. A save writes the whole document, so one change must finish before the next
 * begins, or the later save undoes the earlier. Once memory_ is set, both helpers use it and leave
 * the storage alone.
 */
#include "platform/client/api/multi_account_token_store.h"

#include "base/json/json.h"
#include "platform/client/api/late_bound_storage.h"
#include "platform/client/api/token_protection.h"

namespace tovik::platform {

// The decoded form of the stored text: accounts maps an email to that account's token JSON, and
// current is a key into it that may have no entry yet.
struct MultiAccountTokenStore::Document {
  std::optional<std::string> current;
  base::Json accounts = base::Json::object();

  // Absent or null members are accepted and keep their defaults. Text that is not a JSON object, a
  // current that is not a string or accounts that is not an object rejects the whole document.
  static std::optional<Document> fromText(const std::string& text) {
    const std::optional<base::Json> json = base::tryParseJson(text);
    if (!json || !json->is_object()) return std::nullopt;
    Document document;
    const auto current = json->find("current");
    if (current != json->end() && !current->is_null()) {
      if (!current->is_string()) return std::nullopt;
      document.current = current->get<std::string>();
    }
    const auto accounts = json->find("accounts");
    if (accounts != json->end() && !accounts->is_null()) {
      if (!accounts->is_object()) return std::nullopt;
      document.accounts = *accounts;
    }
    return document;
  }

  std::string toText() const {
    base::Json json = base::Json::object();
    json["current"] = current ? base::Json(*current) : base::Json(nullptr);
    json["accounts"] = accounts;
    return base::writeCompactJson(json);
  }
};

MultiAccountTokenStore::MultiAccountTokenStore(std::shared_ptr<LateBoundStorage> storage,
                                               std::shared_ptr<TokenProtection> protection)
    : storage_(std::move(storage)), protection_(std::move(protection)) {}

// Defined here because memory_ can delete its Document only where that type is complete.
MultiAccountTokenStore::~MultiAccountTokenStore() = default;

bool MultiAccountTokenStore::ready() const { return storage_->ready() && protection_->storeAvailable(); }

base::Future<MultiAccountTokenStore::Document> MultiAccountTokenStore::load_() {
  if (memory_) co_return *memory_;
  // The protection has to be prepared before unprotect and hasKey are asked below. The outcome is
  // not looked at here; a missing key shows itself in those calls.
  base::Future<bool> prepared = protection_->prepare();
  co_await prepared;
  base::Future<language::TovikValue> read = storage_->getValue(kStorageKey);
  const language::TovikValue value = co_await read;
  if (!value.isText() || value.asText().empty()) co_return Document{};
  const std::string& stored = value.asText();
  const std::optional<std::string> text = protection_->unprotect(stored);
  // Text that cannot be unprotected or parsed reads as an empty document, and reading it does not
  // touch what is stored.
  std::optional<Document> document = text ? Document::fromText(*text) : std::nullopt;
  if (!document) co_return Document{};
  // Tokens found in the clear are protected from their first read on.
  if (!TokenProtection::isProtected(stored) && protection_->hasKey()) {
    base::Future<void> saved = save_(*document);
    co_await saved;
  }
  co_return *document;
}

// The document is taken by reference across a wait, so the caller must keep it alive until the
// future completes. The callers here await the save while their local copy still exists.
base::Future<void> MultiAccountTokenStore::save_(const Document& document) {
  if (memory_) {
    *memory_ = document;
    co_return;
  }
  const std::optional<std::string> sealed = protection_->protect(document.toText());
  // Without the key the tokens are never written in the clear; they then last this run only.
  if (!sealed) {
    // The switch to memory happens only with the storage ready. Before that the change is dropped,
    // so an early call does not fix the whole run to memory.
    if (storage_->ready()) memory_ = std::make_unique<Document>(document);
    co_return;
  }
  base::Future<void> written = storage_->setValue(kStorageKey, *sealed);
  co_await written;
}

base::Future<std::optional<PlatformTokens>> MultiAccountTokenStore::read() {
  base::Future<Document> loaded = load_();
  const Document document = co_await loaded;
  // No current account, no entry for it, or an entry that is not an object each give no tokens.
  if (!document.current) co_return std::nullopt;
  const auto found = document.accounts.find(*document.current);
  if (found == document.accounts.end() || !found->is_object()) co_return std::nullopt;
  co_return PlatformTokens::fromStorageJson(*found);
}

base::Future<void> MultiAccountTokenStore::write(PlatformTokens tokens) {
  base::Future<Document> loaded = load_();
  Document document = co_await loaded;
  if (!document.current) co_return;
  document.accounts[*document.current] = tokens.toStorageJson();
  base::Future<void> saved = save_(document);
  co_await saved;
}

base::Future<std::vector<std::string>> MultiAccountTokenStore::accounts() {
  base::Future<Document> loaded = load_();
  const Document document = co_await loaded;
  std::vector<std::string> emails;
  for (const auto& [email, value] : document.accounts.items()) emails.push_back(email);
  co_return emails;
}

base::Future<std::optional<std::string>> MultiAccountTokenStore::currentEmail() {
  base::Future<Document> loaded = load_();
  const Document document = co_await loaded;
  co_return document.current;
}

base::Future<void> MultiAccountTokenStore::setCurrent(std::optional<std::string> email) {
  base::Future<Document> loaded = load_();
  Document document = co_await loaded;
  // No entry in accounts is needed or made here. For a new account call this first and write
  // afterwards, since write files the tokens under current.
  document.current = std::move(email);
  base::Future<void> saved = save_(document);
  co_await saved;
}

base::Future<void> MultiAccountTokenStore::clear() {
  base::Future<Document> loaded = load_();
  Document document = co_await loaded;
  // Removes the current account's tokens and leaves the others. The erase must come before the
  // reset, which discards the key it needs.
  if (document.current) document.accounts.erase(*document.current);
  document.current.reset();
  base::Future<void> saved = save_(document);
  co_await saved;
}

base::Future<void> MultiAccountTokenStore::removeAccount(std::string email) {
  base::Future<Document> loaded = load_();
  Document document = co_await loaded;
  document.accounts.erase(email);
  // Removing another account keeps the current one; an empty current equals no email, so nothing
  // is reset then.
  if (document.current == email) document.current.reset();
  base::Future<void> saved = save_(document);
  co_await saved;
}

}  // namespace tovik::platform
