#pragma once

#include <optional>
#include <string>

namespace tovik::project {

// A DNS record the owner of a custom domain has to create.
struct DomainRecord {
  // "TXT" or "A".
  std::string type;
  std::string name;
  std::string value;
  // The name relative to the zone ("@" for the zone itself); absent when the zone is not
  // known or the name is not inside it.
  std::optional<std::string> shortName;

  bool operator==(const DomainRecord&) const = default;
};

}  // namespace tovik::project
