// Text operations over NSString: character sets and trimming, canonical comparison,
// strict UTF-8 checks, and reading a text file.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "foundation/file_contents.h"
#include "foundation/ns_object.h"
#include "foundation/ns_url.h"

namespace foundation {

class NSCharacterSet {
 public:
  // U+0009..U+000D, U+0085 and every separator (general category Z: the space
  // separators, U+2028 and U+2029). U+200B and U+FEFF are not in it.
  static const NSCharacterSet& whitespaceAndNewlineCharacterSet();

  bool characterIsMember(char32_t character) const;

  NSCharacterSet(const NSCharacterSet&) = delete;
  NSCharacterSet& operator=(const NSCharacterSet&) = delete;
  ~NSCharacterSet();

 private:
  struct Members;
  explicit NSCharacterSet(std::unique_ptr<const Members> members);
  std::unique_ptr<const Members> members_;
};

// True when a and b are the same characters up to canonical equivalence (a precomposed
// letter equals its decomposed form). Case-sensitive and locale-independent. Text that is
// not valid UTF-8 equals only the very same bytes.
bool isCanonicallyEquivalent(const std::string& a, const std::string& b);

// Strict UTF-8: overlong forms, surrogates (U+D800..U+DFFF), code points above
// U+10FFFF and cut-off sequences all fail. U+0000 is valid.
bool isValidUTF8(std::string_view text);

enum class NSStringEncoding { NSUTF8StringEncoding = 4 };

// The whole file at url's path as text, or null with error filled when the file is
// missing, unreadable, not a regular file, not valid UTF-8, refused by options (see
// readRegularFile), or the encoding is another. A leading byte-order mark is kept as
// U+FEFF: it is not whitespace, so trimming leaves it in place.
std::shared_ptr<const NSString> stringWithContentsOfURLEncodingError(
    const NSURL& url, NSStringEncoding encoding, NSError* error,
    const FileReadOptions& options = {});

}  // namespace foundation
