#pragma once

#include <string>
#include <vector>

namespace tovik::app::update {

// A symbolic link an archive holds: where it stands and what it points at, both as written in
// the archive ("/"-separated, the path already kept inside the destination).
struct ArchiveLink {
  std::string path;
  std::string target;
};

// The links of an archive that may be made, judged before anything of it is written. A link is
// kept when no other entry puts a file or a folder where it stands, no folder it stands in is
// itself a link of the archive, and its target, followed through the archive's links the way
// the system will follow them, never climbs above the destination. Of several links at one
// path the last counts. Throws std::runtime_error when following them would take too long.
std::vector<ArchiveLink> linksStayingInside(const std::vector<ArchiveLink>& links,
                                            const std::vector<std::string>& otherEntryPaths);

}  // namespace tovik::app::update
