// The list of scenarios: for each command its floors, its hand-written reference and the
// deliverable, with good arguments and with an argument error; then write-names by pair count;
// then small Data API arrays made and dropped.

#include <functional>

#include "MexCalls.hpp"
#include "Names.hpp"
#include "Scenario.hpp"
#include "Scenarios.hpp"

namespace kvxbench {
namespace {

using MexFactory = std::function<std::unique_ptr<Scenario>(const std::string& path, Arguments)>;

// One row per command. The library and host factories take nothing because they run with good
// inputs; mex takes a path and an argument kind, so one factory serves the reference, the
// deliverable and the argument-error runs.
struct Command {
    std::string name;       // as in commandNames()
    std::string reference;  // the hand-written MEX file
    ScenarioFactory library;
    ScenarioFactory host;
    MexFactory mex;
};

// libraryWrite, hostWrite and mexWrite need a pair count that the factory types of Command have no
// room for, so the eWriteNames row wraps them in lambdas that fix it at kTablePairs.
std::vector<Command> commands() {
    const auto writeTable = [](const std::string& path, Arguments arguments) {
        return mexWrite(path, kTablePairs, arguments);
    };
    return {
        {"OpenS", "RefOpenS", libraryOpen, hostOpen, mexOpen},
        {"Close", "RefClose", libraryClose, hostClose, mexClose},
        {"eReadName", "RefReadName", libraryRead, hostRead, mexRead},
        {"eWriteNames", "RefWriteNames", [] { return libraryWrite(kTablePairs); },
         [] { return hostWrite(kTablePairs); }, writeTable},
        {"ErrorToString", "RefErrorToString", libraryErrorText, hostErrorText, mexErrorText},
    };
}

std::vector<ScenarioEntry> build() {
    std::vector<ScenarioEntry> entries;
    for (const Command& command : commands()) {
        const std::string reference = benchMex(command.reference);
        const std::string ours = deliverable("KVX_" + command.name);
        // The entries' closures hold copies of this factory and of the path strings, so they
        // remain valid after the vector returned by commands() is destroyed at the end of the
        // loop.
        const MexFactory mex = command.mex;
        const bool scaled = command.name == "eWriteNames";  // its good calls come with the pair counts
        // A pair count above 0 also makes the benchmark loop report items processed, so it is set
        // only for the scaled command.
        entries.push_back({libraryName(command.name), command.library, scaled ? kTablePairs : 0});
        entries.push_back({hostName(command.name), command.host});
        if (!scaled) {
            entries.push_back({mexName(command.name, "reference"), [=] { return mex(reference, Arguments::Good); }});
            entries.push_back({mexName(command.name, "deliverable"), [=] { return mex(ours, Arguments::Good); }});
        }
        // Argument errors are registered for every command, eWriteNames included, since they do
        // not vary by pair count here.
        entries.push_back(
            {argErrorName(command.name, "reference"), [=] { return mex(reference, Arguments::ArgumentError); }});
        entries.push_back(
            {argErrorName(command.name, "deliverable"), [=] { return mex(ours, Arguments::ArgumentError); }});
    }
    const std::string reference = benchMex("RefWriteNames");
    const std::string ours = deliverable("KVX_eWriteNames");
    for (const std::int64_t pairs : pairCounts()) {
        const auto n = static_cast<std::size_t>(pairs);
        if (pairs != kTablePairs) {  // that one is in the command's figures above
            entries.push_back({pairsName("library", pairs), [=] { return libraryWrite(n); }, pairs});
        }
        // The inner closure copies both n and the path, although path arrives by reference, so
        // nothing refers back to this loop once the factory is stored.
        const auto write = [n](const std::string& path) { return [=] { return mexWrite(path, n, Arguments::Good); }; };
        entries.push_back({pairsName("reference", pairs), write(reference), pairs});
        entries.push_back({pairsName("deliverable", pairs), write(ours), pairs});
        entries.push_back({pairsName("convert", pairs), [=] { return convertNames(n, Conversion::Minimal); }, pairs});
        entries.push_back(
            {pairsName("convert_frame", pairs), [=] { return convertNames(n, Conversion::Frame); }, pairs});
    }
    entries.push_back({"HostArray/scalar_double", hostArrayScalarDouble});
    entries.push_back({"HostArray/row_double_8", hostArrayRowDouble});
    entries.push_back({"HostArray/char_row_16", hostArrayCharRow});
    return entries;
}

}  // namespace

// Built on the first call and kept until the program ends, so references to it stay valid. Entries
// hold factories only: no scenario is constructed until its make is called.
const std::vector<ScenarioEntry>& scenarios() {
    static const std::vector<ScenarioEntry> entries = build();
    return entries;
}

}  // namespace kvxbench
