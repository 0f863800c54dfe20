#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Machine.h"

// The threads a run may use, and the workers that run its chunks: made on the first call
// that wants more than one thread, kept until the process ends, so that a chart's hundreds
// of parallel steps start no thread of their own.

namespace odds::engine {

int QuotaCpus(const std::string &procCgroup, const std::string &root)
{
    std::ifstream self(procCgroup);
    std::string line;
    std::string path;
    while (std::getline(self, line))
        if (line.rfind("0::", 0) == 0)
            path = line.substr(3);
    if (path.empty())
        return 0;
    int fewest = 0;
    for (;;) {
        std::ifstream max(root + path + (path == "/" ? "" : "/") + "cpu.max");
        std::string quota;
        long long period = 0;
        if (max >> quota >> period && quota != "max" && period > 0) {
            const long long q = std::atoll(quota.c_str());
            const int cpus = int(std::max(1LL, (q + period - 1) / period));
            fewest = fewest ? std::min(fewest, cpus) : cpus;
        }
        if (path == "/" || path.empty())
            break;
        const std::size_t slash = path.rfind('/');
        path = slash == 0 ? "/" : path.substr(0, slash);
    }
    return fewest;
}

int ThreadCount()
{
    if (const char *asked = std::getenv("TRONVALE_THREADS")) {
        char *end = nullptr;
        const long n = std::strtol(asked, &end, 10);
        if (end != asked && *end == '\0' && n >= 1 && n <= 1024)
            return int(n);
    }
    int cpus = 0;
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        cpus = CPU_COUNT(&set);
    if (cpus <= 0)
        cpus = int(std::max(1u, std::thread::hardware_concurrency()));
    if (const int quota = QuotaCpus())
        cpus = std::min(cpus, quota);
    return std::max(1, cpus);
}

namespace {

thread_local bool InWork = false;

// Some tens of microseconds of looking for work, or for the helpers' end, before giving the
// CPU up between looks; a worker then looks for about a millisecond before it sleeps.
constexpr int SpinBeforeYield = 2000;
constexpr auto LookBeforeSleep = std::chrono::milliseconds(1);

void Pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// The workers. One job at a time: a job is the chunks of one call, handed out one by one.
// A job is published as one atomic word (its generation and how many helpers it wants), and
// its end is an atomic count of the helpers done: a chart's steps come microseconds apart,
// and a lock taken by every worker at every step would cost each step more than its work.
// A worker that finds no job for a while sleeps, and the caller wakes it only then.
class Pool {
public:
    static Pool &Get()
    {
        static Pool pool;
        return pool;
    }

    // Runs the job on `helpers` workers and the calling thread; false where the pool is busy
    // with another caller's job.
    bool Run(int helpers, std::int64_t chunks, const std::function<void(std::int64_t)> &work,
             const std::function<void(std::int64_t)> &done)
    {
        std::unique_lock<std::mutex> busy(running, std::try_to_lock);
        if (!busy.owns_lock())
            return false;
        if (int(workers.size()) < helpers) {
            const std::lock_guard<std::mutex> hold(lock);
            // A new worker starts from the last job published, so that it takes part in this one.
            const std::uint64_t last = published.load(std::memory_order_relaxed);
            while (int(workers.size()) < helpers)
                workers.emplace_back([this, me = int(workers.size()) + 1, last] { Serve(me, last); });
        }
        // The workers of the last job are all done with it: the job's fields are free.
        job = {&work, chunks};
        next.store(0, std::memory_order_relaxed);
        finished.store(0, std::memory_order_relaxed);
        failed.store(false, std::memory_order_relaxed);
        joined.store(0, std::memory_order_relaxed);
        ++generation;
        published.store(generation << HelperBits | std::uint64_t(helpers), std::memory_order_seq_cst);
        if (sleepers.load(std::memory_order_seq_cst) > 0) {
            { const std::lock_guard<std::mutex> hold(lock); }
            wake.notify_all();
        }
        Take(true, done);
        // The last chunks end microseconds apart; where a helper is not running (more threads
        // than CPUs), the caller gives up its CPU.
        for (int spin = 0; joined.load(std::memory_order_acquire) != helpers; ++spin)
            if (spin < SpinBeforeYield)
                Pause();
            else
                std::this_thread::yield();
        job.work = nullptr;
        if (failed.load(std::memory_order_relaxed)) {
            std::exception_ptr thrown;
            {
                const std::lock_guard<std::mutex> hold(lock);
                thrown = std::exchange(failure, nullptr);
            }
            std::rethrow_exception(thrown);
        }
        return true;
    }

private:
    static constexpr int HelperBits = 16;

    struct Job {
        const std::function<void(std::int64_t)> *work = nullptr;
        std::int64_t chunks = 0;
    };

    ~Pool()
    {
        {
            const std::lock_guard<std::mutex> hold(lock);
            stopping = true;
        }
        wake.notify_all();
        for (std::thread &w : workers)
            w.join();
    }

    // Worker `me` (1, 2, ...) takes part in the jobs after `seen` that want at least that
    // many helpers.
    void Serve(int me, std::uint64_t seen)
    {
        InWork = true;
        for (;;) {
            // A chart's steps come microseconds apart: a worker looks for the next job a
            // little while before it sleeps, so that most jobs start without waking anyone.
            std::uint64_t now = seen;
            if (!Await(seen, now)) {
                std::unique_lock<std::mutex> hold(lock);
                sleepers.fetch_add(1, std::memory_order_seq_cst);
                wake.wait(hold, [&] {
                    return stopping || (now = published.load(std::memory_order_seq_cst)) != seen;
                });
                sleepers.fetch_sub(1, std::memory_order_relaxed);
                if (stopping)
                    return;
            }
            seen = now;
            if (me > int(now & ((std::uint64_t(1) << HelperBits) - 1)))
                continue; // not wanted for this job
            Take(false, {});
            joined.fetch_add(1, std::memory_order_release);
        }
    }

    // Whether a job after `seen` is published within about a millisecond, into `now`: the
    // first looks pause, the later ones give the CPU up, so that a worker sharing one CPU
    // with others (more threads than CPUs) does not hold it.
    bool Await(std::uint64_t seen, std::uint64_t &now)
    {
        for (int spin = 0; spin < SpinBeforeYield; ++spin) {
            if ((now = published.load(std::memory_order_acquire)) != seen)
                return true;
            Pause();
        }
        const auto until = std::chrono::steady_clock::now() + LookBeforeSleep;
        do {
            std::this_thread::yield();
            if ((now = published.load(std::memory_order_acquire)) != seen)
                return true;
        } while (std::chrono::steady_clock::now() < until);
        return false;
    }

    void Take(bool caller, const std::function<void(std::int64_t)> &done)
    {
        const bool was = InWork;
        InWork = true;
        try {
            for (std::int64_t chunk; (chunk = next.fetch_add(1)) < job.chunks;) {
                (*job.work)(chunk);
                const std::int64_t all = finished.fetch_add(1) + 1;
                if (caller && done)
                    done(all);
            }
        } catch (...) {
            const std::lock_guard<std::mutex> hold(lock);
            if (!failure)
                failure = std::current_exception();
            failed.store(true, std::memory_order_relaxed);
            next = job.chunks;
        }
        InWork = was;
    }

    std::mutex running; // held by the caller whose job runs
    std::mutex lock;    // for sleeping, stopping and a job's failure
    std::condition_variable wake;
    std::vector<std::thread> workers;
    Job job;
    std::uint64_t generation = 0;
    bool stopping = false;
    std::exception_ptr failure;
    std::atomic<bool> failed{false};
    // Apart from the fields the workers only read, each on a cache line of its own.
    alignas(64) std::atomic<std::uint64_t> published{0}; // generation << HelperBits | helpers
    alignas(64) std::atomic<int> sleepers{0};
    alignas(64) std::atomic<int> joined{0};
    alignas(64) std::atomic<std::int64_t> next{0};
    alignas(64) std::atomic<std::int64_t> finished{0};
};

} // namespace

int Threads(int requested)
{
    if (requested > 0)
        return requested;
    static const int machine = ThreadCount();
    return machine;
}

void RunChunks(int threads, std::int64_t chunks, const std::function<void(std::int64_t)> &work,
               const std::function<void(std::int64_t)> &done)
{
    const int helpers = int(std::min<std::int64_t>(threads, chunks)) - 1;
    if (helpers > 0 && !InWork && Pool::Get().Run(helpers, chunks, work, done))
        return;
    for (std::int64_t chunk = 0; chunk < chunks; ++chunk) {
        work(chunk);
        if (done)
            done(chunk + 1);
    }
}

} // namespace odds::engine
