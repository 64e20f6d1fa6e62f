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
    matlab::data::ArrayFactory factory;            // kept: making one per argument costs as much as the argument
    std::vector<matlab::data::Array> spareInputs;  // the inputs' room, kept between calls (empty during one)
    // The small arguments of the last call and the arrays made of them (an empty value and no
    // array for the others): a loop that passes the same handle or code each time makes its array
    // once. Arrays do not change once made, so one array may serve any number of calls.
    std::vector<Value> lastArguments;
    std::vector<matlab::data::Array> lastInputs;
    Loaded(std::string functionName, const std::string& path) : name(std::move(functionName)), file(path) {}
};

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
        // Taken for this call, so that a call made from inside it (a callback) makes its own.
        std::vector<matlab::data::Array> inputs = std::move(function.spareInputs);
        inputs.clear();
        inputs.reserve(args.size());
        function.lastArguments.resize(args.size());
        function.lastInputs.resize(args.size());
        for (std::size_t k = 0; k < args.size(); ++k) {
            Value& last = function.lastArguments[k];
            if (args[k].sameSmall(last)) {
                inputs.push_back(function.lastInputs[k]);
                continue;
            }
            // Kept (or forgotten) now: should the call fail, the pair still matches.
            inputs.push_back(toDataArray(args[k], function.factory));
            const bool small = args[k].isSmall();
            last = small ? args[k] : Value();
            function.lastInputs[k] = small ? inputs.back() : matlab::data::Array();
        }
        std::vector<matlab::data::Array> outputs = function.file.call(nargout, inputs);
        inputs.clear();
        function.spareInputs = std::move(inputs);
        std::vector<Value> results = std::move(room);
        results.clear();
        results.reserve(outputs.size());
        for (matlab::data::Array& output : outputs) {
            results.push_back(fromDataArray(std::move(output)));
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
