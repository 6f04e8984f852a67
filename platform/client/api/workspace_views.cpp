#include "platform/client/api/workspace_views.h"

#include "base/json/json.h"

namespace tovik::platform {
namespace {

const base::Json& objectOf(const base::Json& json) {
  if (!json.is_object()) throw WireTypeError("expected a JSON object, got " + std::string(json.type_name()));
  return json;
}

std::optional<std::string> optionalText(const base::Json& json, const char* key) {
  const auto found = json.find(key);
  if (found == json.end() || found->is_null()) return std::nullopt;
  if (!found->is_string()) throw WireTypeError(std::string("\"") + key + "\" is not text");
  return found->get<std::string>();
}

std::string text(const base::Json& json, const char* key) { return optionalText(json, key).value_or(""); }

void readDropped(const base::Json& json, std::initializer_list<const char*> keys) {
  for (const char* key : keys) (void)optionalText(json, key);
}

}  // namespace

OrganizationView OrganizationView::fromJson(const base::Json& json) {
  const base::Json& o = objectOf(json);
  readDropped(o, {"description", "status", "createdAt", "updatedAt"});
  return {text(o, "orgId"), text(o, "slug"), text(o, "name"), optionalText(o, "ownerUserId")};
}

MemberView MemberView::fromJson(const base::Json& json) {
  const base::Json& o = objectOf(json);
  readDropped(o, {"joinedAt"});
  return {text(o, "userId"), text(o, "email"), text(o, "role")};
}

InvitationView InvitationView::fromJson(const base::Json& json) {
  const base::Json& o = objectOf(json);
  readDropped(o, {"orgId", "status", "createdAt", "resolvedAt"});
  return {text(o, "invitationId"), text(o, "email"), text(o, "role")};
}

MyInvitationView MyInvitationView::fromJson(const base::Json& json) {
  const base::Json& o = objectOf(json);
  readDropped(o, {"orgId", "email", "createdAt"});
  return {text(o, "invitationId"), text(o, "orgName"), text(o, "orgSlug"), text(o, "role")};
}

TransferView TransferView::fromJson(const base::Json& json) {
  const base::Json& o = objectOf(json);
  readDropped(o, {"orgId", "fromUserId", "status", "createdAt", "resolvedAt"});
  return {text(o, "transferId"), text(o, "toUserId"), optionalText(o, "orgName"), optionalText(o, "orgSlug")};
}

template <class View>
std::vector<View> viewsFrom(const base::Json& json) {
  std::vector<View> views;
  if (json.is_null()) return views;
  if (!json.is_array()) throw WireTypeError("expected a JSON array, got " + std::string(json.type_name()));
  for (const base::Json& item : json) views.push_back(View::fromJson(item));
  return views;
}

template std::vector<OrganizationView> viewsFrom<OrganizationView>(const base::Json&);
template std::vector<MemberView> viewsFrom<MemberView>(const base::Json&);
template std::vector<InvitationView> viewsFrom<InvitationView>(const base::Json&);
template std::vector<MyInvitationView> viewsFrom<MyInvitationView>(const base::Json&);
template std::vector<TransferView> viewsFrom<TransferView>(const base::Json&);

}  // namespace tovik::platform
