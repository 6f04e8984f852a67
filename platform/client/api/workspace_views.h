#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/json/json_fwd.h"

namespace tovik::platform {

// Wire records of organizations, members, invitations and ownership transfers. A member of
// another JSON type than text or null fails the whole answer with WireTypeError.
struct OrganizationView {
  std::string orgId, slug, name;
  std::optional<std::string> ownerUserId;
  static OrganizationView fromJson(const base::Json& json);
};
struct MemberView {
  std::string userId, email, role;
  static MemberView fromJson(const base::Json& json);
};
struct InvitationView {
  std::string invitationId, email, role;
  static InvitationView fromJson(const base::Json& json);
};
struct MyInvitationView {
  std::string invitationId, orgName, orgSlug, role;
  static MyInvitationView fromJson(const base::Json& json);
};
struct TransferView {
  std::string transferId, toUserId;
  std::optional<std::string> orgName, orgSlug;  // only in the user's own transfers
  static TransferView fromJson(const base::Json& json);
};

class WireTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Each element of a list answer (null: an empty list).
template <class View>
std::vector<View> viewsFrom(const base::Json& json);

}  // namespace tovik::platform
