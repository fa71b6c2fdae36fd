#include "model/atomicfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "model/errors.h"

namespace orvane {

void writeFileAtomically(const std::string& path, const std::string& content) {
  const std::string tmp = path + ".tmp~" + std::to_string(::getpid());
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) throw FileError(path, std::string("cannot create the file: ") + std::strerror(errno));
  const bool written = std::fwrite(content.data(), 1, content.size(), f) == content.size();
  const bool flushed = std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0;
  const bool closed = std::fclose(f) == 0;
  if (!written || !flushed || !closed) {
    std::remove(tmp.c_str());
    throw FileError(path, "cannot write the file");
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    std::remove(tmp.c_str());
    throw FileError(path, std::string("cannot replace the file: ") + std::strerror(err));
  }
}

}  // namespace orvane
