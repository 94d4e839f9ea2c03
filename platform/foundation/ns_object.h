// The object model of the foundation stand-in: immutable values shared by
// reference, so that a value handed on "unchanged" keeps its identity.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace foundation {

class NSObject {
 public:
  virtual ~NSObject() = default;
  // A short human-readable form, used by logs and by the JavaScript bridge.
  virtual std::string description() const;
};

using id = std::shared_ptr<const NSObject>;

class NSCharacterSet;

// Text held as UTF-8.
class NSString final : public NSObject {
 public:
  explicit NSString(std::string utf8) : utf8_(std::move(utf8)) {}
  const std::string& UTF8String() const { return utf8_; }
  // This text without the set's characters at either end (defined in ns_string.cpp).
  NSString stringByTrimmingCharactersInSet(const NSCharacterSet& set) const;
  std::string description() const override { return utf8_; }

 private:
  std::string utf8_;
};

// A boolean, a signed or unsigned integer, or a real, as property lists store them.
class NSNumber final : public NSObject {
 public:
  using Value = std::variant<bool, std::int64_t, std::uint64_t, double>;
  explicit NSNumber(Value value) : value_(value) {}
  static std::shared_ptr<const NSNumber> numberWithBool(bool v);
  static std::shared_ptr<const NSNumber> numberWithLongLong(std::int64_t v);
  static std::shared_ptr<const NSNumber> numberWithUnsignedLongLong(std::uint64_t v);
  static std::shared_ptr<const NSNumber> numberWithDouble(double v);

  const Value& value() const { return value_; }
  // Truncates reals toward zero and saturates at the 64-bit limits.
  std::int64_t longLongValue() const;
  std::string description() const override;

 private:
  Value value_;
};

class NSData final : public NSObject {
 public:
  explicit NSData(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::string description() const override;

 private:
  std::vector<std::uint8_t> bytes_;
};

// Seconds from 1970-01-01 00:00:00 UTC to the reference date, 2001-01-01 00:00:00 UTC.
inline constexpr double NSTimeIntervalSince1970 = 978307200.0;

// A point in time as seconds since the reference date, as property lists store it.
class NSDate final : public NSObject {
 public:
  explicit NSDate(double secondsSinceReferenceDate) : seconds_(secondsSinceReferenceDate) {}
  double timeIntervalSinceReferenceDate() const { return seconds_; }
  std::string description() const override;

 private:
  double seconds_;
};

class NSArray final : public NSObject {
 public:
  NSArray() = default;
  explicit NSArray(std::vector<id> objects) : objects_(std::move(objects)) {}
  const std::vector<id>& objects() const { return objects_; }
  std::size_t count() const { return objects_.size(); }
  std::string description() const override;

 private:
  std::vector<id> objects_;
};

// Keys are texts, as in property lists, launch options and URL-open options.
class NSDictionary final : public NSObject {
 public:
  using Storage = std::map<std::string, id>;
  NSDictionary() = default;
  explicit NSDictionary(Storage entries) : entries_(std::move(entries)) {}
  const Storage& entries() const { return entries_; }
  std::size_t count() const { return entries_.size(); }
  // The value under key, or null when there is none.
  id objectForKey(const std::string& key) const;
  std::string description() const override;

 private:
  Storage entries_;
};

// A failure reported through an out-parameter, as the platform's file calls do.
struct NSError {
  std::string domain;
  std::int64_t code = 0;
  std::string localizedDescription;
};

// Downcasts an object to a concrete value class; null when it is another kind.
template <typename T>
std::shared_ptr<const T> as(const id& object) {
  return std::dynamic_pointer_cast<const T>(object);
}

}  // namespace foundation
