// The loops: each script at N = 1e3, 1e4, 1e5 and 1e6, best of a few repetitions per N, as cost
// per iteration. A run over the time limit with no repetition finished gives a lower bound, and
// the larger N of that loop are not run by that program.
//
// On a shared or virtual machine the same loop runs up to 1.8 times faster or slower for
// stretches of a second or more, as other work on the host comes and goes. The flat-cost target
// asks how the cost per iteration changes with N, so for mexrun every N of a loop runs in one
// process, in rounds (1e3, 1e4, 1e5, 1e6, then again), and the figure for each N is the median of
// its rounds' bests: each N sees the same stretches of the machine. Octave runs each N once, in a
// process of its own.

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Sections.hpp"

namespace kvxrunbench {
namespace {

constexpr double kFlatLimit = 1.5;
constexpr double kOctaveLimit = 0.5;

struct Loop {
    const char* script;
    const char* body;
    double (*checksum)(std::int64_t n);  ///< what the script prints for N = n
};

double twiceTriangle(std::int64_t n) { return static_cast<double>(n) * static_cast<double>(n + 1); }
double triangle(std::int64_t n) { return twiceTriangle(n) / 2; }
double triangleAndCount(std::int64_t n) { return triangle(n) + static_cast<double>(n); }
/// The characters of sprintf('%d,', i) for i = 1..n.
double formattedLength(std::int64_t n) {
    double total = 0;
    for (std::int64_t i = 1; i <= n; ++i) {
        total += static_cast<double>(std::to_string(i).size() + 1);
    }
    return total;
}

const Loop kLoops[] = {
    {"loop_scalar", "s = s + i*2", twiceTriangle},
    {"loop_write", "v(i) = i (preallocated)", triangle},
    {"loop_read", "s = s + v(i)", triangle},
    {"loop_grow", "v(end+1) = i", triangleAndCount},
    {"loop_sprintf", "t = sprintf('%d,', i)", formattedLength},
};

/// Repetitions per N: more for the short runs, whose times move most.
int repetitions(std::int64_t n) { return n <= 1000 ? 10 : n <= 10000 ? 5 : 3; }

/// Rounds over every N in mexrun's one process (odd, so that the median is one of them).
constexpr int kMexrunRounds = 5;


/// One program's cost per iteration at one N, in nanoseconds.
struct Point {
    std::optional<double> ns;
    bool lowerBound = false;  ///< over the time limit: at least ns
    bool partial = false;     ///< over the time limit after some repetitions: the best of those
    bool skipped = false;     ///< not run: a smaller N was already over the limit
};

std::string cell(const Point& point) {
    if (point.skipped) {
        return "skipped";
    }
    if (!point.ns) {
        return "failed";
    }
    return (point.lowerBound ? ">" : "") + text("%.1f", *point.ns) + (point.partial ? "*" : "");
}

/// The best of one N's repetitions as cost per iteration, when what the run printed for it is
/// right: the loop's checksum for n and `count` timings. Otherwise nothing, the failure told.
std::optional<double> checkedBest(const Loop& loop, std::int64_t n, int count, const ScriptBlock& block,
                                  const std::string& what, const std::string& output, Summary& summary) {
    if (block.checksum != loop.checksum(n)) {
        summary.failure(what + ": checksum " + text("%.17g", block.checksum) + ", expected " +
                            text("%.17g", loop.checksum(n)),
                        output);
        return std::nullopt;
    }
    if (block.seconds.size() != static_cast<std::size_t>(count)) {
        summary.failure(what + ": " + std::to_string(block.seconds.size()) + " timings printed, expected " +
                            std::to_string(count),
                        output);
        return std::nullopt;
    }
    return *std::min_element(block.seconds.begin(), block.seconds.end()) * 1e9 / static_cast<double>(n);
}

/// One run of one loop at one N: its best repetition as cost per iteration, or why it has none.
Point measureOnce(const Loop& loop, const Interpreter& interpreter, std::int64_t n, const Settings& settings,
                  Summary& summary) {
    Point point;
    const int r = settings.smoke ? 1 : repetitions(n);
    const std::string statements = "N = " + std::to_string(n) + "; R = " + std::to_string(r) + "; " + loop.script;
    const ScriptRun run = runScript(interpreter, statements, settings.timeLimit);
    const std::string what = interpreter.name + " " + loop.script + " N=" + std::to_string(n);
    const auto perIteration = [n](double seconds) { return seconds * 1e9 / static_cast<double>(n); };
    if (run.timedOut) {
        if (const std::optional<double> best = run.best()) {
            point.ns = perIteration(*best);
            point.partial = true;
        } else {
            point.ns = perIteration(settings.timeLimit);
            point.lowerBound = true;
        }
    } else if (!run.failure.empty()) {
        summary.failure(what + ": " + run.failure, run.output);
    } else {
        point.ns = checkedBest(loop, n, r, run.blocks.back(), what, run.output, summary);
    }
    return point;
}

/// Runs one loop at every N with one program, each N in a process of its own.
std::vector<Point> measure(const Loop& loop, const Interpreter& interpreter, const std::vector<std::int64_t>& sizes,
                           const Settings& settings, Summary& summary) {
    std::vector<Point> points;
    bool over = false;
    for (const std::int64_t n : sizes) {
        Point point;
        if (over) {
            point.skipped = true;
        } else {
            point = measureOnce(loop, interpreter, n, settings, summary);
            over = point.partial || point.lowerBound;
        }
        points.push_back(point);
    }
    return points;
}

/// Runs one loop at every N in one process of `interpreter`, `rounds` times over: per N, the
/// median of its rounds' best repetitions.
std::vector<Point> measureInRounds(const Loop& loop, const Interpreter& interpreter,
                                   const std::vector<std::int64_t>& sizes, int rounds, const Settings& settings,
                                   Summary& summary) {
    std::string statements;
    for (int round = 0; round < rounds; ++round) {
        for (const std::int64_t n : sizes) {
            statements +=
                "N = " + std::to_string(n) + "; R = " + std::to_string(repetitions(n)) + "; " + loop.script + "; ";
        }
    }
    const double limit = settings.timeLimit * static_cast<double>(sizes.size());
    const ScriptRun run = runScript(interpreter, statements, limit);
    std::vector<std::vector<double>> bests(sizes.size());
    for (std::size_t b = 0; b < run.blocks.size(); ++b) {
        const std::size_t k = b % sizes.size();
        const std::int64_t n = sizes[k];
        const std::string what = interpreter.name + " " + loop.script + " N=" + std::to_string(n) + " in rounds";
        const std::optional<double> best =
            checkedBest(loop, n, repetitions(n), run.blocks[b], what, run.output, summary);
        if (!best) {
            return std::vector<Point>(sizes.size());
        }
        bests[k].push_back(*best);
    }
    if (!run.timedOut && !run.failure.empty()) {
        summary.failure(interpreter.name + " " + loop.script + " in rounds: " + run.failure, run.output);
        return std::vector<Point>(sizes.size());
    }
    std::vector<Point> points(sizes.size());
    bool over = false;
    for (std::size_t k = 0; k < sizes.size(); ++k) {
        Point& point = points[k];
        if (!bests[k].empty()) {
            point.ns = median(bests[k]);
            point.partial = bests[k].size() != static_cast<std::size_t>(rounds);  // the time ran out
        } else if (over) {
            point.skipped = true;
        } else {
            // The time ran out before this N finished once.
            point.ns = settings.timeLimit * 1e9 / static_cast<double>(sizes[k]);
            point.lowerBound = true;
            over = true;
        }
    }
    return points;
}

/// The flat-cost target: the largest cost per iteration over the smallest, at most 1.5.
void flatTarget(const Loop& loop, const std::string& program, const std::vector<Point>& points, Summary& summary) {
    std::optional<double> low;
    std::optional<double> high;
    bool bound = false;
    for (const Point& point : points) {
        if (!point.ns || point.skipped) {
            continue;
        }
        if (point.lowerBound) {
            bound = true;
        } else {
            low = low ? std::min(*low, *point.ns) : *point.ns;
        }
        high = high ? std::max(*high, *point.ns) : *point.ns;
    }
    const std::string what = std::string("flat cost per iteration: ") + loop.script + " (" + program + ")";
    if (!low || !high) {
        summary.target(what, Verdict::notJudged, "no figures");
        return;
    }
    const double ratio = *high / *low;
    const bool complete = !bound && std::none_of(points.begin(), points.end(), [](const Point& p) { return !p.ns; });
    const Verdict verdict = ratio > kFlatLimit ? Verdict::missed : complete ? Verdict::met : Verdict::notJudged;
    summary.target(what, verdict,
                   "max/min over N " + std::string(bound ? ">" : "") + text("%.2f", ratio) + ", at most " +
                       text("%.1f", kFlatLimit));
}

/// The speed target against Octave at the largest N both ran.
void octaveTarget(const Loop& loop, const std::vector<std::int64_t>& sizes, const std::vector<Point>& mexrun,
                  const std::vector<Point>& octave, Summary& summary) {
    const std::string what = std::string("mexrun / octave per iteration: ") + loop.script;
    const std::size_t last = sizes.size() - 1;
    const Point& ours = mexrun[last];
    const Point& theirs = octave[last];
    if (!theirs.ns || theirs.lowerBound) {
        summary.target(what, Verdict::notJudged, "no Octave figure at N=" + std::to_string(sizes[last]));
        return;
    }
    if (!ours.ns || ours.skipped) {
        // Over the limit at a smaller N: the cost per iteration at the largest N is at least that bound.
        std::optional<double> bound;
        for (const Point& point : mexrun) {
            if (point.lowerBound) {
                bound = point.ns;
            }
        }
        if (!bound) {
            summary.target(what, Verdict::notJudged, "no mexrun figure at N=" + std::to_string(sizes[last]));
            return;
        }
        summary.target(what, Verdict::missed,
                       "at N=" + std::to_string(sizes[last]) + " over the time limit (>" +
                           text("%.1f", *bound / *theirs.ns) + "), at most " + text("%.1f", kOctaveLimit));
        return;
    }
    const double ratio = *ours.ns / *theirs.ns;
    const Verdict verdict = ratio <= kOctaveLimit && !ours.lowerBound ? Verdict::met : Verdict::missed;
    summary.target(what, verdict,
                   "at N=" + std::to_string(sizes[last]) + " " + (ours.lowerBound ? ">" : "") + text("%.2f", ratio) +
                       " (" + text("%.1f", *ours.ns) + " / " + text("%.1f", *theirs.ns) + " ns), at most " +
                       text("%.1f", kOctaveLimit));
}

}  // namespace

void runLoops(const Settings& settings, Summary& summary) {
    const std::vector<std::int64_t> sizes =
        settings.smoke ? std::vector<std::int64_t>{1000} : std::vector<std::int64_t>{1000, 10000, 100000, 1000000};
    std::cout << "Loops: nanoseconds per iteration, best of " << (settings.smoke ? "1" : "10/5/3/3")
              << " repetitions inside one run per N";
    if (!settings.smoke) {
        std::cout << ";\nmexrun runs every N in one process, " << kMexrunRounds
                  << " rounds over them, and shows the median of each N's rounds";
    }
    std::cout << "; time limit " << settings.timeLimit << " s per run\n"
              << "(>X: over the limit with no repetition done; X*: over it after some; skipped: not run at\n"
              << "this N once a smaller N was over the limit)\n";
    for (const Loop& loop : kLoops) {
        const std::vector<Point> ours =
            settings.smoke ? measure(loop, settings.mexrun, sizes, settings, summary)
                           : measureInRounds(loop, settings.mexrun, sizes, kMexrunRounds, settings, summary);
        std::vector<Point> theirs(sizes.size());
        if (settings.octave) {
            theirs = measure(loop, *settings.octave, sizes, settings, summary);
        }
        std::cout << "\n" << loop.script << ": " << loop.body << "\n"
                  << right("N", 10) << right("mexrun", 14) << (settings.octave ? right("octave", 14) : "")
                  << (settings.octave ? right("mexrun/octave", 16) : "") << "\n";
        for (std::size_t k = 0; k < sizes.size(); ++k) {
            std::cout << right(std::to_string(sizes[k]), 10) << right(cell(ours[k]), 14);
            if (settings.octave) {
                const bool both = ours[k].ns && theirs[k].ns && !theirs[k].lowerBound;
                std::cout << right(cell(theirs[k]), 14)
                          << right(both ? (ours[k].lowerBound ? ">" : "") + text("%.2f", *ours[k].ns / *theirs[k].ns)
                                        : std::string("-"),
                                   16);
            }
            std::cout << "\n";
        }
        std::cout << std::flush;
        if (settings.smoke) {
            continue;
        }
        flatTarget(loop, "mexrun", ours, summary);
        if (settings.octave) {
            octaveTarget(loop, sizes, ours, theirs, summary);
        } else {
            summary.target(std::string("mexrun / octave per iteration: ") + loop.script, Verdict::notJudged,
                           "octave-cli not found");
        }
    }
    std::cout << std::flush;
}

}  // namespace kvxrunbench
