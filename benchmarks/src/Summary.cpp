/*
 * Turns the measured figures into the closing text tables, looking each one up by scenario name.
 * Figures are optional values: an absent one passes through the subtraction, division and per-pair
 * helpers as absent, and the formatting helpers print it as n/a, so one failed scenario blanks its
 * own cells and not the table. printSummary runs the table printers in a fixed order, and they
 * share nothing but the stream and the read-only figures. Verdicts are only printed; what fails a
 * run is the list of failures, which main checks.
 */
#include "Summary.hpp"

#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "Inputs.hpp"
#include "Names.hpp"

namespace kvxbench {
namespace {

using Figure = std::optional<double>;

// Absent if either side is absent, so a chain such as call - host - library has a value only when
// all three were measured.
Figure operator-(Figure a, Figure b) { return a && b ? Figure(*a - *b) : std::nullopt; }
// A divisor of zero or less also gives an absent result. Own work is a difference of noisy medians
// and can drop to 0 or below, where a ratio would mean nothing.
Figure operator/(Figure a, Figure b) { return a && b && *b > 0.0 ? Figure(*a / *b) : std::nullopt; }
// The count must not be zero; the callers take it from pairCounts().
Figure perPair(Figure a, std::int64_t pairs) { return a ? Figure(*a / static_cast<double>(pairs)) : std::nullopt; }

// Right-aligns the value in width characters. With "%.1f" and width 12, 12.34 becomes "12.3" after
// eight spaces. A longer text is not cut to the width, so it pushes the rest of its row to the
// right. The format must take exactly one double.
std::string cell(Figure value, const char* format, int width) {
    char text[32];
    if (value) {
        std::snprintf(text, sizeof text, format, *value);
    } else {
        std::snprintf(text, sizeof text, "n/a");
    }
    std::string padded(text);
    if (padded.size() < static_cast<std::size_t>(width)) {
        padded.insert(0, static_cast<std::size_t>(width) - padded.size(), ' ');
    }
    return padded;
}

// Shared by the number cells and heads(), which keeps the heads over their figures; change the
// width here only.
constexpr int kColumn = 12;
// Highest accepted ratio of per-pair cost between the large and the small pair count.
constexpr double kLinearLimit = 1.2;
// Fixed part of the buffer allowance, in bytes per call, whatever the number of pairs.
constexpr double kBufferConstant = 1024;

std::string ns(Figure value) { return cell(value, "%.1f", kColumn); }
std::string ratio(Figure value) { return cell(value, "%.3f", kColumn); }
std::string bytes(Figure value) { return cell(value, "%.0f", kColumn); }

/// Column heads, right-aligned over their figures.
std::string heads(std::initializer_list<const char*> names) {
    std::string line;
    for (const char* name : names) {
        const std::string text(name);
        // The length test comes before the subtraction because both are unsigned and would wrap
        // for a long head. A head of 12 or more characters still gets one space, so it cannot run
        // into its neighbour.
        line += std::string(text.size() < kColumn ? kColumn - text.size() : 1, ' ') + text;
    }
    return line + "\n";
}

// Text that already fills the width gets no space after it, so the width must exceed the longest
// label: "ErrorToString" has 13 characters and fits the 14 used for commands.
std::string left(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// A value equal to the limit counts as met, and an absent one is neither met nor missed.
std::string verdict(Figure value, double limit) {
    if (!value) {
        return "n/a";
    }
    return *value <= limit ? "met" : "MISSED";
}

void printPerCall(std::ostream& out, const Figures& f) {
    out << "\nPer call, median CPU time in ns. own = MEX function's own work = its call - host - library.\n"
        << "OpenS and Close: each repetition also makes the opposite library call (and, for Close, the\n"
        << "handle array); it is in the library figure and in every MEX figure, so own excludes it.\n"
        << "eWriteNames: " << kTablePairs << " pairs.\n\n"
        << left("command", 14)
        << heads({"library", "host", "reference", "deliverable", "deliv/ref", "own ref", "own deliv", "own d/r"});
    for (const std::string& command : commandNames()) {
        const Figure library = f.ns(libraryName(command));
        const Figure host = f.ns(hostName(command));
        const Figure reference = f.ns(mexName(command, "reference"));
        const Figure ours = f.ns(mexName(command, "deliverable"));
        // With a call of 100 ns, a host of 30 and a library of 20, own work is 50 ns. A negative
        // result is still printed, but as the divisor of own d/r it makes that ratio n/a.
        const Figure ownReference = reference - host - library;
        const Figure ownOurs = ours - host - library;
        out << left(command, 14) << ns(library) << ns(host) << ns(reference) << ns(ours) << ratio(ours / reference)
            << ns(ownReference) << ns(ownOurs) << ratio(ownOurs / ownReference) << "\n";
    }
}

// No library figure is subtracted, since these calls stop before the library. In deliv-ref the
// host's share cancels out, which leaves the difference between the two MEX functions' own checks
// and error paths.
void printArgumentErrors(std::ostream& out, const Figures& f) {
    out << "\nArgument error (a type rule fails; no library call), median CPU time in ns.\n\n"
        << left("command", 14) << heads({"host", "reference", "deliverable", "deliv/ref", "deliv-ref"});
    for (const std::string& command : commandNames()) {
        const Figure host = f.ns(hostName(command));
        const Figure reference = f.ns(argErrorName(command, "reference"));
        const Figure ours = f.ns(argErrorName(command, "deliverable"));
        out << left(command, 14) << ns(host) << ns(reference) << ns(ours) << ratio(ours / reference)
            << ns(ours - reference) << "\n";
    }
}

// Used for both the printed target and the verdicts, so the two cannot disagree.
constexpr double kFrameLimit = 1.05;

void printFrameTarget(std::ostream& out, const Figures& f) {
    out << "\nFrame target: deliverable at most " << kFrameLimit
        << " x its hand-written reference, whole call through the host, in time.\n"
        << "Times move 3-5% between runs on a shared machine; the instruction counts of\n"
        << "benchmarks/callgrind/count.sh repeat exactly and decide where the two disagree.\n";
    for (const std::string& command : commandNames()) {
        const Figure good = f.ns(mexName(command, "deliverable")) / f.ns(mexName(command, "reference"));
        const Figure bad = f.ns(argErrorName(command, "deliverable")) / f.ns(argErrorName(command, "reference"));
        out << "  " << left(command, 14) << "good arguments " << ratio(good) << "  "
            << left(verdict(good, kFrameLimit), 7) << "argument error " << ratio(bad) << "  "
            << verdict(bad, kFrameLimit) << "\n";
    }
}

// libraryName("eWriteNames") is the library figure at kTablePairs, so every count has one.
Figure library(const Figures& f, std::int64_t pairs) { return f.ns(pairsName("library", pairs)); }

// Reports per-pair costs, then own work, then three targets: linearity, the conversion floor and
// the reference. The single host figure, taken with kTablePairs pairs, is subtracted at every pair
// count.
void printWriteNames(std::ostream& out, const Figures& f) {
    const Figure host = f.ns(hostName("eWriteNames"));
    const auto whole = [&](const std::string& impl, std::int64_t pairs) {
        return perPair(f.ns(pairsName(impl, pairs)), pairs);
    };
    // Subtracts whole-call figures first and divides last, because the host's cost is per call and
    // not per pair. For 256 pairs, a call of 10000 ns, a host of 1000 and a library of 3880 leave
    // 5120 ns, or 20 ns per pair.
    const auto own = [&](const std::string& impl, std::int64_t pairs) {
        return perPair(f.ns(pairsName(impl, pairs)) - host - library(f, pairs), pairs);
    };

    out << "\neWriteNames by pairs, median CPU time per pair in ns.\n"
        << "convert    = converting the same names alone to 8-bit texts, read in place\n"
        << "conv_frame = the same through the frame's string-element conversion\n\n"
        << left("pairs", 8) << heads({"library", "convert", "conv_frame", "reference", "deliverable"});
    for (const std::int64_t pairs : pairCounts()) {
        out << left(std::to_string(pairs), 8);
        // These strings are part of the scenario names and must match those used at registration,
        // in the same order as the heads above.
        for (const char* impl : {"library", "convert", "convert_frame", "reference", "deliverable"}) {
            out << ns(whole(impl, pairs));
        }
        out << "\n";
    }

    out << "\nown = (call - host - library) / pairs, in ns; x/conv = per pair against convert.\n\n"
        << left("pairs", 8) << heads({"deliv/ref", "own ref", "own deliv", "ref/conv", "deliv/conv", "whole/conv"});
    for (const std::int64_t pairs : pairCounts()) {
        // Used whole as the divisor: the conversion scenario calls neither the host nor the
        // library, so there is nothing to subtract.
        const Figure convert = whole("convert", pairs);
        out << left(std::to_string(pairs), 8) << ratio(whole("deliverable", pairs) / whole("reference", pairs))
            << ns(own("reference", pairs)) << ns(own("deliverable", pairs)) << ratio(own("reference", pairs) / convert)
            << ratio(own("deliverable", pairs) / convert) << ratio(whole("deliverable", pairs) / convert) << "\n";
    }

    // Must be one of pairCounts(), or every ratio against it prints n/a.
    const std::int64_t small = 256;
    // Taking the last element as the largest relies on pairCounts() being non-empty and ascending.
    const std::int64_t large = pairCounts().back();
    out << "\nLinearity: cost per pair at " << large << " pairs / at " << small << " pairs (target: at most "
        << kLinearLimit << ")\n";
    for (const char* impl : {"deliverable", "reference", "library"}) {
        // With 20 ns per pair at the small count, 22 ns at the large one gives 1.1 and is met,
        // while 26 ns gives 1.3 and is missed.
        const Figure growth = whole(impl, large) / whole(impl, small);
        out << "  " << left(impl, 12) << "whole call " << ratio(growth) << "  "
            << left(verdict(growth, kLinearLimit), 8);
        // Compared as a std::string because == on two char pointers would compare addresses. The
        // library row has no own work: the formula would give minus the host's cost.
        if (std::string(impl) != "library") {
            out << "own work " << ratio(own(impl, large) / own(impl, small));
        }
        out << "\n";
    }
    out << "  " << left("convert", 12) << "whole call " << ratio(whole("convert", large) / whole("convert", small))
        << "\n";

    out << "\nConversion floor and reference, from " << small << " pairs: the deliverable's own work per pair /\n"
        << "convert per pair, and its whole call / the reference's (targets: at most 1.0 each)\n";
    for (const std::int64_t pairs : pairCounts()) {
        // The targets below hold from the small count up; at fewer pairs the fixed cost of a call
        // weighs more on each pair.
        if (pairs < small) {
            continue;
        }
        const Figure ownRatio = own("deliverable", pairs) / whole("convert", pairs);
        const Figure wholeRatio = whole("deliverable", pairs) / whole("reference", pairs);
        out << "  " << left(std::to_string(pairs) + " pairs", 16) << "own/convert " << ratio(ownRatio) << "  "
            << left(verdict(ownRatio, 1.0), 8) << "deliv/ref " << ratio(wholeRatio) << "  " << verdict(wholeRatio, 1.0)
            << "\n";
    }
}

/// Name bytes of the first `pairs` write names, without their NULs.
double nameBytes(std::int64_t pairs) {
    double bytes = 0;
    for (std::int64_t i = 0; i < pairs; ++i) {
        bytes += static_cast<double>(writeName(static_cast<std::size_t>(i)).size());
    }
    return bytes;
}

// Same subtraction as for times, but in bytes and for the whole call rather than per pair.
void printWriteBuffers(std::ostream& out, const Figures& f) {
    const Figure host = f.allocatedBytes(hostName("eWriteNames"));
    const auto own = [&](const std::string& impl, std::int64_t pairs) {
        return f.allocatedBytes(pairsName(impl, pairs)) - host - f.allocatedBytes(pairsName("library", pairs));
    };
    out << "\neWriteNames buffers: bytes one call requests from operator new, less the host's and the\n"
        << "library's (own), against name bytes + 1 + 16 per pair + " << kBufferConstant << " (target)\n\n"
        << left("pairs", 8) << heads({"library", "own ref", "own deliv", "allowed", "deliv/pair"});
    for (const std::int64_t pairs : pairCounts()) {
        // 17 is the NUL plus the 16 bytes granted per pair. For example, 100 names of 8 characters
        // allow 800 + 1700 + 1024 = 3524 bytes.
        const Figure allowed = nameBytes(pairs) + 17.0 * static_cast<double>(pairs) + kBufferConstant;
        const Figure ours = own("deliverable", pairs);
        // The last column is bytes per pair; ns() only lends its one-decimal format. Reading
        // *allowed needs no test, as it is computed here and always has a value.
        out << left(std::to_string(pairs), 8) << bytes(f.allocatedBytes(pairsName("library", pairs)))
            << bytes(own("reference", pairs)) << bytes(ours) << bytes(allowed) << ns(perPair(ours, pairs)) << "  "
            << verdict(ours, *allowed) << "\n";
    }
}

}  // namespace

// The stream is flushed at the end so that the tables are out before the caller goes on to shut
// down.
void printSummary(std::ostream& out, const Figures& figures) {
    out << "\n==== Toolbox cost per call ====\n"
        << "library     = the simulated library function called directly\n"
        << "host        = a do-nothing MEX function called through the stand-in host with the same inputs\n"
        << "reference   = the same library call and results written by hand as a minimal MEX function\n"
        << "deliverable = the toolbox's MEX function\n"
        << "deliv/ref   = deliverable / reference: what the gateway frame adds to a whole call\n";
    printPerCall(out, figures);
    printArgumentErrors(out, figures);
    printFrameTarget(out, figures);
    printWriteNames(out, figures);
    printWriteBuffers(out, figures);
    if (!figures.failures().empty()) {
        out << "\nFailed scenarios:\n";
        for (const auto& [name, message] : figures.failures()) {
            out << "  " << name << ": " << message << "\n";
        }
    }
    out.flush();
}

}  // namespace kvxbench
