/*
 * Collects the options that static registrars append, for main() to read.
 */
#include "tools/run/runoption.h"

namespace {
std::vector<RunOption>& registry() {
  // Built on first call, so it exists whichever file's registrar runs first.
  static std::vector<RunOption> options;
  return options;
}
}  // namespace

RunOptionRegistrar::RunOptionRegistrar(const RunOption& option) { registry().push_back(option); }

const std::vector<RunOption>& runOptions() { return registry(); }
