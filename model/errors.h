#pragma once
// Typed errors of the core. Each carries a message a user can act on; the
// command that started the work catches it once and shows it in an error box.
#include <stdexcept>
#include <string>

namespace orvane {

class OrvaneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file that cannot be opened, created, written or renamed.
class FileError : public OrvaneError {
 public:
  FileError(const std::string& fileName, const std::string& what);
  const std::string& fileName() const { return fileName_; }

 private:
  std::string fileName_;
};

// A file whose contents are damaged: names the file, the line and the fault.
class FormatError : public OrvaneError {
 public:
  FormatError(const std::string& fileName, int lineNo, const std::string& what);
  const std::string& fileName() const { return fileName_; }
  int lineNo() const { return lineNo_; }

 private:
  std::string fileName_;
  int lineNo_;
};

// A failed bound, overflow or division check inside the calculation.
class CalcError : public OrvaneError {
 public:
  using OrvaneError::OrvaneError;
};

// A table index outside its bounds (the original range check).
class RangeError : public CalcError {
 public:
  using CalcError::CalcError;
};

}  // namespace orvane
