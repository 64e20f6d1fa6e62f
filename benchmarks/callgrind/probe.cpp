// Runs one scenario for callgrind: sets it up, checks it, warms it up, then makes exactly one
// measured call inside kvx_measured_call, the only function whose instructions are collected
// (--collect-atstart=no --toggle-collect=kvx_measured_call).
//
//   kvx_callgrind_probe NAME     one scenario, named as in the benchmark list
//   kvx_callgrind_probe --list   the names

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "Scenario.hpp"

extern "C" __attribute__((noinline)) void kvx_measured_call(kvxbench::Scenario* scenario) {
    scenario->call();
    // Keeps the call from being folded into the caller.
    __asm__ volatile("" ::: "memory");
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s NAME | --list\n", argv[0]);
        return 2;
    }
    const std::string wanted = argv[1];
    for (const kvxbench::ScenarioEntry& entry : kvxbench::scenarios()) {
        if (wanted == "--list") {
            std::printf("%s\n", entry.name.c_str());
            continue;
        }
        if (entry.name != wanted) {
            continue;
        }
        try {
            const std::unique_ptr<kvxbench::Scenario> scenario = entry.make();
            if (const std::string problem = scenario->check(); !problem.empty()) {
                std::fprintf(stderr, "%s: %s\n", entry.name.c_str(), problem.c_str());
                return 1;
            }
            // Every lazy binding and first-use cost is paid before the measured call.
            for (int i = 0; i < 3; ++i) {
                scenario->before();
                scenario->call();
                scenario->after();
            }
            scenario->before();
            kvx_measured_call(scenario.get());
            scenario->after();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", entry.name.c_str(), e.what());
            return 1;
        }
        return 0;
    }
    if (wanted == "--list") {
        return 0;
    }
    std::fprintf(stderr, "no scenario named %s\n", wanted.c_str());
    return 2;
}
