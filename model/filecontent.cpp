#include "model/filecontent.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>
#include <stdexcept>

namespace orvane {

namespace {

bool readable(mode_t mode) { return S_ISREG(mode) || S_ISDIR(mode); }

FileContentResult readOpenFile(int fd, const struct stat& st, std::string& content,
                               const std::function<void(std::string_view)>& seen) {
  // The size is a hint: a file that grows or shrinks meanwhile reads to its end.
  const std::size_t size = S_ISREG(st.st_mode) && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
  try {
    // Through a buffer the caches hold: sizing the string first would fill it
    // with zeros only to overwrite them, one more pass over a long log.
    content.reserve(size);
    const std::size_t chunkSize = std::min<std::size_t>(256 * 1024, size + 4096);
    const std::unique_ptr<char[]> chunk(new char[chunkSize]);
    off_t at = 0;
    for (;;) {
      const ssize_t n = ::pread(fd, chunk.get(), chunkSize, at);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        const int err = errno;
        content.clear();
        errno = err;
        return FileContentResult::CannotRead;
      }
      if (n == 0) break;
      at += n;
      content.append(chunk.get(), static_cast<std::size_t>(n));
      seen(std::string_view(chunk.get(), static_cast<std::size_t>(n)));
    }
  } catch (const std::bad_alloc&) {
    content = std::string();
    errno = ENOMEM;
    return FileContentResult::OutOfMemory;
  } catch (const std::length_error&) {
    content = std::string();
    errno = ENOMEM;
    return FileContentResult::OutOfMemory;
  }
  return FileContentResult::Read;
}

}  // namespace

FileContentResult readFileContent(const std::string& path, std::string& content) {
  return readFileContent(path, content, [](std::string_view) {});
}

FileContentResult readFileContent(const std::string& path, std::string& content,
                                  const std::function<void(std::string_view)>& seen) {
  content.clear();
  // Not blocking: opening a pipe would wait for a writer. Nothing is read
  // before the file is known to be one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return FileContentResult::CannotOpen;
  struct stat st;
  FileContentResult result = FileContentResult::CannotRead;
  if (::fstat(fd, &st) == 0)
    result = readable(st.st_mode) ? readOpenFile(fd, st, content, seen) : FileContentResult::NotRegular;
  const int err = errno;
  ::close(fd);
  errno = err;
  return result;
}

FileContentResult readFileContent(int fd, std::string& content,
                                  const std::function<void(std::string_view)>& seen) {
  content.clear();
  struct stat st;
  if (::fstat(fd, &st) != 0) return FileContentResult::CannotRead;
  return readOpenFile(fd, st, content, seen);
}

}  // namespace orvane
