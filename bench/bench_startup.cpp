// SPDX-License-Identifier: MIT
// Start-up to the first painted frame, and peak resident memory, of the real
// program against programs built in the same tree: the same-look floor (the
// program's stored layout, pictures and icon with none of its logic) in two
// forms, one decoding its PNGs as Qt reads them and one painting from the
// program's pixel files (the best a window of this look can do), and a bare
// QMainWindow. Each probe exits after its
// first frame; the runner starts them in turn, reads the time to the first
// frame each one prints and its peak resident set from wait4, and prints the
// medians and their ratios. A fourth probe, the bare window with one label, is
// printed for reference: it shows what any window with text pays for fonts
// before it draws anything of its own.
//
//   bench_startup [runs]      (default 21; BENCH_RUNS overrides too)
// The platform is offscreen unless QT_QPA_PLATFORM says otherwise, on a
// screen large enough for the window's design size (the offscreen platform's
// own 800 x 800 screen would have the window drawn smaller to fit); under
// Xvfb: QT_QPA_PLATFORM=xcb xvfb-run -a -s '-screen 0 1280x1024x24' bench_startup
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "bench_harness.h"

namespace {

struct Run
{
    double frameMs = 0;   // process start to first frame
    double processMs = 0; // process start to exit, as hyperfine sees it
    double peakMiB = 0;
    double cpuMs = 0; // user + system time of the whole process
};

long long monotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

bool runProbe(const char *path, Run &run)
{
    int out[2];
    if (pipe(out) != 0)
        return false;
    const long long t0 = monotonicNs();
    const std::string t0Text = std::to_string(t0);
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        // Qt's warnings about the offscreen platform are no figure.
        if (const int null = open("/dev/null", O_WRONLY); null >= 0)
            dup2(null, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        setenv("PROBE_T0_NS", t0Text.c_str(), 1);
        execl(path, path, static_cast<char *>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage {};
    wait4(pid, &status, 0, &usage);
    run.processMs = static_cast<double>(monotonicNs() - t0) / 1e6;
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
    run.cpuMs = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
            + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    const std::size_t at = text.find("first-frame-ns ");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) {
        std::fprintf(stderr, "%s did not report a first frame (status %d): %s\n", path, status,
                     text.c_str());
        return false;
    }
    run.frameMs = std::atof(text.c_str() + at + 15) / 1e6;
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    int runs = bench::rounds(21);
    if (argc > 1)
        runs = std::max(1, std::atoi(argv[1]));
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    if (!platform || !*platform || std::string(platform) == "offscreen")
        setenv("QT_QPA_PLATFORM", "offscreen:configfile=" LARGE_SCREEN, 1);

    // The real program, the same-look floor, the bare baseline, and the
    // reference with one label, started in turn in every round.
    enum Side { Program, Floor, FloorRaw, Bare, Text, kSides };
    std::vector<double> frame[kSides], process[kSides], peak[kSides], cpu[kSides];
    const char *probes[kSides]
            = {PROBE_DEPTHGAUGE, PROBE_FLOOR, PROBE_FLOOR_RAW, PROBE_BARE, PROBE_TEXT};
    // One unmeasured run of each warms the page cache and the font cache.
    for (const char *probe : probes) {
        Run warm;
        if (!runProbe(probe, warm))
            return 1;
    }
    for (int r = 0; r < runs; ++r) {
        for (int side = 0; side < kSides; ++side) {
            Run run;
            if (!runProbe(probes[side], run))
                return 1;
            frame[side].push_back(run.frameMs);
            process[side].push_back(run.processMs);
            peak[side].push_back(run.peakMiB);
            cpu[side].push_back(run.cpuMs);
        }
    }
    auto m = [](const std::vector<double> &values) { return bench::median(values); };
    std::printf("start-up: %d runs of each probe, platform %s, medians\n", runs,
                std::getenv("QT_QPA_PLATFORM"));
    const char *platformName = std::getenv("QT_QPA_PLATFORM");
    bench::setting() = std::string("start-up, ")
            + (std::string(platformName).rfind("offscreen", 0) == 0 ? "offscreen" : platformName);
    std::printf("against the same-look floor that decodes its PNGs (the stored layout, pictures\n"
                "and icon, no logic):\n");
    bench::print("start-up to first frame", "ms", m(frame[Program]), m(frame[Floor]), 0.95);
    bench::print("whole process (start to exit)", "ms", m(process[Program]), m(process[Floor]),
                 0.95);
    bench::print("peak resident memory", "MiB", m(peak[Program]), m(peak[Floor]), 1.02);
    // What the process itself spent, threads included; on a shared machine it
    // moves less than the clock, which also counts waiting for a processor.
    bench::print("processor time (user + system)", "ms", m(cpu[Program]), m(cpu[Floor]), 0.95);
    std::printf("against the same-look floor that paints from the pixel files (raw pixels):\n");
    bench::print("start-up to first frame, raw floor", "ms", m(frame[Program]), m(frame[FloorRaw]),
                 1.02);
    bench::print("peak resident memory, raw floor", "MiB", m(peak[Program]), m(peak[FloorRaw]),
                 1.02);
    bench::print("processor time, raw floor", "ms", m(cpu[Program]), m(cpu[FloorRaw]), 1.02);
    std::printf("for reference, the bare QMainWindow:\n");
    bench::printPart("start-up to first frame, bare window", "ms", m(frame[Program]),
                     m(frame[Bare]));
    bench::printPart("peak resident memory, bare window", "MiB", m(peak[Program]), m(peak[Bare]));
    std::printf("reference, the bare window with one label: first frame %.3f ms (%.3f x bare), "
                "peak memory %.3f MiB (%.3f x bare)\n",
                m(frame[Text]), m(frame[Text]) / m(frame[Bare]), m(peak[Text]),
                m(peak[Text]) / m(peak[Bare]));
    return 0;
}
