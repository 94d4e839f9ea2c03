// Binary property lists made object by object, so that tests can build the files no
// writer would: keys with a NUL, objects that refer to themselves, very deep nesting.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace foundation::testing {

class BinaryPlistBytes {
 public:
  // References of referenceSize bytes, so up to 256^referenceSize objects.
  explicit BinaryPlistBytes(std::size_t referenceSize = 1) : referenceSize_(referenceSize) {}

  // Adds an object given as its bytes (see the makers below); answers its index.
  std::uint64_t add(std::string object) {
    objects_.push_back(std::move(object));
    return objects_.size() - 1;
  }

  std::string integer(std::int64_t value) const { return "\x13" + bigEndian(value, 8); }
  std::string ascii(std::string_view text) const {
    return marker(0x5, text.size()) + std::string(text);
  }
  std::string utf16(std::u16string_view text) const {
    std::string object = marker(0x6, text.size());
    for (char16_t unit : text) object += bigEndian(unit, 2);
    return object;
  }
  std::string array(const std::vector<std::uint64_t>& elements) const {
    return marker(0xA, elements.size()) + references(elements);
  }
  std::string dictionary(const std::vector<std::uint64_t>& keys,
                         const std::vector<std::uint64_t>& values) const {
    return marker(0xD, keys.size()) + references(keys) + references(values);
  }

  // The whole file, with object top as its root.
  std::string bytes(std::uint64_t top = 0) const {
    constexpr std::size_t kOffsetSize = 8;
    std::string file = "bplist00";
    std::string offsets;
    for (const auto& object : objects_) {
      offsets += bigEndian(file.size(), kOffsetSize);
      file += object;
    }
    const std::size_t offsetTable = file.size();
    file += offsets;
    file += std::string(6, '\0');
    file += static_cast<char>(kOffsetSize);
    file += static_cast<char>(referenceSize_);
    return file + bigEndian(objects_.size(), 8) + bigEndian(top, 8) + bigEndian(offsetTable, 8);
  }

 private:
  static std::string bigEndian(std::uint64_t value, std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = size; i-- > 0; value >>= 8) bytes[i] = static_cast<char>(value & 0xFF);
    return bytes;
  }
  static std::string marker(std::uint8_t kind, std::size_t count) {
    if (count < 15) return std::string(1, static_cast<char>(kind << 4 | count));
    return std::string(1, static_cast<char>(kind << 4 | 0xF)) + "\x13" + bigEndian(count, 8);
  }
  std::string references(const std::vector<std::uint64_t>& indexes) const {
    std::string bytes;
    for (auto index : indexes) bytes += bigEndian(index, referenceSize_);
    return bytes;
  }

  std::size_t referenceSize_;
  std::vector<std::string> objects_;
};

// A dictionary of one entry, the number 1 under key.
inline std::string binaryDictionaryWithKey(std::u16string_view key) {
  BinaryPlistBytes plist;
  plist.add(plist.dictionary({1}, {2}));
  plist.add(plist.utf16(key));
  plist.add(plist.integer(1));
  return plist.bytes();
}

// depth arrays, each the only element of the one around it.
inline std::string binaryNestedArrays(std::size_t depth) {
  BinaryPlistBytes plist(4);
  for (std::size_t i = 0; i + 1 < depth; ++i) plist.add(plist.array({i + 1}));
  plist.add(plist.array({}));
  return plist.bytes();
}

// depth arrays in XML, the innermost holding a string.
inline std::string xmlNestedArrays(std::size_t depth) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
  for (std::size_t i = 0; i < depth; ++i) xml += "<array>";
  xml += "<string>deep</string>";
  for (std::size_t i = 0; i < depth; ++i) xml += "</array>";
  return xml + "</plist>\n";
}

}  // namespace foundation::testing
