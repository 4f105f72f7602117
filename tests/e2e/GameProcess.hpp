#pragma once
// Runs the game binary as a child process, its output going to a file, for tests that need a real
// process: one that starts from a data directory as a player's would, or one to kill.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace coldsnap::test {

// Starts COLDSNAP_BINARY with `args`; stdout and stderr go to `outputFile`. Returns the pid.
inline pid_t StartGame(const std::vector<std::string>& args, const std::string& outputFile) {
  std::vector<std::string> all{COLDSNAP_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  pid_t pid = ::fork();
  if (pid != 0) return pid;
  int fd = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) {
    ::dup2(fd, 1);
    ::dup2(fd, 2);
  }
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

// The exit code, or 128 + the signal that ended it.
inline int WaitGame(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline int RunGame(const std::vector<std::string>& args, const std::string& outputFile) {
  return WaitGame(StartGame(args, outputFile));
}

inline std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace coldsnap::test
