#pragma once

#include <string>
#include <vector>

namespace tovik::editor {

// A cloud download is written into a hidden folder beside its destination, named after it and
// after the studio process writing it, and moved into place only once whole: a crash leaves no
// half project under the destination's name.
std::string cloudDownloadStagingPath(const std::string& destination);
// The file that marks a folder as a staging folder; written before anything else, removed
// before the move.
std::string cloudDownloadStagingMark(const std::string& staging);

// Removes from `projectsFolder` the staging folders of downloads whose studio ended before they
// were whole, with the empty destination folder each had reserved. A running studio's stay.
// Gives the staging folders' names removed; never throws.
std::vector<std::string> removeAbandonedCloudDownloads(const std::string& projectsFolder);

}  // namespace tovik::editor
