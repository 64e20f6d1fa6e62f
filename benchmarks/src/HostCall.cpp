#include "HostCall.hpp"

#include <utility>

namespace kvxbench {
namespace {

class HostCall : public Scenario {
public:
    HostCall(int nargout, Arrays inputs)
        : mex_(loaded(benchMex("BenchNothing"))), nargout_(nargout), inputs_(std::move(inputs)) {}

    void call() override { record_ = invoke(mex_, nargout_, inputs_); }

    std::string check() override {
        call();
        if (std::string problem = succeeded(record_); !problem.empty()) {
            return problem;
        }
        for (const matlab::data::Array& slot : record_.slots) {
            if (!slot.isEmpty()) {
                return "the do-nothing function filled an output slot";
            }
        }
        return {};
    }

private:
    mexhost::MexFile& mex_;
    int nargout_;
    Arrays inputs_;
    mexhost::CallRecord record_;
};

}  // namespace

std::unique_ptr<Scenario> hostCall(int nargout, Arrays inputs) {
    return std::make_unique<HostCall>(nargout, std::move(inputs));
}

}  // namespace kvxbench
