/*
 * Converts between libplist trees and the object model, and reads and writes property-list files
 * on top of that. readNode and newNode recurse through containers with a shared depth bound, so
 * any tree that can be written can also be read back. Text that is not valid UTF-8, or that holds
 * a NUL, is refused in both directions rather than altered. Signed and large unsigned integers
 * share libplist's one integer kind, and their XML form tells them apart. propertyListFromData
 * checks the bytes of their form before libplist parses them; the file functions add
 * readRegularFile and writeFileAtomically.
 */
#include "foundation/property_list.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "foundation/atomic_file_write.h"
#include "foundation/binary_property_list_check.h"
#include "foundation/file_call_error.h"
#include "foundation/file_contents.h"
#include "foundation/ns_string.h"
#include "foundation/property_list_limits.h"
#include "foundation/xml_property_list_check.h"

namespace foundation {
namespace {

// The largest bit pattern that reads unchanged as a signed int64; only patterns above it need the
// XML check.
constexpr auto kInt64Max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

// Takes ownership of memory libplist allocated for the caller.
struct MallocFree {
  void operator()(char* memory) const { std::free(memory); }
};
using MallocText = std::unique_ptr<char, MallocFree>;

// libplist 2.2 keeps integers as 64 bits plus a hidden mark for "unsigned above
// INT64_MAX", which it shows only when writing. Such bits are either a negative signed
// value or a large unsigned one, and the XML form tells which.
bool isNegativeInteger(plist_t node) {
  PlistPtr copy(plist_copy(node));
  char* xml = nullptr;
  std::uint32_t length = 0;
  plist_to_xml(copy.get(), &xml, &length);
  MallocText owned(xml);
  // A failed conversion to XML counts as not negative.
  return xml && std::string_view(xml, length).find("<integer>-") != std::string_view::npos;
}

// An integer node for an unsigned value above INT64_MAX: libplist 2.2 makes such nodes
// only while parsing, so it parses one.
plist_t newLargeUnsignedInteger(std::uint64_t value) {
  const std::string xml =
      "<plist version=\"1.0\"><integer>" + std::to_string(value) + "</integer></plist>";
  plist_t node = nullptr;
  plist_from_xml(xml.data(), static_cast<std::uint32_t>(xml.size()), &node);
  return node;
}

id integerObject(plist_t node) {
  std::uint64_t bits = 0;
  plist_get_uint_val(node, &bits);
  // Example: all 64 bits set is either -1 or 18446744073709551615. XML showing "<integer>-1" makes
  // it the signed -1; otherwise it becomes an unsigned NSNumber.
  if (bits <= kInt64Max || isNegativeInteger(node)) {
    return NSNumber::numberWithLongLong(static_cast<std::int64_t>(bits));
  }
  return NSNumber::numberWithUnsignedLongLong(bits);
}

id dateObject(plist_t node) {
  std::int32_t seconds = 0;
  std::int32_t microseconds = 0;
  plist_get_date_val(node, &seconds, &microseconds);
  // Example: 10 seconds and 500000 microseconds give 10.5 seconds since the reference date.
  return std::make_shared<const NSDate>(seconds + microseconds / 1e6);
}

plist_t newDate(double secondsSinceReferenceDate) {
  constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
  // floor keeps the fraction in [0,1) for negative times too. Example: -1.25 gives whole -2 and
  // fraction 0.75, so 750000 microseconds.
  double whole = std::floor(secondsSinceReferenceDate);
  double fraction = secondsSinceReferenceDate - whole;
  if (std::isnan(secondsSinceReferenceDate)) whole = fraction = 0;
  // Out-of-range times clamp to the 32-bit limit and drop their fraction.
  if (!(whole >= kLowest)) whole = kLowest, fraction = 0;  // -inf too
  if (!(whole <= kHighest)) whole = kHighest, fraction = 0;
  auto microseconds = static_cast<std::int32_t>(std::floor(fraction * 1e6));
  // For a fraction just under 1, fraction * 1e6 can round up to 1000000; the cap keeps
  // microseconds in 0..999999.
  return plist_new_date(static_cast<std::int32_t>(whole), std::min(microseconds, 999999));
}

// Text the file forms can carry unchanged.
bool isStorableText(const std::string& text) {
  // plist_new_string takes a C string, so an inner NUL would silently cut the text.
  return text.find('\0') == std::string::npos && isValidUTF8(text);
}

plist_t newNumber(const NSNumber& number) {
  const auto& value = number.value();
  if (const auto* flag = std::get_if<bool>(&value)) return plist_new_bool(*flag ? 1 : 0);
  if (const auto* real = std::get_if<double>(&value)) return plist_new_real(*real);
  if (const auto* signedValue = std::get_if<std::int64_t>(&value)) {
    // A negative value is stored as its two's-complement bits without the unsigned mark, so it is
    // written, and read back, as negative.
    return plist_new_uint(static_cast<std::uint64_t>(*signedValue));
  }
  const std::uint64_t unsignedValue = std::get<std::uint64_t>(value);
  // Values above INT64_MAX need the hidden unsigned mark, which only parsing sets.
  return unsignedValue <= kInt64Max ? plist_new_uint(unsignedValue)
                                    : newLargeUnsignedInteger(unsignedValue);
}

// The value of node, nested inside depth containers, into *value (left null for kinds
// with no value here). False when the tree nests too deep or holds text that a file
// written from the value could not carry.
bool readNode(plist_t node, std::size_t depth, id* value) {
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN:
      *value = NSNumber::numberWithBool(plist_bool_val_is_true(node) != 0);
      return true;
    case PLIST_UINT:
      *value = integerObject(node);
      return true;
    case PLIST_REAL: {
      double real = 0;
      plist_get_real_val(node, &real);
      *value = NSNumber::numberWithDouble(real);
      return true;
    }
    case PLIST_STRING: {
      std::uint64_t length = 0;
      const char* text = plist_get_string_ptr(node, &length);
      std::string string = text ? std::string(text, length) : std::string();
      // Such text is refused rather than repaired, so whatever is read can always be written back
      // unchanged.
      if (!isStorableText(string)) return false;
      *value = std::make_shared<const NSString>(std::move(string));
      return true;
    }
    case PLIST_DATA: {
      std::uint64_t length = 0;
      const char* bytes = plist_get_data_ptr(node, &length);
      const auto* first = reinterpret_cast<const std::uint8_t*>(bytes);
      *value = std::make_shared<const NSData>(
          bytes ? std::vector<std::uint8_t>(first, first + length) : std::vector<std::uint8_t>());
      return true;
    }
    case PLIST_DATE:
      *value = dateObject(node);
      return true;
    case PLIST_ARRAY: {
      // The root is at depth 0, so at most kMaxPropertyListDepth containers nest, the outermost
      // included.
      if (depth >= kMaxPropertyListDepth) return false;
      std::vector<id> objects;
      const std::uint32_t size = plist_array_get_size(node);
      objects.reserve(size);
      for (std::uint32_t i = 0; i < size; ++i) {
        id object;
        if (!readNode(plist_array_get_item(node, i), depth + 1, &object)) return false;
        // Elements of kinds with no value here (left null) are dropped, so the array can be
        // shorter than the node.
        if (object) objects.push_back(std::move(object));
      }
      *value = std::make_shared<const NSArray>(std::move(objects));
      return true;
    }
    case PLIST_DICT: {
      if (depth >= kMaxPropertyListDepth) return false;
      NSDictionary::Storage entries;
      plist_dict_iter iterator = nullptr;
      plist_dict_new_iter(node, &iterator);
      // libplist allocates the iterator; holding it here frees it on every return.
      std::unique_ptr<void, decltype(&std::free)> ownedIterator(iterator, &std::free);
      bool sound = true;
      while (iterator && sound) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iterator, &key, &item);
        MallocText ownedKey(key);
        // libplist signals the end of the dictionary with a null key or item.
        if (!key || !item) break;
        id object;
        // A refused key or value clears sound, which ends the loop; the entries gathered so far
        // are discarded at the check below.
        sound = isStorableText(key) && readNode(item, depth + 1, &object);
        if (object) entries.emplace(key, std::move(object));
      }
      if (!sound) return false;
      *value = std::make_shared<const NSDictionary>(std::move(entries));
      return true;
    }
    default:
      // *value stays null, and the caller leaves such entries out.
      return true;  // keys, UIDs: no value of the object model
  }
}

// A new tree for object nested inside depth containers; null as for plistFromObject.
PlistPtr newNode(const id& object, std::size_t depth) {
  if (auto number = as<NSNumber>(object)) return PlistPtr(newNumber(*number));
  if (auto text = as<NSString>(object)) {
    // The same check as in reading: text that could not be written back is refused.
    if (!isStorableText(text->UTF8String())) return nullptr;
    return PlistPtr(plist_new_string(text->UTF8String().c_str()));
  }
  if (auto data = as<NSData>(object)) {
    const auto& bytes = data->bytes();
    return PlistPtr(plist_new_data(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  if (auto date = as<NSDate>(object))
    return PlistPtr(newDate(date->timeIntervalSinceReferenceDate()));
  if (auto array = as<NSArray>(object)) {
    // The same bound as readNode, so no tree built here nests deeper than reading accepts.
    if (depth >= kMaxPropertyListDepth) return nullptr;
    PlistPtr node(plist_new_array());
    for (const auto& element : array->objects()) {
      PlistPtr item = newNode(element, depth + 1);
      if (!item) return nullptr;
      // The parent array takes ownership of the child node.
      plist_array_append_item(node.get(), item.release());
    }
    return node;
  }
  if (auto dictionary = as<NSDictionary>(object)) {
    if (depth >= kMaxPropertyListDepth) return nullptr;
    PlistPtr node(plist_new_dict());
    for (const auto& [key, value] : dictionary->entries()) {
      PlistPtr item = newNode(value, depth + 1);
      // Any refusal returns null, and node's PlistPtr frees the partial tree.
      if (!item || !isStorableText(key)) return nullptr;
      plist_dict_set_item(node.get(), key.c_str(), item.release());
    }
    return node;
  }
  // Any other kind of object gives null.
  return nullptr;
}

}  // namespace

id objectFromPlist(plist_t node) {
  id value;
  // A null node and a refused tree both give null.
  if (!node || !readNode(node, 0, &value)) return nullptr;
  return value;
}

PlistPtr plistFromObject(const id& object) { return newNode(object, 0); }

id propertyListFromData(std::string_view bytes) {
  // libplist takes 32-bit lengths, so larger inputs are refused; empty input is never a property
  // list.
  if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max()) return nullptr;
  const auto size = static_cast<std::uint32_t>(bytes.size());
  // libplist's parsers and accessors can run out of stack or abort on hostile bytes;
  // only those that pass the check of their form reach them.
  plist_t root = nullptr;
  // plist_is_binary picks the form; everything else must pass the XML check, so bytes that are in
  // neither form are refused there.
  if (plist_is_binary(bytes.data(), size)) {
    if (!isSafeBinaryPropertyList(bytes)) return nullptr;
    plist_from_bin(bytes.data(), size, &root);
  } else {
    if (!isSafeXMLPropertyList(bytes)) return nullptr;
    plist_from_xml(bytes.data(), size, &root);
  }
  // The tree is freed once converted; readNode copies its strings and data into the objects.
  PlistPtr owned(root);
  return objectFromPlist(root);
}

std::optional<std::string> propertyListXMLData(const id& object) {
  PlistPtr root = plistFromObject(object);
  if (!root) return std::nullopt;
  char* xml = nullptr;
  std::uint32_t length = 0;
  // plist_to_xml allocates the text with malloc, and MallocText frees it.
  plist_to_xml(root.get(), &xml, &length);
  MallocText owned(xml);
  if (!xml) return std::nullopt;
  return std::string(xml, length);
}

id readPropertyListFile(const std::filesystem::path& path, NSError* error) {
  std::string bytes;
  // On a read failure, error keeps what readRegularFile reported.
  if (!readRegularFile(path.string(), &bytes, error)) return nullptr;
  id value = propertyListFromData(bytes);
  // A single corrupt error covers every refusal: neither form, beyond the limits, or content that
  // objectFromPlist refuses.
  if (!value && error) {
    *error = NSError{NSCocoaErrorDomain, NSPropertyListReadCorruptError,
                     "Not a property list: " + path.string()};
  }
  return value;
}

bool writePropertyListFile(const std::filesystem::path& path, const id& object, NSError* error) {
  auto xml = propertyListXMLData(object);
  if (!xml) {
    if (error)
      *error =
          NSError{NSCocoaErrorDomain, NSPropertyListWriteInvalidError, "Not a property-list value"};
    return false;
  }
  // The XML form is always written, even when the file that was read was binary.
  return writeFileAtomically(path, *xml, error);
}

}  // namespace foundation
