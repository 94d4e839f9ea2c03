// The user-defaults store as the bundle choice uses it: the crash counter is read from
// a store file of any content, then written back raised (or reset), as each launch that
// chooses the stored bundle does. What the store held must not be lost on the way.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "foundation/ns_user_defaults.h"
#include "foundation/property_list.h"
#include "fuzz_check.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace foundation;

constexpr const char* kCounterKey = "ota_consecutive_crashes";
constexpr const char* kStoreName = "app.quillstep.plist";
// Each input costs a few file writes; larger stores explore nothing new.
constexpr std::size_t kMaxStoreSize = 64 * 1024;

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::shared_ptr<const NSDictionary> storeAt(const fs::path& file) {
  return as<NSDictionary>(propertyListFromData(contents(file)));
}

// The file the damaged store was moved to, if any.
fs::path movedAside(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with(std::string(kStoreName) + ".corrupt-")) {
      return entry.path();
    }
  }
  return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxStoreSize) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const fs::path folder = fuzz_support::emptyScratchSubfolder("defaults");
  const fs::path file = folder / kStoreName;
  fuzz_support::writeScratchFile(file, bytes);
  const auto before = as<NSDictionary>(propertyListFromData(bytes));

  NSUserDefaults defaults(file);
  const std::int64_t crashes = defaults.integerForKey(kCounterKey);
  const std::int64_t next = crashes >= 3 ? 0 : crashes + 1;
  defaults.setIntegerForKey(next, kCounterKey);

  QS_FUZZ_CHECK(defaults.integerForKey(kCounterKey) == next,
                "the crash counter written does not read back");
  const auto after = storeAt(file);
  QS_FUZZ_CHECK(after, "the store written is no dictionary");
  // What the store held is either still in it or kept aside whole.
  const fs::path aside = movedAside(folder);
  if (!aside.empty()) {
    QS_FUZZ_CHECK(contents(aside) == bytes, "the store kept aside is not what it held");
  } else {
    QS_FUZZ_CHECK(before, "a damaged store was replaced without being kept");
    for (const auto& entry : before->entries()) {
      QS_FUZZ_CHECK(after->objectForKey(entry.first), "a key of the store was lost by a write");
    }
  }
  return 0;
}
