#pragma once
// Runs independent jobs in child processes, several at a time, and hands their results back in
// job order. Each job starts from a copy of the caller's state (fork), so jobs cannot disturb one
// another or the caller, and a job that crashes fails alone. Where processes cannot be forked (the
// browser) the jobs run one after another in this process.
//
// A plan may let jobs share worker processes kept for job after job (`sharesWorker`): what a process
// sets up once (a cache, warmed memory) then serves every job it runs, at the price of each such job
// starting from what the jobs before it in that process left (something done once per process, such
// as an error logged on a first load, is then seen by one job only). A crash still fails only the
// job that crashed; a fresh worker takes the rest.
//
// Hazard: fork copies only the calling thread; call this before any other thread is started.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct JobOutcome {
  std::string text;  // what the job returned (on a crash, what was known: "crashed (signal 11)")
  bool ok = false;   // the job returned true and its process ended normally
  bool ran = true;   // false: the plan's `wanted` turned the job down before it started
};

class ProcessPool {
 public:
  // A job fills `text` and answers whether it passed.
  using Job = std::function<bool(std::size_t index, std::string& text)>;
  // Called once per job in index order, as soon as that job and every earlier one have ended.
  using Done = std::function<void(std::size_t index, const JobOutcome& outcome)>;

  // The number of jobs run at once: `COLDSNAP_JOBS` when set (1 runs in this process), else the
  // number of cores this process may run on.
  static int DefaultWorkers();
  static bool CanFork();

  // Runs jobs 0 .. count-1 with at most `workers` at a time.
  static void Run(std::size_t count, int workers, const Job& job, const Done& done);
  // The same, starting them in `startOrder` (a permutation of 0 .. count-1; the longest first keeps
  // the cores busy to the end); `done` still comes in job order. A list that is not a permutation
  // is ignored.
  static void Run(std::size_t count, int workers, const Job& job, const Done& done,
                  const std::vector<std::size_t>& startOrder);

  // What a caller may add to a run. `startOrder` as above. `wanted` is asked just before a job
  // would start: false leaves it unrun (`done` still gets it, with `ran` false and `ok` true), so a
  // job made needless by others' results costs nothing. `ended` hears of each job as it ends, in
  // the order they end, before `done` reaches it: what `wanted` decides from. `sharesWorker`: the
  // jobs that may run in a kept worker (see above); the others, and all when it is empty, each run in
  // a process of their own.
  struct Plan {
    std::vector<std::size_t> startOrder;
    std::function<bool(std::size_t index)> wanted;
    std::function<void(std::size_t index, const JobOutcome& outcome)> ended;
    std::function<bool(std::size_t index)> sharesWorker;
  };
  static void Run(std::size_t count, int workers, const Job& job, const Done& done, const Plan& plan);
};

}  // namespace engine
