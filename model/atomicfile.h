#pragma once
// Writing a file so that the old one is never lost: the text goes to a
// temporary file created exclusively, under a short random name, in the
// target's folder; it is synced and then renamed over the target.
//
// A symbolic link is followed, so the link stays and its target gets the new
// text; the target keeps its permission bits (and, where allowed, its owner).
// A target that is not a regular file (a folder, a device, a pipe) or that is
// read-only is refused and left alone.
#include <string>

namespace orvane {

// Writes content to path as above. Throws FileError naming the file and the
// system's reason when anything fails; the old file then stays as it was and
// no temporary file is left behind.
void writeFileAtomically(const std::string& path, const std::string& content);

}  // namespace orvane
