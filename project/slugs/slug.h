#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tovik::project {

// What can be wrong with a slug.
enum class SlugIssue { empty, tooShort, tooLong, badCharacters, badEdges, reserved };

inline constexpr std::size_t kMinSlugLength = 3;
inline constexpr std::size_t kMaxProjectSlugLength = 40;
inline constexpr std::size_t kMaxWorkspaceSlugLength = 63;

// Slugs the cloud keeps for its own services.
std::span<const std::string_view> reservedProjectSlugs();

// Lower-case ASCII letters and digits joined by single hyphens, Cyrillic letters spelt in
// Latin, cut to the maximum length; possibly empty.
std::string slugify(std::string_view text, std::size_t maxLength);
std::string trimToLimit(std::string_view slug, std::size_t maxLength);
std::string slugifyProject(std::string_view name);
// A project slug, lengthened with "-app" when shorter than three characters; or empty.
std::string slugFromDirectoryName(std::string_view folderName);
// A workspace slug, lengthened with "-space" when shorter than three characters; or empty.
std::string slugifyWorkspace(std::string_view name);

// The first issue found, or nullopt for a valid slug.
std::optional<SlugIssue> validateSlug(std::string_view slug, std::size_t maxLength,
                                      std::span<const std::string_view> reserved = {});
std::optional<SlugIssue> validateProjectSlug(std::string_view slug);
std::optional<SlugIssue> validateWorkspaceSlug(std::string_view slug);

// The alternative to propose after the cloud reported the slug as taken.
std::string nextSlug(std::string_view slug);

}  // namespace tovik::project
