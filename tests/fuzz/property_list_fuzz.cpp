// Property lists as they come from files: the user-defaults store, the app's
// information dictionary and the analytics configuration, in XML or binary form.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/property_list.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace foundation;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const id value = propertyListFromData(bytes);
  if (!value) return 0;
  // A value that was read and can be written must read back, or the store written
  // from it would be lost as corrupt at the next read.
  if (const auto xml = propertyListXMLData(value)) {
    const id again = propertyListFromData(*xml);
    QS_FUZZ_CHECK(again, "the XML written for a value read does not read back");
    QS_FUZZ_CHECK(
        static_cast<bool>(as<NSDictionary>(again)) == static_cast<bool>(as<NSDictionary>(value)),
        "a dictionary does not read back as a dictionary");
  }
  return 0;
}
