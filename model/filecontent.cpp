#include "model/filecontent.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace orvane {

FileContentResult readFileContent(const std::string& path, std::string& content) {
  return readFileContent(path, content, [](std::string_view) {});
}

FileContentResult readFileContent(const std::string& path, std::string& content,
                                  const std::function<void(std::string_view)>& seen) {
  content.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FileContentResult::CannotOpen;
  // The size is a hint: a file that grows or shrinks meanwhile reads to its end.
  struct stat st;
  std::size_t size = 0;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) size = static_cast<std::size_t>(st.st_size);
  // Through a buffer the caches hold: sizing the string first would fill it
  // with zeros only to overwrite them, one more pass over a long log.
  content.reserve(size);
  const std::size_t chunkSize = std::min<std::size_t>(256 * 1024, size + 4096);
  const std::unique_ptr<char[]> chunk(new char[chunkSize]);
  for (;;) {
    const ssize_t n = ::read(fd, chunk.get(), chunkSize);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      content.clear();
      errno = err;
      return FileContentResult::CannotRead;
    }
    if (n == 0) break;
    content.append(chunk.get(), static_cast<std::size_t>(n));
    seen(std::string_view(chunk.get(), static_cast<std::size_t>(n)));
  }
  ::close(fd);
  return FileContentResult::Read;
}

}  // namespace orvane
