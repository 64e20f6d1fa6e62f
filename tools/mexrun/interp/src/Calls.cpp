// Names and calls: what a name of a script stands for is found once per call site (its
// workspace slot for good; the function, MEX file or script it calls until the path, the
// current folder or the set of variables changes), then each call goes straight to it.

#include <algorithm>
#include <filesystem>

#include "Shared.hpp"
#include "mexrun/base/Utf8Path.hpp"
#include "mexrun/builtins/MatlabNames.hpp"
#include "mexrun/interp/Interpreter.hpp"

namespace mexrun {
namespace {

namespace fs = std::filesystem;

}  // namespace

Interpreter::NameSite& Interpreter::newSite(const Script& script, std::uint32_t nameId) {
    Sites& sites = *frames_.back().sites;
    if (sites.size() < script.names.size()) {
        sites.resize(script.names.size());  // once per script: no site moves after this
    }
    NameSite& site = sites[nameId];
    if (!site.hasSlot) {
        site.slot = vars().slotOf(script.name(nameId));
        site.hasSlot = true;
    }
    return site;
}

void Interpreter::keepEmptied(Values&& list) noexcept {
    try {
        spareLists_.push_back(std::move(list));
    } catch (...) {
        // No room to keep it: it goes, and a later call makes its own.
    }
}

Interpreter::LentList::LentList(Interpreter& lender) : owner(lender), values(lender.takeSpareList()) {}

Interpreter::LentList::~LentList() { owner.keepSpareList(std::move(values)); }

Values Interpreter::callName(const Script& script, std::uint32_t nameId, const Values& args, int nargout) {
    NameSite& site = siteOf(script, nameId);
    const std::uint64_t now = generation();
    if (site.generation != now) {
        site.callee = resolve(script.name(nameId));
        // A name that names nothing is looked for again: a file may appear for it.
        site.generation = site.callee.kind == Callee::Kind::Unknown ? 0 : now;
    }
    return call(site.callee, script.name(nameId), args, nargout);
}

Values Interpreter::callFunction(const std::string& name, const Values& args, int nargout) {
    return call(resolve(name), name, args, nargout);
}

Interpreter::Callee Interpreter::resolve(const std::string& name) {
    Callee callee;
    if (!frames_.empty() && frames_.back().nargin >= 0 && (name == "nargin" || name == "nargout")) {
        callee.kind = Callee::Kind::Count;
        return callee;
    }
    // A function of the running file comes before every other function of that name.
    if (!frames_.empty() && frames_.back().script != nullptr) {
        if (const Function* local = frames_.back().script->findFunction(name)) {
            const Frame& frame = frames_.back();
            callee.kind = Callee::Kind::Function;
            callee.file = sharedScript();
            callee.function = local;
            // "Error in" names a local function after its file: file>local.
            const std::string file = frame.name.substr(0, frame.name.find('>'));
            const bool main = frame.script->functionFile && local == &frame.script->functions.front();
            callee.shownName = file.empty() || main ? (main && !file.empty() ? file : name) : file + ">" + name;
            return callee;
        }
    }
    callee.builtin = findBuiltin(name);
    if (callee.builtin != nullptr) {
        callee.kind = Callee::Kind::Builtin;
        return callee;
    }
    callee.mex = mex_.find(name);
    if (callee.mex == nullptr) {
        if (const auto location = path_.find(name + mexExtension())) {
            callee.mex = &mex_.load(name, *location);
        }
    }
    if (callee.mex != nullptr) {
        callee.kind = Callee::Kind::Mex;
        return callee;
    }
    if (auto script = findScript(name)) {
        callee.kind = Callee::Kind::Script;
        callee.script = std::move(*script);
    }
    return callee;
}

Values Interpreter::call(const Callee& callee, const std::string& name, const Values& args, int nargout) {
    switch (callee.kind) {
    case Callee::Kind::Function: return callUser(callee, args, nargout);
    case Callee::Kind::Count: {
        if (!args.empty()) {
            throw RunError("nargin and nargout of another function are not supported by mexrun.");
        }
        const Frame& frame = frames_.back();
        return {Value::scalar(name == "nargin" ? frame.nargin : frame.nargout)};
    }
    case Callee::Kind::Builtin: return callBuiltin(*callee.builtin, name, args, nargout);
    case Callee::Kind::Mex: return mex_.call(*callee.mex, nargout, args, takeSpareList());
    case Callee::Kind::Script: {
        if ((!args.empty() || nargout > 0) && !loadScript(callee.script).script->functionFile) {
            throw RunError("Attempt to execute SCRIPT " + name + " as a function:\n" + callee.script);
        }
        const std::string path = callee.script;  // the site may be resolved again while it runs
        LoadedScript& loaded = loadScript(path);
        if (loaded.script->functionFile && !loaded.script->functions.empty()) {
            // A function file runs its first function, whatever it is called.
            Callee function;
            function.kind = Callee::Kind::Function;
            function.file = loaded.script;
            function.function = &loaded.script->functions.front();
            function.shownName = name;
            function.script = path;
            return callUser(function, args, nargout);
        }
        runScriptFile(path, name);
        return {};
    }
    case Callee::Kind::Unknown: break;
    }
    if (isMatlabFunction(name)) {
        throw RunError("The MATLAB function '" + name + "' is not supported by mexrun.");
    }
    throw RunError("Unrecognized function or variable '" + name + "'.").withIdentifier(kUndefinedFunction);
}

Values Interpreter::callUser(const Callee& callee, const Values& args, int nargout) {
    Values results;
    try {
        results = callUserHere(callee, args, nargout);
    } catch (...) {
        runCleanups();
        throw;
    }
    runCleanups();
    return results;
}

Values Interpreter::callUserHere(const Callee& callee, const Values& args, int nargout) {
    checkRecursion();
    const Script& file = *callee.file;
    const Function& function = *callee.function;
    if (args.size() > function.inputs.size() && !function.varargin) {
        throw RunError(callee.shownName, "Too many input arguments.");
    }
    if (nargout > static_cast<int>(function.outputs.size()) && !function.varargout) {
        throw RunError(callee.shownName, "Too many output arguments.");
    }
    Frame frame;
    frame.script = &file;
    frame.shared = callee.file;
    frame.ownWorkspace = std::make_unique<Workspace>();
    frame.workspace = frame.ownWorkspace.get();
    frame.ownSites = std::make_unique<Sites>();
    frame.sites = frame.ownSites.get();
    frame.name = callee.shownName;
    frame.nargin = static_cast<int>(args.size());
    frame.nargout = nargout;
    if (!callee.script.empty()) {
        frame.folder = utf8Text(fsPath(callee.script).parent_path());
    } else if (!frames_.empty()) {
        frame.folder = frames_.back().folder;
    }
    Workspace& variables = *frame.workspace;
    const std::size_t named = std::min(args.size(), function.inputs.size());
    for (std::size_t k = 0; k < named; ++k) {
        if (function.inputs[k] != kNoName) {
            variables.set(file.name(function.inputs[k]), args[k]);
        }
    }
    if (function.varargin) {
        std::vector<Value> rest(args.begin() + static_cast<std::ptrdiff_t>(named), args.end());
        const std::size_t count = rest.size();
        variables.set("varargin", Value::cell({1, count}, std::move(rest)));
    }
    const Pushed<Frame> pushed(frames_, std::move(frame));
    try {
        runBlock(file, Block(file, function.body));
    } catch (const std::exception& failure) {
        RunError error = asRunError(failure);
        const int line = file.lineOf(frames_.back().offset);
        error.addFrame({callee.shownName, line, std::string(file.lineText(line)), callee.script});
        throw error;
    }
    // The outputs asked for (the first one for ans too, when it is set).
    Values results;
    const std::size_t wanted = static_cast<std::size_t>(std::max(nargout, 1));
    const Value* varargout = function.varargout ? variables.find("varargout") : nullptr;
    for (std::size_t k = 0; k < wanted; ++k) {
        const Value* value = nullptr;
        std::string outputName;
        if (k < function.outputs.size()) {
            outputName = file.name(function.outputs[k]);
            value = variables.find(outputName);
        } else {
            const std::size_t index = k - function.outputs.size();
            outputName = "varargout{" + std::to_string(index + 1) + "}";
            if (varargout != nullptr && varargout->getType() == ArrayType::CELL &&
                index < varargout->getNumberOfElements()) {
                value = &varargout->cells()[index];
            }
        }
        if (value == nullptr) {
            if (k == 0 && nargout == 0) {
                break;
            }
            throw RunError("Output argument \"" + outputName + "\" (and possibly others) not assigned a value in the "
                           "execution with \"" + callee.shownName.substr(callee.shownName.find('>') + 1) +
                           "\" function.");
        }
        results.push_back(*value);
    }
    return results;
}

Values Interpreter::callBuiltin(const Builtin& builtin, const std::string& name, const Values& args, int nargout) {
    BuiltinContext context{out_, err_, *this, format_};
    try {
        return mexrun::callBuiltin(builtin, context, args, nargout);
    } catch (RunError& error) {
        if (error.function().empty() && error.identifier() != kUndefinedFunction && !raisesForCaller(name)) {
            error.setFunction(name);
        }
        throw;
    } catch (const std::exception& error) {
        throw errorOf(error, name);
    }
}

std::optional<std::string> Interpreter::findScript(const std::string& name) const {
    const std::string file = name + ".m";
    std::error_code error;
    for (auto frame = frames_.rbegin(); frame != frames_.rend(); ++frame) {
        if (!frame->folder.empty()) {
            const fs::path candidate = fsPath(frame->folder) / fsPath(file);
            if (fs::is_regular_file(candidate, error)) {
                return utf8Text(candidate);
            }
            break;
        }
    }
    if (fs::is_regular_file(fsPath(file), error)) {
        return utf8Text(fs::absolute(fsPath(file), error));
    }
    return path_.find(file);
}

}  // namespace mexrun
