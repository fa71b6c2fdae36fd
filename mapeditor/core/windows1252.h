#pragma once
// Names in the files of Windows GPS programs (PCX5, OziExplorer, Map Maker):
// windows-1252, one byte a character. The editor keeps names as UTF-8, or as
// the bytes a range file gave them when those are no UTF-8.
#include <string>
#include <string_view>

namespace orvane {

bool isValidUtf8(std::string_view text);

// A name for such a file: UTF-8 text in windows-1252, a character without a
// windows-1252 form as "?". Text that is no UTF-8 is taken to be windows-1252
// already and kept as it is.
std::string toWindows1252(std::string_view text);

// A name read from such a file: kept when it is valid UTF-8 (as earlier
// versions of this program wrote it), else read as windows-1252.
std::string nameFromWindowsFile(std::string_view bytes);

}  // namespace orvane
