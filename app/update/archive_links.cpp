#include "app/update/archive_links.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace tovik::app::update {
namespace {

// The system follows at most 40 links while it resolves one path, and no path is longer than
// 4096 bytes; a link that needs more could not be followed anyway.
constexpr int kMostLinkHops = 40;
constexpr std::size_t kLongestPath = 4096;
// Bytes of paths looked up while following every link of one archive: far beyond what a real
// bundle needs, and a crafted web of links stops here instead of holding the updater.
constexpr std::size_t kMostBytesFollowed = std::size_t(1) << 30;

std::vector<std::string> linkPathParts(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Every folder a path stands in: "a" and "a/b" for "a/b/c".
std::vector<std::string> enclosingFolders(const std::string& path) {
  std::vector<std::string> folders;
  for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
    folders.push_back(path.substr(0, slash));
  return folders;
}

// Follows targets through the archive's links as the system will once they are made, on paths
// alone: a folder of the archive is a plain folder, a link is replaced by its target.
class LinkFollower {
 public:
  explicit LinkFollower(const std::unordered_map<std::string, std::string>& links) : links_(links) {}

  bool staysInside(const ArchiveLink& link) {
    place_.clear();
    placeLengths_.clear();
    for (const std::string& folder : linkPathParts(link.path)) enter(folder);
    leave();  // the link itself: its target is read from the folder it stands in
    std::vector<std::string> pending;
    if (!pushTarget(pending, link.target)) return false;
    int hops = 0;
    while (!pending.empty()) {
      const std::string part = std::move(pending.back());
      pending.pop_back();
      if (part.empty() || part == ".") continue;
      if (part == "..") {
        if (placeLengths_.empty()) return false;
        leave();
        continue;
      }
      enter(part);
      if (place_.size() > kLongestPath) return false;
      followed_ += place_.size();
      if (followed_ > kMostBytesFollowed)
        throw std::runtime_error("the archive's links are too tangled to unpack");
      const auto found = links_.find(place_);
      if (found == links_.end()) continue;
      if (++hops > kMostLinkHops) return false;
      leave();
      if (!pushTarget(pending, found->second)) return false;
    }
    return true;
  }

 private:
  // A target's parts, last on top; an empty or absolute target leads nowhere inside.
  static bool pushTarget(std::vector<std::string>& pending, const std::string& target) {
    if (target.empty() || target.front() == '/') return false;
    std::vector<std::string> parts = linkPathParts(target);
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) pending.push_back(std::move(*part));
    return true;
  }

  void enter(const std::string& part) {
    placeLengths_.push_back(place_.size());
    if (!place_.empty()) place_ += '/';
    place_ += part;
  }

  void leave() {
    place_.resize(placeLengths_.back());
    placeLengths_.pop_back();
  }

  const std::unordered_map<std::string, std::string>& links_;
  std::string place_;
  std::vector<std::size_t> placeLengths_;
  std::size_t followed_ = 0;
};

}  // namespace

std::vector<ArchiveLink> linksStayingInside(const std::vector<ArchiveLink>& links,
                                            const std::vector<std::string>& otherEntryPaths) {
  // Where files and folders will be: a link there could not be made, and a target followed
  // through it would meet the folder, not the link.
  std::unordered_set<std::string> occupied;
  for (const std::string& path : otherEntryPaths) {
    occupied.insert(path);
    for (std::string& folder : enclosingFolders(path)) occupied.insert(std::move(folder));
  }
  std::unordered_map<std::string, std::size_t> lastAt;
  std::unordered_map<std::string, std::string> targets;
  for (std::size_t index = 0; index < links.size(); ++index) {
    if (occupied.count(links[index].path)) continue;
    lastAt[links[index].path] = index;
    targets[links[index].path] = links[index].target;
  }
  LinkFollower follower(targets);
  std::vector<ArchiveLink> kept;
  for (std::size_t index = 0; index < links.size(); ++index) {
    const ArchiveLink& link = links[index];
    const auto last = lastAt.find(link.path);
    if (last == lastAt.end() || last->second != index) continue;
    bool throughLink = false;
    for (const std::string& folder : enclosingFolders(link.path))
      throughLink = throughLink || targets.count(folder);
    if (throughLink || !follower.staysInside(link)) continue;
    kept.push_back(link);
  }
  return kept;
}

}  // namespace tovik::app::update
