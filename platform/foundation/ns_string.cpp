/*
 * Implements the whitespace character set, trimming by any set, strict UTF-8 checks, canonical
 * comparison through ICU's NFD normalizer, and reading a UTF-8 text file. Trimming and validation
 * both walk the bytes with ICU's U8_NEXT, which gives a negative code point for an ill-formed
 * sequence. Reading a file combines readRegularFile with isValidUTF8, so only well-formed text
 * becomes an NSString.
 */
#include "foundation/ns_string.h"

#include <errno.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <span>

#include "foundation/file_call_error.h"
#include "foundation/file_contents.h"

namespace foundation {

namespace {

struct CodePointRange {
  char32_t first;
  char32_t last;
};

// U+0009..U+000D, U+0085 and general category Z as of the linked ICU's Unicode version, in
// order. A fixed table, so that trimming loads no character data; a test holds it to ICU.
constexpr CodePointRange kWhitespaceAndNewlines[] = {
    {0x0009, 0x000D}, {0x0020, 0x0020}, {0x0085, 0x0085}, {0x00A0, 0x00A0}, {0x1680, 0x1680},
    {0x2000, 0x200A}, {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000},
};

}  // namespace

// Holds only a span over a static table, so a set keeps no copy of its ranges.
struct NSCharacterSet::Members {
  std::span<const CodePointRange> ranges;
};

NSCharacterSet::NSCharacterSet(std::unique_ptr<const Members> members)
    : members_(std::move(members)) {}

NSCharacterSet::~NSCharacterSet() = default;

const NSCharacterSet& NSCharacterSet::whitespaceAndNewlineCharacterSet() {
  // Lives for the whole process, so that no exit-time destructor races late readers.
  static const NSCharacterSet* const whitespace =
      new NSCharacterSet(std::make_unique<const Members>(Members{kWhitespaceAndNewlines}));
  return *whitespace;
}

// Relies on the ranges being sorted and disjoint. For U+0041 the first two ranges lie below it and
// the third starts at U+0085, so the search stops there with false.
bool NSCharacterSet::characterIsMember(char32_t character) const {
  for (const auto& range : members_->ranges) {
    if (character < range.first) return false;
    if (character <= range.last) return true;
  }
  return false;
}

NSString NSString::stringByTrimmingCharactersInSet(const NSCharacterSet& set) const {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8_.data());
  const std::int64_t length = static_cast<std::int64_t>(utf8_.size());
  // An ill-formed byte counts as a character outside the set, so trimming stops there.
  auto kept = [&](UChar32 c) { return c < 0 || !set.characterIsMember(static_cast<char32_t>(c)); };
  // start and end begin at length, so text made only of set characters gives an empty result.
  std::int64_t i = 0;
  std::int64_t start = length;
  std::int64_t end = length;
  // The first loop finds the first kept character and the second moves end past the last one. For
  // "  ab \n" that gives start 2 and end 4, so the result is "ab".
  while (i < length) {
    const std::int64_t before = i;
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    if (kept(c)) {
      start = before;
      end = i;
      break;
    }
  }
  while (i < length) {
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    if (kept(c)) end = i;
  }
  return NSString(
      utf8_.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
}

bool isValidUTF8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const std::int64_t length = static_cast<std::int64_t>(text.size());
  std::int64_t i = 0;
  while (i < length) {
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    if (c < 0) return false;
  }
  return true;
}

bool isCanonicallyEquivalent(const std::string& a, const std::string& b) {
  // Identical bytes are equal even when they are not valid UTF-8.
  if (a == b) return true;
  // Conversion would turn every ill-formed byte into U+FFFD and so equate different bytes.
  if (!isValidUTF8(a) || !isValidUTF8(b)) return false;
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  // Without the normalizer only identical bytes count as equal.
  if (U_FAILURE(status)) return false;
  const icu::UnicodeString left = nfd->normalize(icu::UnicodeString::fromUTF8(a), status);
  const icu::UnicodeString right = nfd->normalize(icu::UnicodeString::fromUTF8(b), status);
  // Both normalize calls share status, so a failure in either one makes the answer false.
  return U_SUCCESS(status) && left == right;
}

std::shared_ptr<const NSString> stringWithContentsOfURLEncodingError(
    const NSURL& url, NSStringEncoding encoding, NSError* error, const FileReadOptions& options) {
  auto inapplicable = [&](const std::string& what) {
    if (error) {
      *error = NSError{NSCocoaErrorDomain, NSFileReadInapplicableStringEncodingError,
                       "The file is not text in the asked encoding: " + what};
    }
    return nullptr;
  };
  // Any other encoding is refused before the file is touched.
  if (encoding != NSStringEncoding::NSUTF8StringEncoding) return inapplicable(url.path());
  if (!url.isFileURL()) {
    // A URL that is not a file URL is reported as EINVAL, with the whole URL text.
    reportPOSIXError(error, EINVAL, url.absoluteString());
    return nullptr;
  }
  const std::string path = url.path();
  std::string content;
  if (!readRegularFile(path, &content, error, options)) return nullptr;
  // Ill-formed bytes are reported as the wrong encoding rather than as a read failure.
  if (!isValidUTF8(content)) return inapplicable(path);
  return std::make_shared<const NSString>(std::move(content));
}

}  // namespace foundation
