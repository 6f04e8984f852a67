#pragma once

#include <string>
#include <string_view>

namespace base {

// A fresh private folder (mode 0700) under $TMPDIR or /tmp, removed with everything in it
// when the object goes away.
class TempDir {
 public:
  // `prefix` starts the folder's name, to tell whose it is when one is left behind.
  explicit TempDir(std::string_view prefix = "tovik");
  // The same, made inside `parent` (created with mode 0700 where it is missing).
  TempDir(std::string_view prefix, const std::string& parent);
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  TempDir(TempDir&& other) noexcept;
  TempDir& operator=(TempDir&& other) noexcept;
  ~TempDir();

  // Absolute and normalised.
  const std::string& path() const { return path_; }
  // `relative` joined below the folder.
  std::string file(std::string_view relative) const;

 private:
  void removeNow() noexcept;

  std::string path_;
};

}  // namespace base
