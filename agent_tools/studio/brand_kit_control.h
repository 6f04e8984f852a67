#pragma once

// The user's brand kits as the kit tools reach them: list, create, and apply to the open project.

#include <string>
#include <vector>

#include "agent_tools/studio/studio_reply.h"

namespace tovik::agent_tools {

struct BrandKitEntry {
  std::string id;
  std::string name;
};

struct BrandKitList {
  std::vector<BrandKitEntry> kits;
};

struct BrandKitCreateRequest {
  // Trimmed; empty when not given as text.
  std::string name;
};

struct BrandKitApplyRequest {
  // Trimmed; empty when not given as text.
  std::string id;
};

class BrandKitControl {
 public:
  virtual ~BrandKitControl() = default;
  virtual StudioAnswer<StudioReply<BrandKitList>> listBrandKits() = 0;
  // The new kit's id and name.
  virtual StudioAnswer<StudioReply<BrandKitEntry>> createBrandKit(BrandKitCreateRequest request) = 0;
  // The applied kit's id.
  virtual StudioAnswer<StudioReply<std::string>> applyBrandKit(BrandKitApplyRequest request) = 0;
};

}  // namespace tovik::agent_tools
