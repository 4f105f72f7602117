#include "engine/platform/ProcessPool.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#define COLDSNAP_HAS_FORK 1
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#else
#define COLDSNAP_HAS_FORK 0
#endif

namespace engine {

bool ProcessPool::CanFork() { return COLDSNAP_HAS_FORK != 0; }

int ProcessPool::DefaultWorkers() {
  if (const char* env = std::getenv("COLDSNAP_JOBS"); env && *env) return std::max(1, std::atoi(env));
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

namespace {

// In this process the jobs run one by one in job order: nothing is gained by another order.
void RunHere(std::size_t count, const ProcessPool::Job& job, const ProcessPool::Done& done, const ProcessPool::Plan& plan) {
  for (std::size_t i = 0; i < count; ++i) {
    JobOutcome outcome;
    if (plan.wanted && !plan.wanted(i)) {
      outcome.ok = true;
      outcome.ran = false;
    } else {
      outcome.ok = job(i, outcome.text);
      if (plan.ended) plan.ended(i, outcome);
    }
    done(i, outcome);
  }
}

#if COLDSNAP_HAS_FORK
// Only the forking pool starts jobs in an order of its own.
bool IsPermutation(const std::vector<std::size_t>& order, std::size_t count) {
  if (order.size() != count) return false;
  std::vector<bool> seen(count, false);
  for (std::size_t i : order) {
    if (i >= count || seen[i]) return false;
    seen[i] = true;
  }
  return true;
}
#endif

}  // namespace

#if COLDSNAP_HAS_FORK

namespace {

struct Running {
  std::size_t index;
  pid_t pid;
  int fd;  // read end of the job's result pipe
};

// The child's side: run the job, write [ok byte][text] to the pipe, leave without running the
// parent's exit handlers (they belong to the parent's copy of the world).
[[noreturn]] void RunChild(std::size_t index, int fd, const ProcessPool::Job& job) {
  std::string text;
  const bool ok = job(index, text);
  std::string payload(1, ok ? '1' : '0');
  payload += text;
  const char* p = payload.data();
  std::size_t left = payload.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n <= 0) break;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  ::close(fd);
  std::fflush(nullptr);
  ::_exit(0);
}

}  // namespace

void ProcessPool::Run(std::size_t count, int workers, const Job& job, const Done& done) {
  Run(count, workers, job, done, Plan{});
}

void ProcessPool::Run(std::size_t count, int workers, const Job& job, const Done& done,
                      const std::vector<std::size_t>& startOrder) {
  Run(count, workers, job, done, Plan{startOrder, {}, {}});
}

void ProcessPool::Run(std::size_t count, int workers, const Job& job, const Done& done, const Plan& plan) {
  if (workers <= 1 || count <= 1) return RunHere(count, job, done, plan);
  const bool ordered = IsPermutation(plan.startOrder, count);
  auto nth = [&](std::size_t k) { return ordered ? plan.startOrder[k] : k; };
  std::vector<JobOutcome> outcomes(count);
  std::vector<std::string> raw(count);
  std::vector<bool> finished(count, false);
  std::vector<Running> running;
  std::size_t next = 0, reported = 0;
  auto settle = [&](std::size_t index, JobOutcome outcome) {
    outcomes[index] = std::move(outcome);
    finished[index] = true;
    if (plan.ended) plan.ended(index, outcomes[index]);
  };

  auto start = [&](std::size_t index) {
    if (plan.wanted && !plan.wanted(index)) {
      outcomes[index].ok = true;
      outcomes[index].ran = false;
      finished[index] = true;
      return;
    }
    int fds[2];
    std::fflush(nullptr);  // buffered output would otherwise be written twice
    if (::pipe(fds) != 0) return settle(index, {std::string("could not start: pipe: ") + std::strerror(errno), false});
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      for (const Running& r : running) ::close(r.fd);
      RunChild(index, fds[1], job);
    }
    ::close(fds[1]);
    if (pid < 0) {
      ::close(fds[0]);
      return settle(index, {std::string("could not start: fork: ") + std::strerror(errno), false});
    }
    running.push_back({index, pid, fds[0]});
  };

  auto finish = [&](const Running& r) {
    ::close(r.fd);
    int status = 0;
    while (::waitpid(r.pid, &status, 0) < 0 && errno == EINTR) {
    }
    JobOutcome o;
    const std::string& bytes = raw[r.index];
    const bool exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!bytes.empty()) {
      o.ok = bytes[0] == '1' && exitedCleanly;
      o.text = bytes.substr(1);
    }
    if (!exitedCleanly || bytes.empty()) {
      o.ok = false;
      char why[64];
      if (WIFSIGNALED(status)) std::snprintf(why, sizeof why, "crashed (signal %d)", WTERMSIG(status));
      else std::snprintf(why, sizeof why, "ended with exit code %d and no result", WEXITSTATUS(status));
      o.text += o.text.empty() ? why : std::string(" - ") + why;
    }
    raw[r.index].clear();
    settle(r.index, std::move(o));
  };

  while (reported < count) {
    while (next < count && static_cast<int>(running.size()) < workers) start(nth(next++));
    if (!running.empty()) {
      std::vector<pollfd> fds;
      for (const Running& r : running) fds.push_back({r.fd, POLLIN, 0});
      if (::poll(fds.data(), fds.size(), -1) < 0) {
        if (errno == EINTR) continue;
        for (const Running& r : running) finish(r);  // cannot watch them: take what they gave
        running.clear();
        for (; next < count; ++next) settle(nth(next), {std::string("not run: poll: ") + std::strerror(errno), false});
      }
      std::vector<Running> still;
      for (std::size_t k = 0; k < running.size(); ++k) {
        const Running& r = running[k];
        if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) {
          still.push_back(r);
          continue;
        }
        char buffer[4096];
        const ssize_t n = ::read(r.fd, buffer, sizeof buffer);
        if (n > 0) {
          raw[r.index].append(buffer, static_cast<std::size_t>(n));
          still.push_back(r);
        } else if (n < 0 && errno == EINTR) {
          still.push_back(r);
        } else {
          finish(r);
        }
      }
      running = std::move(still);
    }
    while (reported < count && finished[reported]) {
      done(reported, outcomes[reported]);
      ++reported;
    }
  }
}

#else

void ProcessPool::Run(std::size_t count, int, const Job& job, const Done& done) { RunHere(count, job, done, Plan{}); }
void ProcessPool::Run(std::size_t count, int, const Job& job, const Done& done, const std::vector<std::size_t>&) {
  RunHere(count, job, done, Plan{});
}
void ProcessPool::Run(std::size_t count, int, const Job& job, const Done& done, const Plan& plan) {
  RunHere(count, job, done, plan);
}

#endif

}  // namespace engine
