#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovik::agents {

struct DocLink {
  std::string target;
  bool operator==(const DocLink&) const = default;
};

// One section of a markdown document: its heading through the line before the next heading of
// the same or a higher rank, subsections included.
struct DocSection {
  std::string heading;
  int level = 1;
  // Titles of the enclosing headings, outermost first, this one last.
  std::vector<std::string> path;
  // Line indexes from 0: the heading's line and the last non-blank line of the section.
  int startLine = 0;
  int endLine = 0;
  // The lines after the heading through endLine.
  std::string text;
  std::vector<DocLink> links;

  bool operator==(const DocSection&) const = default;
};

// The sections in document order; headings inside fenced code blocks do not count.
std::vector<DocSection> parseSections(std::string_view text);
// The sections a query names: by heading path, heading, heading slug or path slug, the first
// test that selects anything winning. More than one result is ambiguous.
std::vector<DocSection> findSections(const std::vector<DocSection>& sections, std::string_view query);
std::string slugifyHeading(std::string_view text);
// The heading path joined with "/".
std::string joinedPath(const DocSection& section, std::string_view separator = "/");

}  // namespace tovik::agents
