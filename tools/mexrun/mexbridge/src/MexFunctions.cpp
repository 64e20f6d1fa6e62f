#include "mexrun/mexbridge/MexFunctions.hpp"

#include <exception>

#include "DataArrays.hpp"
#include "mexhost/MexExtension.hpp"
#include "mexhost/MexFile.hpp"
#include "mexrun/values/RunError.hpp"

namespace mexrun {

struct MexFunctions::Loaded {
    std::string name;
    mexhost::MexFile file;
    matlab::data::ArrayFactory factory;  // kept: making one per argument costs as much as the argument
    // The inputs of the call in progress, or of the last one. A small input (a scalar, a char row
    // of up to 64 characters) stays with the value it was made of, so that a loop that passes the
    // same handle or code each time makes its array once and hands over the same vector; the
    // others are dropped after their call. Arrays do not change once made, so one array may serve
    // any number of calls. No runner code runs during a call (the host's engine runs `error`
    // only), so no second call of the function can change them while the first reads them.
    std::vector<matlab::data::Array> inputs;
    std::vector<Value> smallArguments;  // what each kept input was made of; empty for the others
    // The last small string result of each output slot: a function that gives the same text
    // again (a status, an error text) gives a value that shares these elements.
    std::vector<Value> smallResults;
    Loaded(std::string functionName, const std::string& path) : name(std::move(functionName)), file(path) {}
};

namespace {

// The function's inputs for args, reusing the arrays of the small arguments that have not changed.
void prepareInputs(MexFunctions::Loaded& function, const std::vector<Value>& args) {
    function.inputs.resize(args.size());
    function.smallArguments.resize(args.size());
    for (std::size_t k = 0; k < args.size(); ++k) {
        Value& small = function.smallArguments[k];
        if (args[k].sameSmall(small)) {
            continue;
        }
        small = Value();  // forgotten first: should the array not be made, no stale pair is left
        function.inputs[k] = toDataArray(args[k], function.factory);
        if (args[k].isSmall()) {
            small = args[k];
        }
    }
}

// Drops the inputs that are not kept when the call ends, however it ends.
class UnkeptInputs {
public:
    explicit UnkeptInputs(MexFunctions::Loaded& function) noexcept : function_(function) {}
    ~UnkeptInputs() {
        for (std::size_t k = 0; k < function_.inputs.size(); ++k) {
            if (k >= function_.smallArguments.size() || !function_.smallArguments[k].isSmall()) {
                function_.inputs[k] = matlab::data::Array();
            }
        }
    }
    UnkeptInputs(const UnkeptInputs&) = delete;
    UnkeptInputs& operator=(const UnkeptInputs&) = delete;

private:
    MexFunctions::Loaded& function_;
};

}  // namespace

const char* mexExtension() noexcept { return mexhost::kMexExtension; }

MexFunctions::MexFunctions() = default;

MexFunctions::~MexFunctions() {
    while (!loaded_.empty()) {
        loaded_.pop_back();
    }
}

MexFunctions::Loaded* MexFunctions::find(const std::string& name) const {
    for (const auto& entry : loaded_) {
        if (entry->name == name) {
            return entry.get();
        }
    }
    return nullptr;
}

MexFunctions::Loaded& MexFunctions::load(const std::string& name, const std::string& path) {
    if (Loaded* found = find(name)) {
        return *found;
    }
    try {
        loaded_.push_back(std::make_unique<Loaded>(name, path));
        return *loaded_.back();
    } catch (const mexhost::MatlabError& error) {
        throw RunError(name, error.what()).withIdentifier(error.identifier());
    } catch (const matlab::OutOfMemoryException&) {
        throw RunError(name, kOutOfMemory);
    } catch (const std::exception& error) {
        throw errorOf(error, name);
    }
}

std::vector<Value> MexFunctions::call(const std::string& name, int nargout, const std::vector<Value>& args) {
    if (Loaded* function = find(name)) {
        return call(*function, nargout, args);
    }
    throw RunError("Unrecognized function or variable '" + name + "'.");
}

std::vector<Value> MexFunctions::call(Loaded& function, int nargout, const std::vector<Value>& args,
                                      std::vector<Value>&& room) {
    const std::string& name = function.name;
    try {
        std::vector<matlab::data::Array> outputs;
        {
            const UnkeptInputs unkept(function);
            prepareInputs(function, args);
            outputs = function.file.call(nargout, function.inputs);
        }
        std::vector<Value> results = std::move(room);
        results.clear();
        results.reserve(outputs.size());
        if (function.smallResults.size() < outputs.size()) {
            function.smallResults.resize(outputs.size());
        }
        for (std::size_t k = 0; k < outputs.size(); ++k) {
            Value& small = function.smallResults[k];
            if (sameStringScalar(outputs[k], small)) {
                results.push_back(small);
                continue;
            }
            results.push_back(fromDataArray(std::move(outputs[k])));
            small = isSmallString(results.back()) ? results.back() : Value();
        }
        return results;
    } catch (const mexhost::MatlabError& error) {
        // The identifier the MEX file gave, for ME.identifier.
        throw RunError(name, error.what()).withIdentifier(error.identifier());
    } catch (RunError& error) {
        if (error.function().empty()) {
            error.setFunction(name);
        }
        throw;
    } catch (const matlab::OutOfMemoryException&) {
        throw RunError(name, kOutOfMemory);
    } catch (const std::exception& error) {
        throw errorOf(error, name);
    }
}

}  // namespace mexrun
