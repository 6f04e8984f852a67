/*
 * Turns the store's state into JSON text and back. Reading is strict about kinds: a value of the
 * wrong kind throws, while a missing one takes its empty default. Both directions go through one
 * helper for a revision, used for the current and the previous one alike.
 */
#include "app/content/revision_store_state.h"

#include <cmath>
#include <stdexcept>

#include "base/json/json.h"

namespace tovik::app {
namespace {

// A missing member gives the empty set, but one that is present and null throws, as it is not a
// list. Repeated texts fall together.
std::set<std::string> textSet(const base::Json& object, const char* key) {
  std::set<std::string> texts;
  const base::Json* list = base::getMember(object, key);
  if (list == nullptr) return texts;
  if (!list->is_array()) throw std::runtime_error(std::string(key) + " is not a list");
  for (const base::Json& item : *list) {
    if (!item.is_string()) throw std::runtime_error(std::string(key) + " holds a value that is not a text");
    texts.insert(item.get<std::string>());
  }
  return texts;
}

// Any number, truncated; missing means 0.
std::int64_t wholeNumber(const base::Json& object, const char* key) {
  const base::Json* value = base::getMember(object, key);
  if (value == nullptr || value->is_null()) return 0;
  if (!value->is_number()) throw std::runtime_error(std::string(key) + " is not a number");
  if (value->is_number_integer()) return value->get<std::int64_t>();
  // Truncation goes towards zero: 2.9 gives 2 and -2.9 gives -2.
  return static_cast<std::int64_t>(std::trunc(value->get<double>()));
}

std::optional<RevisionRef> revisionOf(const base::Json& object, const char* key) {
  const base::Json* value = base::getMember(object, key);
  if (value == nullptr || value->is_null()) return std::nullopt;
  if (!value->is_object()) throw std::runtime_error(std::string(key) + " is not an object");
  const base::Json* id = base::getMember(*value, "revisionId");
  // Decided before the other members are read, so an entry without a usable identifier is none
  // even if its revision number or slices are malformed.
  if (id == nullptr || !id->is_string() || id->get<std::string>().empty()) return std::nullopt;
  RevisionRef ref;
  ref.revisionId = id->get<std::string>();
  ref.revision = wholeNumber(*value, "revision");
  ref.slices = textSet(*value, "slices");
  // A time that does not parse leaves the field empty and does not fail the read. The
  // just-committed flag stays false, so the next save writes this time in UTC.
  if (const auto at = base::getString(*value, "downloadedAt")) ref.downloadedAt = parseRevisionTime(*at);
  return ref;
}

base::Json revisionJson(const RevisionRef& ref) {
  base::Json out = base::Json::object();
  out["revisionId"] = ref.revisionId;
  out["revision"] = ref.revision;
  out["slices"] = base::Json::array();
  for (const std::string& slice : ref.slices) out["slices"].push_back(slice);
  if (ref.downloadedAt)
    out["downloadedAt"] = ref.downloadedAtJustCommitted ? formatLocalRevisionTime(*ref.downloadedAt)
                                                        : formatRevisionTime(*ref.downloadedAt);
  return out;
}

}  // namespace

RevisionStoreState RevisionStoreState::fromJsonText(const std::string& text) {
  const base::Json json = base::parseJson(text);
  if (!json.is_object()) throw std::runtime_error("the state is not an object");
  RevisionStoreState state;
  // Any throw here gives up the whole state, the rejected list included; RevisionStore::load then
  // answers the empty one.
  state.current = revisionOf(json, "current");
  state.previous = revisionOf(json, "previous");
  state.rejected = textSet(json, "rejected");
  state.startsWithoutSuccess = wholeNumber(json, "startsWithoutSuccess");
  return state;
}

std::string RevisionStoreState::toJsonText() const {
  base::Json out = base::Json::object();
  // A missing revision is left out rather than written as null; revisionOf reads both as none.
  if (current) out["current"] = revisionJson(*current);
  if (previous) out["previous"] = revisionJson(*previous);
  out["rejected"] = base::Json::array();
  for (const std::string& id : rejected) out["rejected"].push_back(id);
  out["startsWithoutSuccess"] = startsWithoutSuccess;
  return base::writeCompactJson(out);
}

}  // namespace tovik::app
