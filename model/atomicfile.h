#pragma once
// Writing a file so that the old one is never lost: the text goes to a
// temporary file created exclusively, under a short random name, in the
// target's folder; it is synced and then renamed over the target.
//
// A symbolic link is followed, so the link stays and its target gets the new
// text; the target keeps its permission bits (and, where allowed, its owner).
// A target that is not a regular file (a folder, a device, a pipe) or that is
// read-only is refused and left alone.
#include <sys/types.h>

#include <string>

namespace orvane {

// Writes content to path as above. Throws FileError naming the file and the
// system's reason when anything fails; the old file then stays as it was and
// no temporary file is left behind.
void writeFileAtomically(const std::string& path, const std::string& content);

// The file a rename over path replaces, checked as above before anything is
// written: path's links followed, and whether it exists with what mode and owner.
struct ReplacedFile {
  std::string target;
  bool exists = false;
  mode_t mode = 0;  // the old file's permission bits, or those a new file gets
  uid_t uid = 0;
  gid_t gid = 0;
};
// Throws FileError (naming path) for a target that must not be replaced.
ReplacedFile checkReplaceable(const std::string& path);
// Gives the new file at fd the old one's permission bits and, where allowed,
// its owner; false with errno set when the bits cannot be set.
bool adoptAttributes(int fd, const ReplacedFile& old);

}  // namespace orvane
