#include "foundation/ns_string.h"

#include <errno.h>
#include <unicode/normalizer2.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cstdio>
#include <cstdlib>

#include "foundation/file_call_error.h"
#include "foundation/file_contents.h"

namespace foundation {

struct NSCharacterSet::Members {
  icu::UnicodeSet set;
};

NSCharacterSet::NSCharacterSet(std::unique_ptr<const Members> members)
    : members_(std::move(members)) {}

NSCharacterSet::~NSCharacterSet() = default;

const NSCharacterSet& NSCharacterSet::whitespaceAndNewlineCharacterSet() {
  static const NSCharacterSet* const whitespace = [] {
    UErrorCode status = U_ZERO_ERROR;
    auto members = std::make_unique<Members>(
        Members{icu::UnicodeSet(icu::UnicodeString(u"[\\u0009-\\u000D\\u0085\\p{Z}]"), status)});
    if (U_FAILURE(status)) {
      std::fprintf(stderr, "whitespace character set: %s\n", u_errorName(status));
      std::abort();  // the pattern is fixed; failing here means a broken ICU
    }
    members->set.freeze();  // a frozen set may be read from any thread
    // Lives for the whole process, so that no exit-time destructor races late readers.
    return new NSCharacterSet(std::move(members));
  }();
  return *whitespace;
}

bool NSCharacterSet::characterIsMember(char32_t character) const {
  if (character > 0x10FFFF) return false;
  return members_->set.contains(static_cast<UChar32>(character));
}

NSString NSString::stringByTrimmingCharactersInSet(const NSCharacterSet& set) const {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8_.data());
  const std::int64_t length = static_cast<std::int64_t>(utf8_.size());
  // An ill-formed byte counts as a character outside the set, so trimming stops there.
  auto kept = [&](UChar32 c) { return c < 0 || !set.characterIsMember(static_cast<char32_t>(c)); };
  std::int64_t i = 0;
  std::int64_t start = length;
  std::int64_t end = length;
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
  if (a == b) return true;
  // Conversion would turn every ill-formed byte into U+FFFD and so equate different bytes.
  if (!isValidUTF8(a) || !isValidUTF8(b)) return false;
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  if (U_FAILURE(status)) return false;
  const icu::UnicodeString left = nfd->normalize(icu::UnicodeString::fromUTF8(a), status);
  const icu::UnicodeString right = nfd->normalize(icu::UnicodeString::fromUTF8(b), status);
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
  if (encoding != NSStringEncoding::NSUTF8StringEncoding) return inapplicable(url.path());
  if (!url.isFileURL()) {
    reportPOSIXError(error, EINVAL, url.absoluteString());
    return nullptr;
  }
  const std::string path = url.path();
  std::string content;
  if (!readRegularFile(path, &content, error, options)) return nullptr;
  if (!isValidUTF8(content)) return inapplicable(path);
  return std::make_shared<const NSString>(std::move(content));
}

}  // namespace foundation
