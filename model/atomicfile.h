#pragma once
// Writing a file so that the old one is never lost: the text goes to a
// temporary file in the same folder, which is then renamed over the old one.
#include <string>

namespace orvane {

// Writes content to path through a temporary file and a rename.
// Throws FileError when anything fails; the old file then stays as it was.
void writeFileAtomically(const std::string& path, const std::string& content);

}  // namespace orvane
