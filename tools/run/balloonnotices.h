#pragma once
// The tracker's notices of what a load or a calculation left out, printed
// on standard error as warnings: the run goes on and exits 0.
#include <cstdio>
#include <string>
#include <vector>

inline void printBalloonNotices(const std::vector<std::string>& notices) {
  for (const std::string& n : notices) std::fprintf(stderr, "warning: %s\n", n.c_str());
}
