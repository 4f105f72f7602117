/*
 * Writes the text to a temp file, then moves it over the target only once write, sync and close
 * have succeeded; a single flag carries the first failure past the later steps to the shared
 * cleanup.
 */
#include "engine/platform/DurableFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>

namespace engine {

bool ReplaceFileDurably(const std::string& path, const std::string& text, std::string& problem) {
  // Same directory means same filesystem, which rename needs to swap the file in one step.
  const std::string tmp = path + ".tmp";
  ::unlink(tmp.c_str());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    problem = fmt::format("cannot create {}: {}", tmp, std::strerror(errno));
    return false;
  }
  bool ok = true;
  // write may take only part of the text, so the loop resumes at `done`; empty text skips it.
  for (size_t done = 0; ok && done < text.size();) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      problem = fmt::format("cannot write {}: {}", tmp, std::strerror(errno));
      ok = false;
    } else {
      done += static_cast<size_t>(n);
    }
  }
  if (ok && ::fsync(fd) != 0) {
    problem = fmt::format("cannot sync {}: {}", tmp, std::strerror(errno));
    ok = false;
  }
  // Closed even after a failure, whose earlier message is kept.
  if (::close(fd) != 0 && ok) {
    problem = fmt::format("cannot close {}: {}", tmp, std::strerror(errno));
    ok = false;
  }
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    problem = fmt::format("cannot replace {}: {}", path, std::strerror(errno));
    ok = false;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  // A bare file name has no parent, hence ".".
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  const std::filesystem::path dir = parent.empty() ? std::filesystem::path(".") : parent;
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace engine
