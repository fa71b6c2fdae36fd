#pragma once
// Reading a whole file into memory in one go, without a stream and its
// locale: the readers of the program's text files and of the trajectory log.
#include <functional>
#include <string>
#include <string_view>

namespace orvane {

// NotRegular: a device, a pipe or a socket, refused before a byte is read
// (a device may never end, a pipe may never open). A folder opens and then
// cannot be read. OutOfMemory: the content does not fit in memory.
enum class FileContentResult { Read, CannotOpen, CannotRead, NotRegular, OutOfMemory };

// The whole content of path in content. On failure content is left empty
// and errno tells why.
FileContentResult readFileContent(const std::string& path, std::string& content);
// The same, showing each piece to seen as it is read, while the caches still
// hold it: a pass over a long file that costs no second trip to memory.
FileContentResult readFileContent(const std::string& path, std::string& content,
                                  const std::function<void(std::string_view)>& seen);
// The whole content of the file open at fd, from its start whatever the
// file's offset (which stays as it was).
FileContentResult readFileContent(int fd, std::string& content,
                                  const std::function<void(std::string_view)>& seen);

}  // namespace orvane
