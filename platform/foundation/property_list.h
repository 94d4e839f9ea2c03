// Property lists: conversion between libplist's nodes and the object model, and
// reading and writing property-list files.
//
//   dict <-> NSDictionary     array <-> NSArray     string <-> NSString
//   integer <-> NSNumber (int64, or uint64 above INT64_MAX)
//   real <-> NSNumber double  boolean <-> NSNumber bool
//   date <-> NSDate           data <-> NSData
#pragma once

#include <plist/plist.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/ns_object.h"
#include "foundation/property_list_limits.h"

namespace foundation {

struct PlistFree {
  void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
// A libplist tree owned by its root.
using PlistPtr = std::unique_ptr<void, PlistFree>;

// The value a node holds; null for kinds with no value here (keys, UIDs). Dictionary
// entries and array elements of such kinds are left out. Null as well when the tree
// nests more than kMaxPropertyListDepth containers deep, or holds a key or text that is
// not UTF-8 or holds a NUL (a value that could not be written back). The tree must be
// one built here or parsed from checked bytes (see propertyListFromData): libplist
// aborts on reading a dictionary key with a NUL inside.
id objectFromPlist(plist_t node);

// A new tree for object; null when object, or anything inside it, is no property-list
// value (another kind of object, a null element, or text that is not UTF-8 or holds a
// NUL, which the file forms cannot carry), or when it nests more than
// kMaxPropertyListDepth containers deep, which reading refuses. libplist holds dates as
// 32-bit seconds from 2001, so dates outside 1932..2069 are clamped to that range; XML
// keeps whole seconds.
PlistPtr plistFromObject(const id& object);

// The value of a property list in XML or binary form; null when bytes are neither, or
// are beyond the bounds of property_list_limits.h, or hold what objectFromPlist refuses.
// The bytes are checked before libplist parses them, so no input can crash the process.
id propertyListFromData(std::string_view bytes);

// The XML form of object; empty when object is no property-list value.
std::optional<std::string> propertyListXMLData(const id& object);

// The value of the property-list file at path; null with error filled when the file
// cannot be read or parsed.
id readPropertyListFile(const std::filesystem::path& path, NSError* error);

// Replaces the file at path with object's XML form, atomically (see
// writeFileAtomically). False with error filled on failure.
bool writePropertyListFile(const std::filesystem::path& path, const id& object, NSError* error);

}  // namespace foundation
