#include <benchmark/benchmark.h>

#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <vector>

// tronvale-odds as a user runs it, a whole process from exec to exit: its wall time (manual
// time) and its peak resident memory (counter peak_kb, from the kernel's account of the
// child). The child runs on the first `cpus` CPUs this program may use, 0 for all of them;
// its thread count follows from that, as it does under taskset or a container's limit.

namespace {

struct Run {
    double seconds = 0;
    long peakKb = 0;
};

Run RunOdds(const std::vector<std::string> &args, int cpus)
{
    cpu_set_t mine;
    CPU_ZERO(&mine);
    sched_getaffinity(0, sizeof mine, &mine);
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int c = 0, taken = 0; c < CPU_SETSIZE && (cpus == 0 || taken < cpus); ++c)
        if (CPU_ISSET(c, &mine)) {
            CPU_SET(c, &set);
            ++taken;
        }
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(TRONVALE_ODDS));
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        sched_setaffinity(0, sizeof set, &set);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        unsetenv("TRONVALE_THREADS");
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {-1, 0};
    return {std::chrono::duration<double>(end - start).count(), usage.ru_maxrss};
}

void Measure(benchmark::State &state, const std::vector<std::string> &args)
{
    long peak = 0;
    for (auto _ : state) {
        const Run run = RunOdds(args, int(state.range(0)));
        if (run.seconds < 0) {
            state.SkipWithError("tronvale-odds failed");
            return;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakKb);
    }
    state.counters["peak_kb"] = double(peak);
}

// The whole exact return with best play: 9/6 Jacks or Better, and this machine.
void Process_ReturnJacks(benchmark::State &state)
{
    Measure(state, {"--game", "jacks", "--return"});
}
void Process_ReturnTronvale(benchmark::State &state)
{
    Measure(state, {"--return"});
}
// The 40-line chart of 9/6 Jacks or Better, made from nothing.
void Process_ChartJacks(benchmark::State &state)
{
    Measure(state, {"--game", "jacks", "--strategy"});
}

} // namespace

// Argument: the CPUs the child may run on (0: all of this program's).
BENCHMARK(Process_ReturnJacks)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Process_ReturnTronvale)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Process_ChartJacks)->Arg(1)->Arg(2)->Arg(0)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
