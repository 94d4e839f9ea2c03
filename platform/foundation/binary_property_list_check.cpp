#include "foundation/binary_property_list_check.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "foundation/property_list_limits.h"

namespace foundation {
namespace {

// The form: "bplist00", the objects, a table of their offsets, and a trailer of 32 bytes
// that gives the sizes of offsets and references, the object count, the top object and
// where the offset table starts. Multi-byte numbers are big-endian.
constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kTrailerSize = 32;

// The high half of an object's marker byte.
enum Kind : std::uint8_t {
  kSimple = 0x0,  // null, false, true, fill
  kInteger = 0x1,
  kReal = 0x2,
  kDate = 0x3,
  kData = 0x4,
  kASCIIString = 0x5,
  kUTF16String = 0x6,
  kUID = 0x8,
  kArray = 0xA,
  kSet = 0xC,
  kDictionary = 0xD,
};

constexpr std::uint8_t kCountFollows = 0xF;  // the count is an integer object after the marker

// One object as its marker describes it.
struct Object {
  std::uint8_t kind = 0;
  std::size_t payload = 0;  // where its content starts
  std::uint64_t count = 0;  // elements, entries, bytes or UTF-16 units
};

class Scan {
 public:
  explicit Scan(std::string_view bytes)
      : data_(reinterpret_cast<const std::uint8_t*>(bytes.data())),
        end_(bytes.size() - kTrailerSize) {}

  bool run();

 private:
  struct Frame {
    std::uint64_t index;
    Object object;
    std::uint64_t next = 0;  // the next reference to follow
    std::size_t depth = 0;   // containers below, deepest path
    std::size_t size = 1;    // objects of the expanded subtree
  };
  enum class State : std::uint8_t { kUnseen, kOpen, kDone };

  std::uint64_t number(std::size_t at, std::size_t size) const {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) value = value << 8 | data_[at + i];
    return value;
  }
  bool readTrailer();
  std::optional<Object> object(std::uint64_t index) const;
  bool isKey(std::uint64_t index);
  // Follows the reference at position next of frame; false when it breaks a bound.
  bool follow(Frame& frame);
  bool finish(const Frame& frame);

  const std::uint8_t* data_;
  std::size_t end_;  // where the trailer starts; no object content reaches past it
  std::size_t offsetSize_ = 0;
  std::size_t referenceSize_ = 0;
  std::uint64_t objectCount_ = 0;
  std::uint64_t top_ = 0;
  std::size_t offsetTable_ = 0;

  std::vector<State> states_;
  std::vector<std::uint32_t> depths_;
  std::vector<std::uint32_t> sizes_;
  std::vector<bool> keysChecked_;
  std::vector<Frame> stack_;
};

bool Scan::readTrailer() {
  offsetSize_ = data_[end_ + 6];
  referenceSize_ = data_[end_ + 7];
  objectCount_ = number(end_ + 8, 8);
  top_ = number(end_ + 16, 8);
  const std::uint64_t offsetTable = number(end_ + 24, 8);
  if (offsetSize_ < 1 || offsetSize_ > 8 || referenceSize_ < 1 || referenceSize_ > 8) return false;
  if (objectCount_ == 0 || top_ >= objectCount_) return false;
  if (offsetTable < kHeaderSize || offsetTable > end_) return false;
  offsetTable_ = static_cast<std::size_t>(offsetTable);
  return objectCount_ <= (end_ - offsetTable_) / offsetSize_;
}

std::optional<Object> Scan::object(std::uint64_t index) const {
  const std::uint64_t offset =
      number(offsetTable_ + static_cast<std::size_t>(index) * offsetSize_, offsetSize_);
  if (offset < kHeaderSize || offset >= end_) return std::nullopt;
  std::size_t at = static_cast<std::size_t>(offset);
  const std::uint8_t marker = data_[at++];
  Object object{static_cast<std::uint8_t>(marker >> 4), 0, marker & 0xFu};
  std::uint64_t unit = 1;  // bytes per counted element
  switch (object.kind) {
    case kSimple:
      if (object.count != 0 && object.count != 8 && object.count != 9 && object.count != 15) {
        return std::nullopt;
      }
      object.count = 0;
      break;
    case kInteger:
    case kReal:
    case kDate:
      if (object.count > (object.kind == kInteger ? 4u : 3u)) return std::nullopt;
      if (object.kind == kDate && object.count != 3) return std::nullopt;
      object.count = std::uint64_t{1} << object.count;
      break;
    case kUID:
      object.count += 1;
      break;
    case kData:
    case kASCIIString:
    case kUTF16String:
    case kArray:
    case kSet:
    case kDictionary:
      if (object.count == kCountFollows) {
        if (at >= end_ || data_[at] >> 4 != kInteger || (data_[at] & 0xF) > 3) return std::nullopt;
        const std::size_t size = std::size_t{1} << (data_[at] & 0xF);
        if (size > end_ - at - 1) return std::nullopt;
        object.count = number(at + 1, size);
        at += 1 + size;
      }
      if (object.kind == kUTF16String) unit = 2;
      if (object.kind >= kArray) unit = referenceSize_ * (object.kind == kDictionary ? 2 : 1);
      break;
    default:
      return std::nullopt;
  }
  if (object.count > (end_ - at) / unit) return std::nullopt;
  object.payload = at;
  return object;
}

// A dictionary key must be a string without NUL.
bool Scan::isKey(std::uint64_t index) {
  if (keysChecked_[index]) return true;
  const auto key = object(index);
  if (!key || (key->kind != kASCIIString && key->kind != kUTF16String)) return false;
  const auto* text = data_ + key->payload;
  if (key->kind == kASCIIString) {
    if (std::memchr(text, 0, key->count) != nullptr) return false;
  } else {
    for (std::uint64_t i = 0; i < key->count; ++i) {
      if (text[2 * i] == 0 && text[2 * i + 1] == 0) return false;
    }
  }
  keysChecked_[index] = true;
  return true;
}

bool Scan::follow(Frame& frame) {
  const Object& container = frame.object;
  const std::uint64_t position = frame.next++;
  const std::uint64_t child = number(
      container.payload + static_cast<std::size_t>(position) * referenceSize_, referenceSize_);
  if (child >= objectCount_) return false;
  if (container.kind == kDictionary && position < container.count && !isKey(child)) return false;
  switch (states_[child]) {
    case State::kOpen:
      return false;  // a cycle
    case State::kDone:
      frame.depth = std::max<std::size_t>(frame.depth, depths_[child]);
      frame.size += sizes_[child];
      return frame.size <= kMaxBinaryPropertyListObjects;
    case State::kUnseen:
      break;
  }
  const auto object = this->object(child);
  if (!object) return false;
  if (object->kind < kArray) {
    states_[child] = State::kDone;
    depths_[child] = 0;
    sizes_[child] = 1;
    frame.size += 1;
    return frame.size <= kMaxBinaryPropertyListObjects;
  }
  if (stack_.size() >= kMaxPropertyListDepth) return false;
  states_[child] = State::kOpen;
  stack_.push_back(Frame{child, *object});  // frame may now dangle; the caller reloads it
  return true;
}

// Records a container whose references have all been followed, into its parent.
bool Scan::finish(const Frame& frame) {
  const std::size_t depth = frame.depth + 1;
  if (depth > kMaxPropertyListDepth || frame.size > kMaxBinaryPropertyListObjects) return false;
  states_[frame.index] = State::kDone;
  depths_[frame.index] = static_cast<std::uint32_t>(depth);
  sizes_[frame.index] = static_cast<std::uint32_t>(frame.size);
  if (stack_.empty()) return true;
  Frame& parent = stack_.back();
  parent.depth = std::max(parent.depth, depth);
  parent.size += frame.size;
  return parent.size <= kMaxBinaryPropertyListObjects;
}

bool Scan::run() {
  if (!readTrailer()) return false;
  const auto count = static_cast<std::size_t>(objectCount_);
  states_.assign(count, State::kUnseen);
  depths_.assign(count, 0);
  sizes_.assign(count, 0);
  keysChecked_.assign(count, false);

  const auto top = object(top_);
  if (!top) return false;
  if (top->kind < kArray) return true;
  states_[top_] = State::kOpen;
  stack_.push_back(Frame{top_, *top});
  while (!stack_.empty()) {
    Frame& frame = stack_.back();
    const std::uint64_t references =
        frame.object.kind == kDictionary ? 2 * frame.object.count : frame.object.count;
    if (frame.next < references) {
      if (!follow(frame)) return false;
      continue;
    }
    const Frame done = frame;
    stack_.pop_back();
    if (!finish(done)) return false;
  }
  return true;
}

}  // namespace

bool isSafeBinaryPropertyList(std::string_view bytes) {
  if (bytes.size() < kHeaderSize + kTrailerSize || bytes.substr(0, kHeaderSize) != "bplist00") {
    return false;
  }
  return Scan(bytes).run();
}

}  // namespace foundation
