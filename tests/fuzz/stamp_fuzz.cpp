// The over-the-air stamp file: read as UTF-8 text, trimmed of white space and line
// ends, and compared with the app's version up to canonical equivalence.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/ns_string.h"
#include "fuzz_check.h"
#include "scratch_folder.h"

namespace {

using namespace foundation;

std::string trimmed(const NSString& text) {
  return text.stringByTrimmingCharactersInSet(NSCharacterSet::whitespaceAndNewlineCharacterSet())
      .UTF8String();
}

// Trimming only takes characters off the ends, and a second time takes nothing.
void checkTrimming(const std::string& text) {
  const std::string once = trimmed(NSString(text));
  QS_FUZZ_CHECK(text.find(once) != std::string::npos, "trimming changed the middle of the text");
  QS_FUZZ_CHECK(trimmed(NSString(once)) == once, "trimming twice took more than trimming once");
  if (isValidUTF8(text)) QS_FUZZ_CHECK(isValidUTF8(once), "trimming cut a character apart");
  QS_FUZZ_CHECK(isCanonicallyEquivalent(once, once), "a stamp does not equal itself");
  (void)isCanonicallyEquivalent(once, "1.0.0");
  (void)isCanonicallyEquivalent(once, text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const auto file = fuzz_support::scratchFolder() / "native-version.txt";
  fuzz_support::writeScratchFile(file, bytes);

  NSError error;
  const auto text = stringWithContentsOfURLEncodingError(
      *NSURL::fileURLWithPath(file.string()), NSStringEncoding::NSUTF8StringEncoding, &error);
  QS_FUZZ_CHECK(static_cast<bool>(text) == isValidUTF8(bytes),
                "a stamp was read although it is not UTF-8, or refused although it is");
  if (text) QS_FUZZ_CHECK(text->UTF8String() == bytes, "the stamp read is not the file's text");

  // Text from elsewhere (launch options, the information dictionary) is trimmed too,
  // and need not be UTF-8.
  checkTrimming(bytes);
  return 0;
}
