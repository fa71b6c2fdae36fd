#pragma once
// Reading a whole file into memory in one go, without a stream and its
// locale: the readers of the program's text files and of the trajectory log.
#include <string>

namespace orvane {

enum class FileContentResult { Read, CannotOpen, CannotRead };

// The whole content of path in content. On failure content is left empty
// and errno tells why.
FileContentResult readFileContent(const std::string& path, std::string& content);

}  // namespace orvane
