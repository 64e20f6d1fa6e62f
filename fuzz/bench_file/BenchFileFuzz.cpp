// libFuzzer target of the bench description loader: any bytes as a file's
// text. The loader must never crash, and what it hands back must hold: a
// bench only without problems, every problem placed and said, every loaded
// text one a caller can pass, every name found through the index.
#include "bench_file.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "bench file loader: %s\n", what);
        std::abort();
    }
}

bool passable(const std::string& text) {
    if (text.empty() || text.size() > 255) {
        return false;
    }
    for (const char c : text) {
        if (c == '\0' || static_cast<unsigned char>(c) > 0x7F) {
            return false;
        }
    }
    return true;
}

void checkBench(const korvexm::Bench& bench) {
    for (std::size_t unit = 0; unit < bench.units().size(); ++unit) {
        const korvexm::UnitDefinition& definition = bench.units()[unit];
        require(
            passable(definition.deviceType) && passable(definition.connectionType) && passable(definition.identifier),
            "a unit's address is not a text a caller can pass");
        require(definition.deviceType != korvexm::kAny && definition.connectionType != korvexm::kAny &&
                    definition.identifier != korvexm::kAny,
                "a unit's address is the wildcard");
        for (std::size_t slot = 0; slot < definition.values.size(); ++slot) {
            const korvexm::ValueDefinition& value = definition.values[slot];
            require(passable(value.name), "a name is not a text a caller can pass");
            require(bench.find(unit, value.name) == slot, "a name is not found at its place");
            const bool readOnly = value.kind == korvexm::ValueKind::Identity || value.kind == korvexm::ValueKind::Input;
            require(!readOnly || !value.readings.empty(), "a read-only value has no reading");
            require(readOnly || korvexm::accepts(value, value.powerOn), "a power-on value is refused by its own value");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const korvexm::BenchLoad load = korvexm::parseBench(text, "fuzz.toml");
    if (load.problems.empty()) {
        checkBench(load.bench);
        return 0;
    }
    require(load.bench.units().empty(), "a description with problems loaded units");
    for (const korvexm::BenchProblem& problem : load.problems) {
        require(problem.line >= 1 && problem.column >= 1, "a problem has no place");
        require(!problem.what.empty(), "a problem says nothing");
    }
    return 0;
}
