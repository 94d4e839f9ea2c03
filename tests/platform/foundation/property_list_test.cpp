/*
 * Tests the property-list layer: converting foundation objects to XML text and to a libplist tree,
 * reading XML or binary bytes back, and reading and writing files with error codes. Most checks
 * compare trees through shape, a text form that keeps each value's kind, so a round trip passes
 * only if every kind and value survives. Other tests feed malformed or costly bytes and require a
 * null result. They also check the kMaxPropertyListDepth bound in both directions and list objects
 * that have no property-list form.
 */
#include "foundation/property_list.h"

#include <errno.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "binary_plist_bytes.h"
#include "foundation/file_call_error.h"
#include "foundation/ns_url.h"
#include "support/app_process.h"

namespace foundation {
namespace {

using quillstep::testing::TemporaryFolder;
using testing::BinaryPlistBytes;
using namespace std::string_literals;

// A text that tells values and their kinds apart, so that trees compare as a whole.
std::string shape(const id& object) {
  // Null renders as "null", so a missing child inside a container shows up in the comparison
  // instead of being dereferenced.
  if (!object) return "null";
  if (auto number = as<NSNumber>(object)) {
    // The index of the number's variant picks the label, so the table must list the alternatives
    // in variant order. A value that comes back as int where uint went in, such as the unsigned
    // maximum, then gives a different text.
    const char* kinds[] = {"bool", "int", "uint", "real"};
    return std::string(kinds[number->value().index()]) + ":" + number->description();
  }
  if (auto text = as<NSString>(object)) return "text:" + text->UTF8String();
  if (auto data = as<NSData>(object)) return "data:" + data->description();
  if (auto date = as<NSDate>(object)) {
    return "date:" + std::to_string(date->timeIntervalSinceReferenceDate());
  }
  if (auto array = as<NSArray>(object)) {
    std::string text = "[";
    // Each element is followed by a comma: an empty array gives "[]" and a one-element array gives
    // "[x,]".
    for (const auto& element : array->objects()) text += shape(element) + ",";
    return text + "]";
  }
  if (auto dictionary = as<NSDictionary>(object)) {
    std::string text = "{";
    // Keys are written bare, followed by an equals sign and the shape of the value.
    for (const auto& [key, value] : dictionary->entries()) text += key + "=" + shape(value) + ",";
    return text + "}";
  }
  // Any other type, such as an NSURL, renders as "other", which SCOPED_TRACE shows in the refusal
  // test.
  return "other";
}

// Wraps a std::string as an NSString id, which keeps the test tables short.
id text(const std::string& value) { return std::make_shared<const NSString>(value); }

// One value of every kind, with the edges of the integer range.
id everyKind() {
  // Holds text with non-ASCII bytes and the characters <, & and >, empty text, the int64 minimum
  // and maximum, and the uint64 maximum, which only an unsigned number holds. It also has a real,
  // both booleans, a negative reference-date interval, data that includes 0x00 and 0xff, an array
  // that ends in an empty array, and a nested dictionary.
  return std::make_shared<const NSDictionary>(NSDictionary::Storage{
      {"text", text("caf\xC3\xA9 <&> \xE2\x80\x94")},
      {"empty", text("")},
      {"negative", NSNumber::numberWithLongLong(-5)},
      {"smallest", NSNumber::numberWithLongLong(std::numeric_limits<std::int64_t>::min())},
      {"largest signed", NSNumber::numberWithLongLong(std::numeric_limits<std::int64_t>::max())},
      {"largest unsigned",
       NSNumber::numberWithUnsignedLongLong(std::numeric_limits<std::uint64_t>::max())},
      {"real", NSNumber::numberWithDouble(0.1)},
      {"yes", NSNumber::numberWithBool(true)},
      {"no", NSNumber::numberWithBool(false)},
      {"date", std::make_shared<const NSDate>(-86400.0 * 365)},
      {"data", std::make_shared<const NSData>(std::vector<std::uint8_t>{0, 1, 0xfe, 0xff})},
      {"array",
       std::make_shared<const NSArray>(std::vector<id>{text("a"), NSNumber::numberWithLongLong(2),
                                                       std::make_shared<const NSArray>()})},
      {"nested", std::make_shared<const NSDictionary>(
                     NSDictionary::Storage{{"CFBundleShortVersionString", text("1.4.0")}})},
  });
}

TEST(PropertyListTest, XMLFormKeepsEveryKindAndValue) {
  const id original = everyKind();
  // Writes the tree as XML text; the result tests as false when the writer refuses the object.
  auto xml = propertyListXMLData(original);
  ASSERT_TRUE(xml);
  // The raw text is checked as well: the negative value and the unsigned maximum must appear as
  // plain decimal integers.
  EXPECT_NE(xml->find("<integer>-5</integer>"), std::string::npos);
  EXPECT_NE(xml->find("<integer>18446744073709551615</integer>"), std::string::npos);
  // Reading the XML back must give the same kinds and values, compared through shape.
  EXPECT_EQ(shape(propertyListFromData(*xml)), shape(original));
}

TEST(PropertyListTest, BinaryFormReadsTheSame) {
  const id original = everyKind();
  // Builds the libplist tree that the writers use; a null PlistPtr means the object was refused.
  PlistPtr tree = plistFromObject(original);
  ASSERT_TRUE(tree);
  char* binary = nullptr;
  std::uint32_t length = 0;
  // libplist allocates the output buffer, so the bytes are copied into a string and the buffer is
  // freed with std::free.
  plist_to_bin(tree.get(), &binary, &length);
  ASSERT_TRUE(binary);
  const std::string bytes(binary, length);
  std::free(binary);
  // rfind at position 0 is a prefix test for the binary property-list header.
  ASSERT_EQ(bytes.rfind("bplist00", 0), 0u);
  // The same reader handles binary bytes, so it must tell the two formats apart on its own.
  EXPECT_EQ(shape(propertyListFromData(bytes)), shape(original));
}

TEST(PropertyListTest, RealsKeepSpecialValues) {
  // NaN, infinity, negative zero and a large finite value must each survive the XML text form.
  for (double value : {std::nan(""), std::numeric_limits<double>::infinity(), -0.0, 1e300}) {
    auto xml = propertyListXMLData(NSNumber::numberWithDouble(value));
    ASSERT_TRUE(xml);
    auto number = as<NSNumber>(propertyListFromData(*xml));
    ASSERT_TRUE(number);
    // std::get throws if the value did not come back as a real, and the throw fails the test.
    const double back = std::get<double>(number->value());
    // NaN never equals itself, so it is checked with isnan instead of EXPECT_EQ.
    if (std::isnan(value)) {
      EXPECT_TRUE(std::isnan(back));
    } else {
      EXPECT_EQ(back, value);
    }
  }
}

TEST(PropertyListTest, BytesThatAreNoPropertyListGiveNull) {
  // The inputs are empty bytes, plain text, XML cut off inside a dictionary, and a binary header
  // followed by two stray bytes.
  for (const std::string& bytes :
       {std::string(), std::string("garbage"), std::string("<plist><dict><key>a</key>"),
        std::string("bplist00\x01\x02", 10)}) {
    // Streaming the bytes into the expectation names the failing input.
    EXPECT_EQ(propertyListFromData(bytes), nullptr) << bytes;
  }
}

// Builds the million-level inputs; reserving once avoids repeated reallocation while the string
// grows.
std::string repeated(std::string_view part, std::size_t times) {
  std::string text;
  text.reserve(part.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += part;
  return text;
}

// The label is printed with a failing expectation, so a case can be told apart from the others.
struct HostileCase {
  const char* what;
  std::string bytes;
};

// Bytes that would abort the process inside libplist, run it out of stack, or keep it
// busy for hours, if they reached it unchecked. Each reads as no property list.
TEST(PropertyListTest, HostileBytesReadAsNull) {
  // One million levels, used by the XML cases that try to exhaust the stack.
  constexpr std::size_t kDeep = 1000000;
  BinaryPlistBytes cycle;
  // Object 0 is an array whose single reference is 0, which is the array itself.
  cycle.add(cycle.array({0}));
  // 40 levels of arrays holding the next level twice: 2^40 objects once expanded.
  BinaryPlistBytes doubling;
  // Object i refers twice to object i + 1, and object 40 is an integer. A reader that copies each
  // reference instead of sharing it would build every path through the tree.
  for (std::uint64_t i = 0; i < 40; ++i) doubling.add(doubling.array({i + 1, i + 1}));
  doubling.add(doubling.integer(1));
  BinaryPlistBytes asciiKeyWithNUL;
  // The dictionary's key is object 1, an ASCII string with a NUL inside it, and its value is
  // object 2.
  asciiKeyWithNUL.add(asciiKeyWithNUL.dictionary({1}, {2}));
  asciiKeyWithNUL.add(asciiKeyWithNUL.ascii(std::string("a\0b", 3)));
  asciiKeyWithNUL.add(asciiKeyWithNUL.integer(1));
  BinaryPlistBytes numberKey;
  // The key and the value both refer to object 1, an integer, so the key is not a string.
  numberKey.add(numberKey.dictionary({1}, {1}));
  numberKey.add(numberKey.integer(1));
  BinaryPlistBytes textWithNUL;
  textWithNUL.add(textWithNUL.array({1}));
  textWithNUL.add(textWithNUL.utf16(std::u16string(u"a\0b", 3)));
  BinaryPlistBytes textNotUTF8;
  textNotUTF8.add(textNotUTF8.array({1}));
  textNotUTF8.add(textNotUTF8.ascii("\xFF\xFE"));
  BinaryPlistBytes danglingReference;
  // The array refers to object 7 while only one object exists.
  danglingReference.add(danglingReference.array({7}));
  std::string shortOffsetTable = testing::binaryDictionaryWithKey(u"key");
  shortOffsetTable[shortOffsetTable.size() - 17] = 9;  // more objects than offsets

  // Each case holds a label and the bytes to read; both binary and XML inputs go through the same
  // reader.
  const HostileCase cases[] = {
      {"binary key with a NUL", testing::binaryDictionaryWithKey(std::u16string(u"a\0b", 3))},
      {"binary ASCII key with a NUL", asciiKeyWithNUL.bytes()},
      {"binary key that is a number", numberKey.bytes()},
      {"binary text with a NUL", textWithNUL.bytes()},
      {"binary text that is not UTF-8", textNotUTF8.bytes()},
      {"binary nesting 100000 deep", testing::binaryNestedArrays(100000)},
      {"binary array inside itself", cycle.bytes()},
      {"binary references doubling 40 times", doubling.bytes()},
      {"binary reference past the objects", danglingReference.bytes()},
      {"binary offset table cut short", shortOffsetTable},
      {"XML nesting 100000 deep", testing::xmlNestedArrays(100000)},
      {"XML nesting 1000000 deep, never closed", "<plist>" + repeated("<array>", kDeep)},
      {"XML dictionaries 1000000 deep", "<plist>" + repeated("<dict><key>k</key>", kDeep)},
      // End tags that the parser skips must not hide the depth from the check.
      {"XML end tags in comments", "<plist>" + repeated("<array><!-- </array> -->", kDeep)},
      {"XML end tags in CDATA", "<plist>" + repeated("<array><![CDATA[</array>]]>", kDeep)},
      {"XML end tags in instructions", "<plist>" + repeated("<array><?x </array>?>", kDeep)},
      {"XML end tags in attributes", "<plist>" + repeated("<array a='</array>'>", kDeep)},
      {"XML text with a NUL", "<plist><string>a\0b</string></plist>"s},
      {"XML text that is not UTF-8", "<plist><string>\xFF</string></plist>"},
      {"XML key that is not UTF-8", "<plist><dict><key>\xFF</key><true/></dict></plist>"},
  };
  // Every case must come back null. EXPECT keeps the loop going after a failure, so one run
  // reports every case that failed.
  for (const auto& c : cases) {
    EXPECT_EQ(propertyListFromData(c.bytes), nullptr) << c.what;
  }
}

// Nesting up to the bound reads and writes; one level more is refused both ways.
TEST(PropertyListTest, NestingDepthIsBounded) {
  // Wraps the text "deep" in depth one-element arrays; a depth of 0 gives the text itself.
  auto nested = [](std::size_t depth) {
    id object = text("deep");
    for (std::size_t i = 0; i < depth; ++i) {
      object = std::make_shared<const NSArray>(std::vector<id>{object});
    }
    return object;
  };
  const id deepest = nested(kMaxPropertyListDepth);
  // At exactly the bound the tree can be written as XML, and reading that XML back gives the same
  // shape.
  auto xml = propertyListXMLData(deepest);
  ASSERT_TRUE(xml);
  EXPECT_EQ(shape(propertyListFromData(*xml)), shape(deepest));
  // Inputs at the bound made by the test helpers must also read, in both the XML and the binary
  // format.
  EXPECT_TRUE(propertyListFromData(testing::xmlNestedArrays(kMaxPropertyListDepth)));
  EXPECT_TRUE(propertyListFromData(testing::binaryNestedArrays(kMaxPropertyListDepth)));

  // One level more is refused as the tree is built, before any output exists.
  EXPECT_FALSE(plistFromObject(nested(kMaxPropertyListDepth + 1)));
  EXPECT_EQ(propertyListFromData(testing::xmlNestedArrays(kMaxPropertyListDepth + 1)), nullptr);
  EXPECT_EQ(propertyListFromData(testing::binaryNestedArrays(kMaxPropertyListDepth + 1)), nullptr);
}

TEST(PropertyListTest, ValuesWithoutAPropertyListFormAreRefused) {
  // The table has null itself, a URL, arrays holding either of those, text with a NUL, text with
  // an invalid byte, and a dictionary with an invalid key. The refusal must reach inside
  // containers.
  const id refused[] = {
      nullptr,
      NSURL::fileURLWithPath("/tmp"),
      std::make_shared<const NSArray>(std::vector<id>{nullptr}),
      std::make_shared<const NSArray>(std::vector<id>{NSURL::fileURLWithPath("/tmp")}),
      text(std::string("a\0b", 3)),  // a NUL would cut the text short
      text("\xFF"),
      std::make_shared<const NSDictionary>(NSDictionary::Storage{{"\xFF", text("v")}}),
  };
  for (const auto& object : refused) {
    // Labels any failure with the object's shape.
    SCOPED_TRACE(shape(object));
    EXPECT_FALSE(plistFromObject(object));
    // Both the tree builder and the XML writer must refuse each of these.
    EXPECT_FALSE(propertyListXMLData(object));
  }
}

TEST(PropertyListTest, FilesAreWrittenAndRead) {
  TemporaryFolder folder;
  // The "new folder" directory does not exist yet, so writing must create the missing directories
  // on its way to the file.
  const auto file = folder.path() / "new folder" / "store.plist";
  NSError error;
  ASSERT_TRUE(writePropertyListFile(file, everyKind(), &error)) << error.localizedDescription;
  EXPECT_EQ(shape(readPropertyListFile(file, &error)), shape(everyKind()));

  // A missing file gives null and leaves the errno value ENOENT in error.code.
  EXPECT_EQ(readPropertyListFile(folder.path() / "missing.plist", &error), nullptr);
  EXPECT_EQ(error.code, ENOENT);
  // The temporary stream is closed at the end of the statement, so the truncated file is complete
  // before it is read.
  std::ofstream(folder.path() / "broken.plist") << "<plist>";
  EXPECT_EQ(readPropertyListFile(folder.path() / "broken.plist", &error), nullptr);
  // A file that exists but does not parse reports NSPropertyListReadCorruptError instead of an
  // errno value.
  EXPECT_EQ(error.code, NSPropertyListReadCorruptError);
  // The same NSError is reused, so each call must overwrite the code; an object with no
  // property-list form fails with NSPropertyListWriteInvalidError.
  EXPECT_FALSE(writePropertyListFile(file, NSURL::fileURLWithPath("/tmp"), &error));
  EXPECT_EQ(error.code, NSPropertyListWriteInvalidError);
}

}  // namespace
}  // namespace foundation
