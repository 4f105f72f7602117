#include "engine/platform/ProcessPool.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#define COLDSNAP_HAS_FORK 1
#include <poll.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#else
#define COLDSNAP_HAS_FORK 0
#endif

namespace engine {

bool ProcessPool::CanFork() { return COLDSNAP_HAS_FORK != 0; }

int ProcessPool::DefaultWorkers() {
  if (const char* env = std::getenv("COLDSNAP_JOBS"); env && *env) return std::max(1, std::atoi(env));
#if COLDSNAP_HAS_FORK
  // The cores this process may use (taskset, a container's limit), not all the machine has.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
#endif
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

constexpr std::size_t kNoJob = static_cast<std::size_t>(-1);
// A result on the wire: [text length, 8 bytes][ok byte][text].
constexpr std::size_t kHeader = sizeof(std::uint64_t) + 1;

// Sends all of `size` bytes; false once the other side is gone (no SIGPIPE: the pool and its
// workers outlive each other's end).
bool SendAll(int fd, const char* p, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::send(fd, p, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool ReadAll(int fd, char* p, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// A worker's side: take a job index, run the job, send its result; one job, or (kept) until the
// pool closes its end. It leaves without running the parent's exit handlers (they belong to the
// parent's copy of the world).
[[noreturn]] void WorkerMain(int fd, const ProcessPool::Job& job, bool kept) {
  for (;;) {
    std::uint64_t index = 0;
    if (!ReadAll(fd, reinterpret_cast<char*>(&index), sizeof index)) break;
    std::string text;
    const bool ok = job(static_cast<std::size_t>(index), text);
    std::string message(kHeader, '\0');
    const std::uint64_t size = text.size();
    std::memcpy(message.data(), &size, sizeof size);
    message[sizeof size] = ok ? '1' : '0';
    message += text;
    std::fflush(nullptr);
    if (!SendAll(fd, message.data(), message.size()) || !kept) break;
  }
  ::close(fd);
  std::fflush(nullptr);
  ::_exit(0);
}

struct Worker {
  pid_t pid = -1;
  int fd = -1;              // the pool's end of the worker's socket
  std::size_t job = kNoJob; // the job it runs; kNoJob while idle (only a kept worker is ever idle)
  bool kept = false;        // runs job after job; otherwise it ends after its one job
  std::string in;           // what it sent of the current result so far
};

// Why a worker ended without a whole result, from its exit status.
std::string WhyEnded(int status) {
  char why[64];
  if (WIFSIGNALED(status)) std::snprintf(why, sizeof why, "crashed (signal %d)", WTERMSIG(status));
  else std::snprintf(why, sizeof why, "ended with exit code %d and no result", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  return why;
}

}  // namespace

void ProcessPool::Run(std::size_t count, int workers, const Job& job, const Done& done) {
  Run(count, workers, job, done, Plan{});
}

void ProcessPool::Run(std::size_t count, int workers, const Job& job, const Done& done,
                      const std::vector<std::size_t>& startOrder) {
  Plan plan;
  plan.startOrder = startOrder;
  Run(count, workers, job, done, plan);
}

void ProcessPool::Run(std::size_t count, int workers, const Job& job, const Done& done, const Plan& plan) {
  if (workers <= 1 || count <= 1) return RunHere(count, job, done, plan);
  const bool ordered = IsPermutation(plan.startOrder, count);
  auto nth = [&](std::size_t k) { return ordered ? plan.startOrder[k] : k; };
  std::vector<JobOutcome> outcomes(count);
  std::vector<bool> finished(count, false);
  std::vector<Worker> pool;
  std::size_t next = 0, reported = 0;
  auto settle = [&](std::size_t index, JobOutcome outcome) {
    outcomes[index] = std::move(outcome);
    finished[index] = true;
    if (plan.ended) plan.ended(index, outcomes[index]);
  };

  // Ends a worker: closing its socket tells an idle one there is no more work. Its exit status.
  auto retire = [](Worker& w) {
    ::close(w.fd);
    w.fd = -1;
    int status = 0;
    while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
  };
  // A new worker, forked from this process as it is now; an error message when it cannot be.
  auto spawn = [&](bool kept, std::string& error) -> Worker* {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) {
      error = std::string("could not start: socketpair: ") + std::strerror(errno);
      return nullptr;
    }
    std::fflush(nullptr);  // buffered output would otherwise be written twice
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      for (const Worker& w : pool) ::close(w.fd);  // other workers must see the pool's end close
      WorkerMain(fds[1], job, kept);
    }
    ::close(fds[1]);
    if (pid < 0) {
      ::close(fds[0]);
      error = std::string("could not start: fork: ") + std::strerror(errno);
      return nullptr;
    }
    pool.push_back({pid, fds[0], kNoJob, kept, {}});
    return &pool.back();
  };
  auto send = [](Worker& w, std::size_t index) {
    const std::uint64_t i = index;
    return SendAll(w.fd, reinterpret_cast<const char*>(&i), sizeof i);
  };
  auto idle = [&]() -> Worker* {
    for (Worker& w : pool)
      if (w.job == kNoJob) return &w;
    return nullptr;
  };
  auto drop = [&] { std::erase_if(pool, [](const Worker& w) { return w.fd < 0; }); };

  // Starts `index` on an idle kept worker or a new one (an idle kept worker makes room for a job
  // that needs a process of its own); a worker that went away while idle is replaced once.
  auto start = [&](std::size_t index) {
    const bool kept = plan.sharesWorker && plan.sharesWorker(index);
    std::string error;
    for (int attempt = 0; attempt < 2; ++attempt) {
      Worker* w = idle();
      if (w && !kept) {
        retire(*w);
        drop();
        w = nullptr;
      }
      if (!w) w = spawn(kept, error);
      if (!w) return settle(index, {error, false});
      if (send(*w, index)) {
        w->job = index;
        return;
      }
      error = "could not start: the worker " + WhyEnded(retire(*w));
      drop();
    }
    settle(index, {error, false});
  };

  // What a worker sent: a whole result settles its job.
  auto received = [&](Worker& w) {
    if (w.in.size() < kHeader) return;
    std::uint64_t size = 0;
    std::memcpy(&size, w.in.data(), sizeof size);
    if (w.in.size() - kHeader < size) return;
    JobOutcome o;
    o.ok = w.in[sizeof size] == '1';
    o.text = w.in.substr(kHeader, static_cast<std::size_t>(size));
    const std::size_t index = w.job;
    w.in.clear();
    w.job = kNoJob;
    if (!w.kept) {
      // A process of its own for each job: it must also have ended normally.
      const int status = retire(w);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        o.ok = false;
        o.text += (o.text.empty() ? "" : " - ") + WhyEnded(status);
      }
    }
    settle(index, std::move(o));
  };
  // The worker's socket closed before its result was whole: it died with its job.
  auto died = [&](Worker& w) {
    JobOutcome o;
    if (w.in.size() > kHeader) o.text = w.in.substr(kHeader);
    const std::string why = WhyEnded(retire(w));
    o.text += o.text.empty() ? why : " - " + why;
    settle(w.job, std::move(o));
  };

  while (reported < count) {
    while (next < count && (idle() || static_cast<int>(pool.size()) < workers)) {
      const std::size_t index = nth(next++);
      if (plan.wanted && !plan.wanted(index)) {
        outcomes[index].ok = true;
        outcomes[index].ran = false;
        finished[index] = true;
        continue;
      }
      start(index);
    }
    std::vector<pollfd> fds;
    std::vector<Worker*> busy;
    for (Worker& w : pool)
      if (w.job != kNoJob) {
        fds.push_back({w.fd, POLLIN, 0});
        busy.push_back(&w);
      }
    if (!busy.empty()) {
      if (::poll(fds.data(), fds.size(), -1) < 0) {
        if (errno == EINTR) continue;
        // Cannot watch them: end them and take what they gave.
        const std::string why = std::string("not run: poll: ") + std::strerror(errno);
        for (Worker* w : busy) died(*w);
        for (; next < count; ++next) settle(nth(next), {why, false});
        drop();
      } else {
        for (std::size_t k = 0; k < busy.size(); ++k) {
          Worker& w = *busy[k];
          if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
          char buffer[16384];
          const ssize_t n = ::read(w.fd, buffer, sizeof buffer);
          if (n > 0) {
            w.in.append(buffer, static_cast<std::size_t>(n));
            received(w);
          } else if (!(n < 0 && errno == EINTR)) {
            died(w);
          }
        }
        drop();
      }
    }
    while (reported < count && finished[reported]) {
      done(reported, outcomes[reported]);
      ++reported;
    }
  }
  for (Worker& w : pool) retire(w);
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
