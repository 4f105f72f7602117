#pragma once
// Replaces a small file as one step: the text goes to a fresh temp file beside it (created
// exclusively, never through a planted link), is synced, renamed over the file, and the directory
// is synced. A crash or a full disk leaves the old file or the new one, never an empty or half one.
#include <string>

namespace engine {

// False with `problem` naming the file and the reason; the old file is then untouched.
bool ReplaceFileDurably(const std::string& path, const std::string& text, std::string& problem);

}  // namespace engine
