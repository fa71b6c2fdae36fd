#pragma once
// The further operations of orvane-run, each a file in and a file out, one
// file each in tools/run/. A file registers its option with a static
// RunOptionRegistrar; main() dispatches on the first argument. A run throws the
// program's error types on failure (main prints the message, exit status 1)
// and returns the exit status otherwise.
#include <string>
#include <vector>

struct RunOption {
  const char* option;                                // "--import-gps"
  const char* usage;                                 // the rest of its usage line: "FORMAT IN OUT.RAN"
  int (*run)(const std::vector<std::string>& args);  // the arguments after the option
};

class RunOptionRegistrar {
 public:
  explicit RunOptionRegistrar(const RunOption& option);
};

// Every registered option, in the order of registration.
const std::vector<RunOption>& runOptions();
