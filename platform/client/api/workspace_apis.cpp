/*
 * Turns typed calls on organizations, their members and ownership transfers into HTTP requests,
 * and the JSON answers into view structs. Each method builds an ApiCall with makeCall and hands it
 * to one of three helper coroutines, picked by the shape of the answer: listOf for an array, oneOf
 * for a single object, nothingOf where the answer has no use. The helpers send through the shared
 * AuthedHttp and await the JSON; reading it is left to viewsFrom and View::fromJson. Nothing is
 * kept between calls.
 */
#include "platform/client/api/workspace_apis.h"

#include "base/json/json.h"
#include "platform/client/api/authed_http.h"

namespace tovik::platform {
namespace {

// Ends in a slash because an id follows directly; calls on the collection itself spell out the
// path without it.
const std::string kOrganizations = "/api/v1/organizations/";

// Without a body, bodyJson keeps ApiCall's default instead of receiving the text of a JSON null.
ApiCall makeCall(std::string method, std::string path, std::optional<base::Json> body = std::nullopt) {
  ApiCall made;
  made.method = std::move(method);
  made.path = std::move(path);
  if (body) made.bodyJson = base::writeCompactJson(*body);
  return made;
}

// A null answer gives an empty list, because viewsFrom accepts it; oneOf fails on the same answer
// with WireTypeError.
template <class View>
base::Future<std::vector<View>> listOf(AuthedHttp& http, ApiCall made) {
  // http is a plain reference and is used before the first co_await; the call is taken by value,
  // so the coroutine owns it.
  base::Future<base::Json> sent = http.sendJson(std::move(made));
  const base::Json answer = co_await sent;
  co_return viewsFrom<View>(answer);
}

template <class View>
base::Future<View> oneOf(AuthedHttp& http, ApiCall made) {
  base::Future<base::Json> sent = http.sendJson(std::move(made));
  const base::Json answer = co_await sent;
  co_return View::fromJson(answer);
}

// Awaits the answer so that a failed request still reaches the caller, then drops the JSON unread,
// whatever its shape.
base::Future<void> nothingOf(AuthedHttp& http, ApiCall made) {
  base::Future<base::Json> sent = http.sendJson(std::move(made));
  co_await sent;
}

}  // namespace

base::Future<std::vector<OrganizationView>> OrganizationsApi::list() {
  return listOf<OrganizationView>(*http_, makeCall("GET", "/api/v1/organizations"));
}
base::Future<OrganizationView> OrganizationsApi::create(std::string name, std::string slug) {
  return oneOf<OrganizationView>(
      *http_, makeCall("POST", "/api/v1/organizations", base::Json{{"slug", slug}, {"name", name}}));
}
base::Future<OrganizationView> OrganizationsApi::update(std::string orgId, std::string name) {
  return oneOf<OrganizationView>(*http_,
                                 makeCall("PATCH", kOrganizations + orgId, base::Json{{"name", name}}));
}
base::Future<void> OrganizationsApi::remove(std::string orgId) {
  return nothingOf(*http_, makeCall("DELETE", kOrganizations + orgId));
}

base::Future<std::vector<MemberView>> MembersApi::list(std::string orgId) {
  return listOf<MemberView>(*http_, makeCall("GET", kOrganizations + orgId + "/members"));
}
// Posts to the members path, yet the answer is read as an invitation and not as a member.
base::Future<InvitationView> MembersApi::invite(std::string orgId, std::string email, std::string role) {
  return oneOf<InvitationView>(*http_, makeCall("POST", kOrganizations + orgId + "/members",
                                                base::Json{{"email", email}, {"role", role}}));
}
// For orgId "o1", userId "u2" and role "admin" this sends PATCH to
// /api/v1/organizations/o1/members/u2, with the role as the body's one entry.
base::Future<MemberView> MembersApi::changeRole(std::string orgId, std::string userId, std::string role) {
  return oneOf<MemberView>(
      *http_, makeCall("PATCH", kOrganizations + orgId + "/members/" + userId, base::Json{{"role", role}}));
}
base::Future<void> MembersApi::remove(std::string orgId, std::string userId) {
  return nothingOf(*http_, makeCall("DELETE", kOrganizations + orgId + "/members/" + userId));
}
base::Future<std::vector<InvitationView>> MembersApi::listInvitations(std::string orgId) {
  return listOf<InvitationView>(*http_, makeCall("GET", kOrganizations + orgId + "/invitations"));
}
base::Future<void> MembersApi::revokeInvitation(std::string orgId, std::string invitationId) {
  return nothingOf(*http_, makeCall("DELETE", kOrganizations + orgId + "/invitations/" + invitationId));
}
base::Future<std::vector<MyInvitationView>> MembersApi::myInvitations() {
  return listOf<MyInvitationView>(*http_, makeCall("GET", "/api/v1/invitations"));
}
// The operation is a suffix after a colon, not a path segment of its own: id "i7" gives
// /api/v1/invitations/i7:accept. No organization id is involved, unlike in revokeInvitation.
base::Future<void> MembersApi::acceptInvitation(std::string invitationId) {
  return nothingOf(*http_, makeCall("POST", "/api/v1/invitations/" + invitationId + ":accept"));
}
base::Future<void> MembersApi::declineInvitation(std::string invitationId) {
  return nothingOf(*http_, makeCall("POST", "/api/v1/invitations/" + invitationId + ":decline"));
}

base::Future<std::vector<TransferView>> OwnershipTransfersApi::forOrganization(std::string orgId) {
  return listOf<TransferView>(*http_, makeCall("GET", kOrganizations + orgId + "/ownership-transfers"));
}
base::Future<TransferView> OwnershipTransfersApi::start(std::string orgId, std::string userId) {
  return oneOf<TransferView>(*http_, makeCall("POST", kOrganizations + orgId + "/ownership-transfers",
                                              base::Json{{"userId", userId}}));
}
base::Future<void> OwnershipTransfersApi::revoke(std::string orgId, std::string transferId) {
  return nothingOf(*http_, makeCall("DELETE", kOrganizations + orgId + "/ownership-transfers/" + transferId));
}
base::Future<std::vector<TransferView>> OwnershipTransfersApi::mine() {
  return listOf<TransferView>(*http_, makeCall("GET", "/api/v1/ownership-transfers"));
}
// Reads its answer as the organization, where acceptInvitation drops it, so an answer that is not
// an object fails the call.
base::Future<OrganizationView> OwnershipTransfersApi::accept(std::string transferId) {
  return oneOf<OrganizationView>(*http_,
                                 makeCall("POST", "/api/v1/ownership-transfers/" + transferId + ":accept"));
}
base::Future<void> OwnershipTransfersApi::decline(std::string transferId) {
  return nothingOf(*http_, makeCall("POST", "/api/v1/ownership-transfers/" + transferId + ":decline"));
}

}  // namespace tovik::platform
