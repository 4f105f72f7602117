// Jobs in child processes: results in job order whatever order they end in, a crash fails only
// its own job, and one worker runs the jobs in this process.
#include "engine/platform/ProcessPool.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

namespace engine {
namespace {

struct Report {
  std::size_t index;
  JobOutcome outcome;
};

std::vector<Report> RunAll(std::size_t count, int workers, const ProcessPool::Job& job) {
  std::vector<Report> reports;
  ProcessPool::Run(count, workers, job, [&](std::size_t i, const JobOutcome& o) { reports.push_back({i, o}); });
  return reports;
}

TEST(ProcessPool, ReportsInJobOrderWhenLaterJobsEndFirst) {
  // Job 0 is the slowest, so the others end before it; they are still reported after it.
  const auto reports = RunAll(5, 4, [](std::size_t i, std::string& text) {
    std::this_thread::sleep_for(std::chrono::milliseconds(i == 0 ? 150 : 10));
    text = "job " + std::to_string(i);
    return i != 3;
  });
  ASSERT_EQ(reports.size(), 5u);
  for (std::size_t i = 0; i < reports.size(); ++i) {
    EXPECT_EQ(reports[i].index, i);
    EXPECT_EQ(reports[i].outcome.text, "job " + std::to_string(i));
    EXPECT_EQ(reports[i].outcome.ok, i != 3);
  }
}

// Jobs start in the order asked for (the longest first), and still report in job order.
TEST(ProcessPool, StartsInTheGivenOrderAndReportsInJobOrder) {
  if (!ProcessPool::CanFork()) GTEST_SKIP() << "no processes here";
  auto now = [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); };
  std::vector<Report> reports;
  ProcessPool::Run(
      4, 2,
      [&](std::size_t, std::string& text) {
        text = std::to_string(now());
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return true;
      },
      [&](std::size_t i, const JobOutcome& o) { reports.push_back({i, o}); }, {3, 2, 1, 0});
  ASSERT_EQ(reports.size(), 4u);
  std::vector<double> started;
  for (std::size_t i = 0; i < reports.size(); ++i) {
    EXPECT_EQ(reports[i].index, i);
    started.push_back(std::stod(reports[i].outcome.text));
  }
  // Two at a time: 3 and 2 first, then 1 and 0 once those are done.
  EXPECT_GT(started[1], started[3] + 0.05);
  EXPECT_GT(started[0], started[2] + 0.05);
  EXPECT_GT(started[1], started[2] + 0.05);

  // An order that is not a permutation of the jobs is ignored: every job still runs once.
  int ran = 0;
  ProcessPool::Run(
      3, 2, [](std::size_t i, std::string& text) { text = std::to_string(i); return true; },
      [&](std::size_t i, const JobOutcome& o) { ran += o.ok && o.text == std::to_string(i); }, {0, 0, 7});
  EXPECT_EQ(ran, 3);
}

// Whether each job has a process of its own or workers are kept from job to job.
TEST(ProcessPool, ACrashingJobFailsAloneAndALongResultArrivesWhole) {
  if (!ProcessPool::CanFork()) GTEST_SKIP() << "no processes here";
  for (const bool reuse : {false, true}) {
    SCOPED_TRACE(reuse);
    ProcessPool::Plan plan;
    if (reuse) plan.sharesWorker = [](std::size_t) { return true; };
    std::vector<Report> reports;
    ProcessPool::Run(
        5, 2,
        [](std::size_t i, std::string& text) {
          if (i == 1) std::abort();
          text.assign(i == 2 ? 200000 : 10, 'x');  // more than a socket holds at once
          return i != 3;
        },
        [&](std::size_t i, const JobOutcome& o) { reports.push_back({i, o}); }, plan);
    ASSERT_EQ(reports.size(), 5u);
    EXPECT_TRUE(reports[0].outcome.ok);
    EXPECT_FALSE(reports[1].outcome.ok);
    EXPECT_NE(reports[1].outcome.text.find("crashed (signal"), std::string::npos) << reports[1].outcome.text;
    EXPECT_TRUE(reports[2].outcome.ok);
    EXPECT_EQ(reports[2].outcome.text.size(), 200000u);
    EXPECT_FALSE(reports[3].outcome.ok);  // failed, but did not crash
    EXPECT_EQ(reports[3].outcome.text, std::string(10, 'x'));
    EXPECT_TRUE(reports[4].outcome.ok);
  }
}

// Kept workers run job after job in the same process (what one job leaves, the next finds), never
// more processes at once than asked for; one that crashes is replaced, and the rest still run. A job
// that may not share (every fourth here) still gets a process of its own.
TEST(ProcessPool, KeptWorkersRunJobAfterJobAndACrashedOneIsReplaced) {
  if (!ProcessPool::CanFork()) GTEST_SKIP() << "no processes here";
  static int ranHere = 0;  // per process: what earlier jobs in the same worker left
  ranHere = 0;
  ProcessPool::Plan plan;
  plan.sharesWorker = [](std::size_t i) { return i % 4 != 0; };
  std::vector<Report> reports;
  ProcessPool::Run(
      16, 3,
      [](std::size_t i, std::string& text) {
        if (i == 5) std::abort();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        text = std::to_string(::getpid()) + " " + std::to_string(++ranHere);
        return true;
      },
      [&](std::size_t i, const JobOutcome& o) { reports.push_back({i, o}); }, plan);
  EXPECT_EQ(ranHere, 0);  // nothing ran in this process
  ASSERT_EQ(reports.size(), 16u);
  std::map<int, std::vector<std::size_t>> jobsOf;  // pid -> the jobs it ran
  for (std::size_t i = 0; i < reports.size(); ++i) {
    EXPECT_EQ(reports[i].index, i);
    EXPECT_EQ(reports[i].outcome.ok, i != 5) << i;
    if (i == 5) continue;
    int pid = 0, ran = 0;
    ASSERT_EQ(std::sscanf(reports[i].outcome.text.c_str(), "%d %d", &pid, &ran), 2) << reports[i].outcome.text;
    jobsOf[pid].push_back(i);
    EXPECT_EQ(ran, static_cast<int>(jobsOf[pid].size())) << "job " << i << " in " << pid;
  }
  std::size_t alone = 0;
  for (const auto& [pid, jobs] : jobsOf)
    if (jobs.front() % 4 == 0) {
      EXPECT_EQ(jobs.size(), 1u) << "job " << jobs.front() << " shared its process";
      ++alone;
    }
  EXPECT_EQ(alone, 4u);
  // The twelve others share a few kept workers: at most three at a time, one replacing the crashed
  // one and one for each idle worker that made room for a job alone.
  EXPECT_LE(jobsOf.size() - alone, 7u);
}

// A plan can turn jobs down once earlier results make them needless: job k is wanted only while no
// ended job above 0 reported "stop". Both where jobs fork and where they run in this process.
TEST(ProcessPool, APlanTurnsDownJobsThatEndedOnesMadeNeedless) {
  for (const auto& [workers, reuse] : {std::pair{1, false}, std::pair{2, false}, std::pair{2, true}}) {
    SCOPED_TRACE(testing::Message() << workers << " workers, reused " << reuse);
    std::vector<std::size_t> endedOrder;
    bool stop = false;
    ProcessPool::Plan plan;
    if (reuse) plan.sharesWorker = [](std::size_t) { return true; };
    plan.startOrder = {0, 1, 2, 3, 4, 5};
    plan.wanted = [&](std::size_t) { return !stop; };
    plan.ended = [&](std::size_t i, const JobOutcome& o) {
      endedOrder.push_back(i);
      stop = stop || o.text == "stop";
    };
    std::vector<Report> reports;
    ProcessPool::Run(
        6, workers,
        [](std::size_t i, std::string& text) {
          // Job 1 ends first and says stop; job 0 is still running then and ends normally.
          std::this_thread::sleep_for(std::chrono::milliseconds(i == 0 ? 150 : 10));
          text = i == 1 ? "stop" : "ran " + std::to_string(i);
          return true;
        },
        [&](std::size_t i, const JobOutcome& o) { reports.push_back({i, o}); }, plan);
    ASSERT_EQ(reports.size(), 6u);
    for (std::size_t i = 0; i < reports.size(); ++i) EXPECT_EQ(reports[i].index, i);
    // Run one by one in this process, job 0 ends before job 1 starts; with two workers 0 and 1 start
    // together and 1 ends first. Either way nothing after the stop starts.
    const std::vector<std::size_t> expected = workers == 1 || !ProcessPool::CanFork() ? std::vector<std::size_t>{0, 1} : std::vector<std::size_t>{1, 0};
    EXPECT_EQ(endedOrder, expected);
    EXPECT_TRUE(reports[0].outcome.ran);
    EXPECT_EQ(reports[0].outcome.text, "ran 0");
    EXPECT_TRUE(reports[1].outcome.ran);
    for (std::size_t i = 2; i < 6; ++i) {
      EXPECT_FALSE(reports[i].outcome.ran) << i;
      EXPECT_TRUE(reports[i].outcome.ok) << i;
      EXPECT_EQ(reports[i].outcome.text, "") << i;
    }
  }
}

TEST(ProcessPool, OneWorkerRunsTheJobsInThisProcess) {
  int ran = 0;  // only visible here when the jobs ran in this process
  const auto reports = RunAll(3, 1, [&](std::size_t, std::string&) { return ++ran > 0; });
  EXPECT_EQ(ran, 3);
  EXPECT_EQ(reports.size(), 3u);
}

}  // namespace
}  // namespace engine
