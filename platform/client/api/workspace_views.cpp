/*
 * Reads wire JSON into the workspace view structs and rejects values of an unexpected type with
 * WireTypeError. Each fromJson first checks that it has an object, then checks the members it does
 * not keep, then reads those it does. viewsFrom applies the same reading to each element of an
 * array.
 */
#include "platform/client/api/workspace_views.h"

#include "base/json/json.h"

namespace tovik::platform {
namespace {

// Returns the reference it was given, so the result lives no longer than the caller's JSON.
const base::Json& wireObject(const base::Json& json) {
  if (!json.is_object()) throw WireTypeError("expected a JSON object, got " + std::string(json.type_name()));
  return json;
}

// A missing key and an explicit null both give nullopt, while "" stays an empty text and a number
// such as 5 throws.
std::optional<std::string> wireOptionalText(const base::Json& json, const char* key) {
  const auto found = json.find(key);
  if (found == json.end() || found->is_null()) return std::nullopt;
  if (!found->is_string()) throw WireTypeError(std::string("\"") + key + "\" is not text");
  return found->get<std::string>();
}

// Missing, null and empty text become the same "", so a required member that is absent does not
// fail the answer.
std::string wireText(const base::Json& json, const char* key) {
  return wireOptionalText(json, key).value_or("");
}

// Type-checks members that no view keeps: an answer with "createdAt": 5 is refused although the
// value would be dropped anyway.
void readDroppedMembers(const base::Json& json, std::initializer_list<const char*> keys) {
  for (const char* key : keys) (void)wireOptionalText(json, key);
}

}  // namespace

OrganizationView OrganizationView::fromJson(const base::Json& json) {
  const base::Json& o = wireObject(json);
  readDroppedMembers(o, {"description", "status", "createdAt", "updatedAt"});
  // The values are matched to the struct's fields by position; two swapped texts would still
  // compile.
  return {wireText(o, "orgId"), wireText(o, "slug"), wireText(o, "name"), wireOptionalText(o, "ownerUserId")};
}

MemberView MemberView::fromJson(const base::Json& json) {
  const base::Json& o = wireObject(json);
  readDroppedMembers(o, {"joinedAt"});
  return {wireText(o, "userId"), wireText(o, "email"), wireText(o, "role")};
}

InvitationView InvitationView::fromJson(const base::Json& json) {
  const base::Json& o = wireObject(json);
  readDroppedMembers(o, {"orgId", "status", "createdAt", "resolvedAt"});
  return {wireText(o, "invitationId"), wireText(o, "email"), wireText(o, "role")};
}

MyInvitationView MyInvitationView::fromJson(const base::Json& json) {
  const base::Json& o = wireObject(json);
  readDroppedMembers(o, {"orgId", "email", "createdAt"});
  return {wireText(o, "invitationId"), wireText(o, "orgName"), wireText(o, "orgSlug"), wireText(o, "role")};
}

TransferView TransferView::fromJson(const base::Json& json) {
  const base::Json& o = wireObject(json);
  readDroppedMembers(o, {"orgId", "fromUserId", "status", "createdAt", "resolvedAt"});
  return {wireText(o, "transferId"), wireText(o, "toUserId"), wireOptionalText(o, "orgName"),
          wireOptionalText(o, "orgSlug")};
}

template <class View>
std::vector<View> viewsFrom(const base::Json& json) {
  std::vector<View> views;
  // A null answer counts as an empty list; another type that is not an array throws.
  if (json.is_null()) return views;
  if (!json.is_array()) throw WireTypeError("expected a JSON array, got " + std::string(json.type_name()));
  // One element that cannot be read throws out of the loop, and the views read before it are lost
  // with it.
  for (const base::Json& item : json) views.push_back(View::fromJson(item));
  return views;
}

// The template's body is in this source file, so each view type used elsewhere needs its
// instantiation here, or linking fails.
template std::vector<OrganizationView> viewsFrom<OrganizationView>(const base::Json&);
template std::vector<MemberView> viewsFrom<MemberView>(const base::Json&);
template std::vector<InvitationView> viewsFrom<InvitationView>(const base::Json&);
template std::vector<MyInvitationView> viewsFrom<MyInvitationView>(const base::Json&);
template std::vector<TransferView> viewsFrom<TransferView>(const base::Json&);

}  // namespace tovik::platform
