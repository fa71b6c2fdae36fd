#include "model/atomicfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "model/errors.h"

namespace fs = std::filesystem;

namespace orvane {

namespace {

constexpr int kMaxLinkHops = 40;  // as the kernel's own limit

[[noreturn]] void fail(const std::string& path, const std::string& what, int err) {
  throw FileError(path, what + ": " + std::strerror(err));
}

// The file a save really replaces: a symbolic link is followed to its
// target (also a dangling one, whose target the save creates). found tells
// whether the target exists, with st its status; errno says why not.
std::string followLinks(const std::string& path, struct stat& st, bool& found) {
  fs::path p = path;
  for (int hops = 0;; ++hops) {
    found = ::lstat(p.c_str(), &st) == 0;
    if (!found || !S_ISLNK(st.st_mode)) return p.string();
    if (hops == kMaxLinkHops) fail(path, "cannot follow the link", ELOOP);
    std::error_code ec;
    const fs::path target = fs::read_symlink(p, ec);
    if (ec) fail(path, "cannot follow the link", ec.value());
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
}

// The permission bits a new file gets from the process's umask.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool writeAll(int fd, const std::string& content) {
  const char* p = content.data();
  size_t left = content.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

ReplacedFile checkReplaceable(const std::string& path) {
  ReplacedFile f;
  struct stat st {};
  f.target = followLinks(path, st, f.exists);
  if (!f.exists && errno != ENOENT) fail(path, "cannot save the file", errno);
  if (!f.exists) {
    f.mode = newFileMode();
    return f;
  }
  // Renaming over a device or a pipe would replace it with a plain file.
  if (!S_ISREG(st.st_mode))
    throw FileError(path, "is not a regular file (a folder, a device or a pipe); it is left as it was");
  // Root may write anything; a file without a write bit is still meant to stay.
  if ((st.st_mode & 0222) == 0 || ::access(f.target.c_str(), W_OK) != 0)
    throw FileError(path, "the file is read-only; it is left as it was");
  f.mode = st.st_mode & 07777;
  f.uid = st.st_uid;
  f.gid = st.st_gid;
  return f;
}

bool adoptAttributes(int fd, const ReplacedFile& old) {
  if (::fchmod(fd, old.mode) != 0) return false;
  if (old.exists && (old.uid != ::geteuid() || old.gid != ::getegid())) {
    // Keeping the owner needs privileges; without them the saver owns the file.
    if (::fchown(fd, old.uid, old.gid) != 0) {
    }
  }
  return true;
}

void writeFileAtomically(const std::string& path, const std::string& content) {
  const ReplacedFile old = checkReplaceable(path);
  const std::string& target = old.target;

  const fs::path folder = fs::path(target).parent_path();
  // A short name: the target's own name may already be as long as a name can be.
  std::string temp = (folder.empty() ? std::string() : folder.string() + "/") + ".orvane-XXXXXX";
  const int fd = ::mkstemp(temp.data());  // created exclusively: never an entry planted there
  if (fd < 0) fail(path, "cannot create the file", errno);
  auto discard = [&](const char* what, int err, bool open) {
    if (open) ::close(fd);
    ::unlink(temp.c_str());
    fail(path, what, err);
  };
  if (!adoptAttributes(fd, old)) discard("cannot set the file's permissions", errno, true);
  if (!writeAll(fd, content)) discard("cannot write the file", errno, true);
  if (::fsync(fd) != 0) discard("cannot write the file", errno, true);
  if (::close(fd) != 0) discard("cannot write the file", errno, false);
  if (::rename(temp.c_str(), target.c_str()) != 0) discard("cannot replace the file", errno, false);
  // The rename itself reaches the disk with the folder.
  const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

}  // namespace orvane
