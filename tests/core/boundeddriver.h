#pragma once
// Runs of orvane-run started in the background and waited for with a time
// limit, so that a run that hangs fails its test instead of holding it up.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace boundeddriver {

// Starts orvane-run in dir with args; its standard output and error go to
// out and err in dir. Returns its process id.
inline pid_t start(const std::filesystem::path& dir, const std::vector<std::string>& args,
                   const std::string& out, const std::string& err) {
  const std::string driver = std::string(ORVANE_BIN_DIR) + "/orvane-run";
  std::vector<char*> argv{const_cast<char*>(driver.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // Spawned rather than forked: a window test's process has threads.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  if (::posix_spawn(&pid, driver.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The exit status of pid, or -1 when it was ended by a signal or had to be
// killed after `limit`.
inline int wait(pid_t pid, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (r < 0) return -1;  // also a run that never started
    if (std::chrono::steady_clock::now() > end) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Runs orvane-run in dir to its end (at most `limit`); returns its status.
inline int run(const std::filesystem::path& dir, const std::vector<std::string>& args,
               std::chrono::milliseconds limit = std::chrono::seconds(60)) {
  return wait(start(dir, args, "stdout.txt", "stderr.txt"), limit);
}

}  // namespace boundeddriver
