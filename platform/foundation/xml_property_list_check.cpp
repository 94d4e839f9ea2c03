/*
 * Decides, in one forward pass over the raw bytes, whether an XML property list may go to the
 * parser. A Scan jumps from one '<' to the next and skips comments, CDATA, processing instructions
 * and declarations. It keeps a stack of the names of open elements: an end tag must match the top
 * of the stack, and a start tag may not push it past kMaxElementDepth. The stack holds views into
 * the caller's bytes, so a Scan lives only within the call that makes it.
 */
#include "foundation/xml_property_list_check.h"

#include <string>
#include <vector>

#include "foundation/property_list_limits.h"

namespace foundation {
namespace {

// The <plist> root and a leaf element such as <string> inside the deepest container.
constexpr std::size_t kMaxElementDepth = kMaxPropertyListDepth + 2;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isNameStart(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || byte >= 0x80;
}

class Scan {
 public:
  explicit Scan(std::string_view text) : text_(text) {}

  bool run() {
    // A NUL anywhere fails the whole input before any tag is looked at.
    if (text_.find('\0') != std::string_view::npos) return false;
    while ((at_ = text_.find('<', at_)) != std::string_view::npos) {
      const std::string_view rest = text_.substr(at_);
      bool ok;
      if (rest.starts_with("<!--")) {
        // The search starts after the 4-character opener, so "<!-->" does not close itself.
        ok = skipPast("-->", 4);
      } else if (rest.starts_with("<![CDATA[")) {
        ok = skipPast("]]>", 9);
      } else if (rest.starts_with("<?")) {
        ok = skipPast("?>", 2);
      } else if (rest.starts_with("<!")) {
        ok = skipDeclaration();
      } else if (rest.starts_with("</")) {
        ok = endTag();
      } else {
        ok = startTag();
      }
      if (!ok) return false;
    }
    return true;
  }

 private:
  bool skipPast(std::string_view end, std::size_t from) {
    const std::size_t found = text_.find(end, at_ + from);
    if (found == std::string_view::npos) return false;
    at_ = found + end.size();
    return true;
  }

  // <!DOCTYPE ...>, with an internal subset in [...] and quoted literals.
  bool skipDeclaration() {
    int brackets = 0;
    char quote = 0;
    for (std::size_t i = at_ + 2; i < text_.size(); ++i) {
      const char c = text_[i];
      // A '<' is allowed only when '!' or '?' follows it, as in a nested markup declaration or
      // comment. Any other '<' fails the scan, even inside quotes or as the last byte.
      if (c == '<' && (i + 1 >= text_.size() || (text_[i + 1] != '!' && text_[i + 1] != '?'))) {
        return false;
      }
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '[') {
        ++brackets;
      } else if (c == ']') {
        --brackets;
      } else if (c == '>' && brackets <= 0) {
        at_ = i + 1;
        return true;
      }
    }
    return false;
  }

  std::string_view name(std::size_t from) const {
    std::size_t end = from;
    while (end < text_.size() && !isSpace(text_[end]) && text_[end] != '/' && text_[end] != '>' &&
           text_[end] != '<') {
      ++end;
    }
    return text_.substr(from, end - from);
  }

  // </name> with nothing but spaces after the name.
  bool endTag() {
    const std::string_view closed = name(at_ + 2);
    std::size_t i = at_ + 2 + closed.size();
    while (i < text_.size() && isSpace(text_[i])) ++i;
    if (i >= text_.size() || text_[i] != '>') return false;
    // For "<a><b></a>" the top of the stack is "b", so the scan fails. "</>" reads an empty name,
    // which no opened element has.
    if (open_.empty() || open_.back() != closed) return false;
    open_.pop_back();
    at_ = i + 1;
    return true;
  }

  // <name attributes> or <name attributes/>; no '<' inside, not even quoted.
  bool startTag() {
    // A name must start right after '<', so "< a>" and a trailing '<' both fail.
    if (at_ + 1 >= text_.size() || !isNameStart(text_[at_ + 1])) return false;
    const std::string_view opened = name(at_ + 1);
    char quote = 0;
    for (std::size_t i = at_ + 1 + opened.size(); i < text_.size(); ++i) {
      const char c = text_[i];
      if (c == '<') return false;
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        at_ = i + 1;
        // "<a/>" is never pushed, so empty elements do not count toward the depth.
        if (text_[i - 1] == '/') return true;  // empty element
        // The push is refused when the stack already holds kMaxElementDepth names, so no more than
        // that many elements are ever open at once.
        if (open_.size() >= kMaxElementDepth) return false;
        open_.push_back(opened);
        return true;
      }
    }
    return false;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::vector<std::string_view> open_;  // names of the elements open here
};

}  // namespace

bool isSafeXMLPropertyList(std::string_view bytes) { return Scan(bytes).run(); }

}  // namespace foundation
