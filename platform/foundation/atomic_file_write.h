// Replacing a file so that a process killed at any instant leaves the old or the new
// content, never a mix of them.
#pragma once

#include <filesystem>
#include <string_view>

#include "foundation/ns_object.h"

namespace foundation {

// Writes bytes to a new temporary file in path's folder, syncs it, renames it over path
// and syncs the folder, so the rename itself survives a power cut. Missing folders are
// created first. False with error filled on failure; the old file is then untouched.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, NSError* error);

// Removes the temporary files that writers of path killed before their rename left
// behind: regular files named <path>.tmp-XXXXXX (a link of that name stays). Only for
// a caller holding the lock that every writer of path takes, since a temporary file is
// otherwise possibly one that another writer is still filling.
void removeStaleTemporaryFiles(const std::filesystem::path& path);

}  // namespace foundation
