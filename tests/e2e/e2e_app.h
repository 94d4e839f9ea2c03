// A temporary copy of the built app folder and an empty container for it, to run the
// real app binary against.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/app_process.h"

namespace quillstep::testing {

using namespace std::chrono_literals;

class E2EApp {
 public:
  E2EApp();

  const std::filesystem::path& package() const { return package_; }
  const std::filesystem::path& container() const { return container_; }
  std::filesystem::path activeFolder() const { return container_ / "Documents/ota/active"; }

  // Puts a stored bundle with its stamp in place, from the sample folder of that name.
  void putStoredBundle(const std::string& sampleFolder) const;
  void putStoredBundle(const std::string& bundle, const std::string& stamp) const;
  // The crash counter as the next launch will read it.
  std::int64_t crashCounter() const;

  std::unique_ptr<AppProcess> start(const std::vector<std::string>& args = {}) const;

 private:
  TemporaryFolder root_;
  std::filesystem::path package_;
  std::filesystem::path container_;
};

// The text lines of the sample bundles' roots, as the rendered view tree shows them.
inline constexpr const char* kShipped = "Text \"Shipped bundle\"";
inline constexpr const char* kOverTheAir = "Text \"Over-the-air bundle\"";

// The line the runtime logs when it runs a bundle from the given file.
std::string runningFrom(const std::filesystem::path& bundle);

}  // namespace quillstep::testing
