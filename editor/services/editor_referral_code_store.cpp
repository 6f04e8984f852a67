/*
 * Keeps one referral code as compact JSON text under kKey in the application's storage. What
 * write() stores, read() takes apart again and checks field by field, and clear() overwrites it
 * with an empty value.
 */
#include "editor/services/editor_referral_code_store.h"

#include "base/json/json.h"
#include "platform/client/api/wire_reading.h"
#include "render/runtime/hosts/tovik_storage_interface.h"

namespace tovik::editor {

base::Future<std::optional<platform::StoredReferralCode>> EditorReferralCodeStore::read() {
  base::Future<language::TovikValue> got = storage_->getValue(kKey);
  const language::TovikValue value = co_await got;
  // A value that is not text is what clear() leaves behind, so it reads as no code.
  if (!value.isText() || value.asText().empty()) co_return std::nullopt;
  const std::optional<base::Json> json = base::tryParseJson(value.asText());
  if (!json || !json->is_object()) co_return std::nullopt;
  const auto code = json->find("code");
  if (code == json->end() || !code->is_string() || code->get<std::string>().empty()) co_return std::nullopt;
  // A time that is no text does not parse, and a source that is no text names no source: the
  // value reads as none or as a link, and sign-in's attribution goes on to clear it.
  const auto received = json->find("receivedAt");
  const std::optional<platform::WallTime> at =
      received == json->end() || !received->is_string() ? std::nullopt
                                                         : platform::parseIsoDateTime(received->get<std::string>());
  // The time is required: a record with a good code but no readable time is dropped whole.
  if (!at) co_return std::nullopt;
  const auto source = json->find("source");
  // Only the exact text "onboarding" counts; a missing source or "Onboarding" gives link.
  const bool onboarding = source != json->end() && source->is_string() && source->get<std::string>() == "onboarding";
  co_return platform::StoredReferralCode{code->get<std::string>(), *at,
                                         onboarding ? platform::ReferralSource::onboarding
                                                    : platform::ReferralSource::link};
}

// Replaces the code stored before, as there is one key. The three field names must stay those
// read() looks up, and the time's form one that parseIsoDateTime reads.
base::Future<void> EditorReferralCodeStore::write(platform::StoredReferralCode code) {
  base::Json stored = base::Json::object();
  stored["code"] = code.code;
  stored["receivedAt"] = platform::formatLocalIsoTime(code.receivedAt);
  stored["source"] = platform::referralSourceName(code.source);
  base::Future<void> written = storage_->setValue(kKey, base::writeCompactJson(stored));
  co_await written;
}

base::Future<void> EditorReferralCodeStore::clear() {
  base::Future<void> cleared = storage_->setValue(kKey, language::TovikValue());
  co_await cleared;
}

}  // namespace tovik::editor
