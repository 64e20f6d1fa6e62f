#pragma once

// Runs parsed scripts against a workspace of variables, the builtins, the MEX functions and the
// scripts on the path, and shows results and errors as MATLAB does.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "mexrun/values/ArrayClass.hpp"
#include "mexrun/syntax/Ast.hpp"
#include "mexrun/syntax/Views.hpp"
#include "mexrun/interp/Workspace.hpp"
#include "mexrun/builtins/Builtins.hpp"
#include "mexrun/display/Display.hpp"
#include "mexrun/interp/FunctionPath.hpp"
#include "mexrun/mexbridge/MexFunctions.hpp"
#include "mexrun/values/RunError.hpp"

namespace mexrun {

/// Thrown by exit and quit: the run ends with this status.
struct ExitRequest {
    int status = 0;
};

/// Thrown when an interrupt (Ctrl-C) or a time limit stops a running statement.
struct Interrupted {};

/// Thrown when standard output can no longer be written: the run ends.
struct OutputFailed {};

/// The stack a run on a thread of the system's default size may use (Windows gives 1 MiB).
inline constexpr std::size_t kDefaultUsableStack = std::size_t{512} << 10;

class Interpreter : private SessionAccess {
public:
    Interpreter(FunctionPath path, std::ostream& out, std::ostream& err);
    ~Interpreter() override;
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    /// Runs the top block of a script named name ("" for statements typed or given with -e,
    /// which show no "Error in" lines). Shows each error; with keepGoing a failed top-level
    /// statement does not stop the rest. ExitRequest and Interrupted pass through.
    /// True when nothing failed.
    /// Runs on the calling thread, which has usableStack bytes of stack left from here (the
    /// session gives a run a thread with a large stack of its own: runOnRunStack).
    bool run(const Script& script, const std::string& name, bool keepGoing, const std::string& folder = "",
             std::size_t usableStack = kDefaultUsableStack);

    /// Reads and parses a script file, once per run.
    const Script& load(const std::string& path);

    std::set<std::string> variableNames() const override;

    std::ostream& out() noexcept { return out_; }
    std::ostream& err() noexcept { return err_; }
    const DisplayFormat& format() const noexcept { return format_; }
    void setFormat(const DisplayFormat& format) noexcept override { format_ = format; }

    /// A flag that an interrupt handler or a time limit sets (to anything but 0); checked before
    /// each statement, each loop turn and during a pause, where it ends the run with Interrupted.
    void watchInterrupts(const std::atomic<int>* flag) noexcept { interrupt_ = flag; }

private:
    // SessionAccess: what the builtins reach of the run.
    const std::vector<std::string>& pathFolders() const override { return path_.folders(); }
    std::optional<std::string> findOnPath(const std::string& fileName) const override { return path_.find(fileName); }
    void addToPath(const std::string& folder, bool atEnd) override;
    std::optional<std::string> findMexFile(const std::string& name) const override;
    std::optional<std::string> findScript(const std::string& name) const override;
    bool isVariable(const std::string& name) const override;
    const Value* findVariable(const std::string& name) const override;
    void clearVariables(const std::string& name) override;
    RunningPlace runningPlace() const override;
    void runScript(const std::string& path, const std::string& name) override;
    [[noreturn]] void exitRun(int status) override;
    void checkInterrupt() const override;
    std::set<std::string>& disabledWarnings() override { return warningsOff_; }
    std::optional<Clock::time_point>& stopwatch() override { return tic_; }
    RunError raisedAgain(const MException& caught, bool keepTrace) override;
    Values callHandle(const Value& handle, const Values& args, int nargout) override;
    Values callNamed(const std::string& name, const Values& args, int nargout) override;
    Value handleOf(const std::string& name) override;
    std::weak_ptr<CleanupQueue> cleanupQueue() override { return cleanups_; }
    /// Calls the tasks of the onCleanup objects released so far (Cleanups.cpp). An error of a
    /// task is shown and goes no further.
    void runCleanups();

    enum class Flow { Normal, Break, Continue, Return };

    /// What a name that is no variable stands for at a call site, found once per generation.
    struct Callee {
        enum class Kind : std::uint8_t { Function, Count, Builtin, Mex, Script, Unknown };
        Kind kind = Kind::Unknown;
        const Builtin* builtin = nullptr;
        MexFunctions::Loaded* mex = nullptr;
        std::string script;  // the file of a script or function file
        // A function: the file that defines it, the function and how "Error in" names it.
        std::shared_ptr<const Script> file;
        const Function* function = nullptr;
        std::string shownName;
    };
    /// A name of a script as it was resolved: its workspace slot and, until the generation
    /// moves on, what it calls when it is no variable.
    struct NameSite {
        std::uint32_t slot = 0;
        bool hasSlot = false;
        std::uint64_t generation = 0;  // of callee; 0: not resolved
        Callee callee;
    };
    /// The resolved names of one script, by the script's name index.
    using Sites = std::vector<NameSite>;
    struct LoadedScript {
        std::shared_ptr<Script> script;
        Sites sites;
    };

    bool runHere(const Script& script, const std::string& name, bool keepGoing, const std::string& folder);
    /// Where the stack of the calling function is.
    static std::uintptr_t stackPosition() noexcept;
    /// Throws MATLAB's out-of-memory error when the stack of the run is nearly used up.
    void checkStack() const;
    LoadedScript& loadScript(const std::string& path);

    struct Frame {
        const Script* script = nullptr;
        Sites* sites = nullptr;    // the script's resolved names
        std::string name;          // the script's name, empty for typed statements
        std::string folder;        // where its file is, searched first for scripts it calls
        std::uint32_t offset = 0;  // of the statement running
        Workspace* workspace = nullptr;  // the variables it sees
        std::unique_ptr<Workspace> ownWorkspace;  // a function's own
        std::unique_ptr<Sites> ownSites;          // the sites of a function call
        std::shared_ptr<const Script> shared;     // the script, as handles made in it keep it
        int nargin = -1;                          // of a function call; -1 for a script
        int nargout = 0;
    };
    /// The variables of the running frame (the base workspace between runs).
    Workspace& vars() noexcept { return frames_.empty() ? workspace_ : *frames_.back().workspace; }
    const Workspace& vars() const noexcept { return frames_.empty() ? workspace_ : *frames_.back().workspace; }
    /// The running script as a shared pointer, copied once when the caller owns it.
    std::shared_ptr<const Script> sharedScript();

    // ---- statements (Statements.cpp)
    Flow runBlock(const Script& script, const Block& block);
    Flow runStatement(const Script& script, const Stmt& statement);
    Flow runExpression(const Script& script, const Stmt& statement);
    Flow runIf(const Script& script, const Stmt& statement);
    Flow runFor(const Script& script, const Stmt& statement);
    Flow runForRange(const Script& script, const ForView& loop, std::uint32_t slot);
    Flow runWhile(const Script& script, const Stmt& statement);
    Flow runSwitch(const Script& script, const Stmt& statement);
    Flow runTry(const Script& script, const Stmt& statement);
    /// Runs a loop's body once: whether the loop goes on, and the flow that leaves it.
    bool loopTurn(const Script& script, const Block& body, Flow& leaving);
    void runScriptFile(const std::string& path, const std::string& name);

    // ---- assignment (Assignment.cpp)
    void assign(const Script& script, const Stmt& statement);
    void assignOne(const Script& script, const Stmt& statement, NodeId target, NodeId value);
    void assignTo(const Script& script, const Target& target, Value value);
    /// x(...) = v: v evaluated, then written as one element in place when the subscripts allow
    /// (scalarSubscripts), by assignTo otherwise. False, having evaluated nothing, for any other
    /// target.
    bool assignElement(const Script& script, NodeId target, NodeId rhs);
    /// x = f(...) with f no variable (rhs an index x(...)): the call's first result bound to x,
    /// with no other form tried first. False, having evaluated nothing, for any other statement.
    bool assignCall(const Script& script, NodeId target, NodeId rhs);
    /// x = [x a ...] with x a row: a appended to x in place. False when the statement is not
    /// of that form (nothing is evaluated then).
    bool appendInPlace(const Script& script, NodeId target, NodeId rhs);
    /// A target with fields or several steps: each step's indices or field name evaluated with the
    /// variable in the workspace, then the variable taken out, written along the chain in place
    /// and put back (FieldAssignment.cpp).
    void assignChain(const Script& script, const Target& target, const Value& value);
    void show(const std::string& name, const Value& value);

    // ---- expressions (Expressions.cpp)
    Values evaluate(const Script& script, NodeId id, int nargout);
    Value evaluateOne(const Script& script, NodeId id);
    Value evaluateLiteral(const Script& script, NodeId id);
    Values evaluateName(const Script& script, NodeId id, int nargout);
    Value evaluateEnd() const;
    Value evaluateShortCircuit(const Script& script, NodeId id);
    Value evaluateRange(const Script& script, NodeId id);
    /// The value of an expression of real double scalars (numbers, variables, elements x(i) and
    /// x(i, j) of real double arrays, `end` inside an index, + - * / and signs) as a double,
    /// without making values; false, having changed nothing, for any other.
    bool scalarOf(const Script& script, NodeId id, double& result, int depth = 0);
    /// A unary or binary operator and the chain of operators on its left side.
    Value evaluateOperators(const Script& script, NodeId id);
    /// The subscripts of x(i) or x(i, j) when each is an expression of real double scalars
    /// (scalarOf), which runs no code: then one element is read or written where it is, with no
    /// index values made. False for any other (the general path then evaluates the indices).
    /// `end` in them stands for the extent in dims, as it does on the general path.
    bool scalarSubscripts(const Script& script, const Exprs& items, const ArrayDimensions& dims,
                          double (&subscripts)[2], int depth = 0);
    /// The values of arguments; c{:} gives one value per element.
    Values evaluateArguments(const Script& script, const Exprs& items);
    /// The same, appended to args.
    void evaluateArguments(const Script& script, const Exprs& items, Values& args);
    /// An empty list from the spare lists (or a new one), and an emptied one given back to them.
    Values takeSpareList() noexcept {
        if (spareLists_.empty()) {
            return {};
        }
        Values list = std::move(spareLists_.back());
        spareLists_.pop_back();
        return list;
    }
    void keepSpareList(Values&& list) noexcept {
        // Kept for the next call unless it has no room or grew large (a long comma-separated list).
        constexpr std::size_t kLargestKept = 64;
        if (list.capacity() != 0 && list.capacity() <= kLargestKept) {
            list.clear();
            keepEmptied(std::move(list));
        }
    }
    void keepEmptied(Values&& list) noexcept;
    /// An empty list lent from the interpreter's spare lists for one call's arguments, and given
    /// back (emptied) when the call is over: a call then makes no list of its own.
    struct LentList {
        explicit LentList(Interpreter& owner);
        ~LentList();
        LentList(const LentList&) = delete;
        LentList& operator=(const LentList&) = delete;
        Interpreter& owner;
        Values values;
    };
    std::vector<Value> evaluateIndices(const Script& script, const Exprs& items, const ArrayDimensions& dims,
                                       std::vector<bool>& colons);
    Values evaluateIndex(const Script& script, NodeId id, int nargout);
    /// name(arguments...) of a name that is no variable: the call, with its arguments lent.
    Values callIndexed(const Script& script, const IndexView& index, std::uint32_t nameId, int nargout);
    /// The same where one value must come of it (nargout 1), or its error.
    Value callForOne(const Script& script, const IndexView& index, std::uint32_t nameId);
    /// The first of the results of an expression of this kind that must give one, or its error;
    /// the emptied list is kept for a later call.
    Value firstOf(Expr::Kind kind, Values results);
    Values evaluateBraceIndex(const Script& script, const IndexView& index);
    /// value(items...); value is held by the call, as evaluating the indices may run code that
    /// changes the workspace.
    Value indexValue(const Script& script, const Exprs& items, Value value);
    /// s.name and s.(expr): one value per element of s (a comma-separated list).
    Values evaluateField(const Script& script, NodeId id);
    /// The value of an expression that further indexing follows: a list of other than one value
    /// is an error.
    Value evaluateSingle(const Script& script, NodeId id);
    /// The field name x.(expr) gives.
    std::string dynamicFieldName(const Script& script, NodeId nameExpr);
    /// ME.stack(k).name and ME.stack(k).line; nullopt when the field is not read so.
    std::optional<Value> stackEntryField(const Script& script, const FieldView& field);
    Value evaluateMatrix(const Script& script, NodeId id);

    // ---- calls (Calls.cpp)
    /// The site of a name of the running script, its slot found.
    NameSite& siteOf(const Script& script, std::uint32_t nameId) {
        Sites& sites = *frames_.back().sites;  // the running frame is the script's own
        if (nameId < sites.size() && sites[nameId].hasSlot) {
            return sites[nameId];
        }
        return newSite(script, nameId);
    }
    /// siteOf the first time: the script's sites made, the name's slot found.
    NameSite& newSite(const Script& script, std::uint32_t nameId);
    /// The variable a name of the running script stands for, or null.
    Value* variableOf(const Script& script, std::uint32_t nameId) { return vars().find(siteOf(script, nameId).slot); }
    std::optional<Value> emptyOfClass(const Script& script, NodeId object, const std::string& field);
    Values callName(const Script& script, std::uint32_t nameId, const Values& args, int nargout);
    Values callFunction(const std::string& name, const Values& args, int nargout);
    Callee resolve(const std::string& name);
    /// The function of a file for name: a local function of the running file, then a function
    /// file found as scripts are; kind Unknown when there is none.
    Callee resolveFunction(const std::string& name);
    /// Runs a function in a workspace of its own; the onCleanup objects that end with it run
    /// before it returns or its error goes on.
    Values callUser(const Callee& callee, const Values& args, int nargout);
    Values callUserHere(const Callee& callee, const Values& args, int nargout);
    // ---- handles (Handles.cpp)
    Value makeHandle(const Script& script, NodeId id);
    Value makeAnonymous(const Script& script, NodeId id);
    void checkRecursion() const;
    Values call(const Callee& callee, const std::string& name, const Values& args, int nargout);
    Values callBuiltin(const Builtin& builtin, const std::string& name, const Values& args, int nargout);
    std::uint64_t generation() const noexcept { return 1 + pathGeneration_ + vars().generation(); }


    FunctionPath path_;
    std::ostream& out_;
    std::ostream& err_;
    Workspace workspace_;
    std::shared_ptr<CleanupQueue> cleanups_ = std::make_shared<CleanupQueue>();
    std::uint64_t pathGeneration_ = 0;
    std::map<std::string, LoadedScript> scripts_;
    std::vector<Frame> frames_;
    struct EndContext {
        const ArrayDimensions* dims = nullptr;  // of the value indexed, held by the evaluation
        std::size_t position = 0;
        std::size_t count = 0;
    };
    std::vector<EndContext> ends_;
    std::vector<NodeId> chains_;  // the operator chains being evaluated (evaluateOperators)
    std::vector<Values> spareLists_;  // lent to calls in progress (LentList)
    DisplayFormat format_;
    std::optional<Clock::time_point> tic_;  // of tic without an output
    std::set<std::string> warningsOff_;  // identifiers, or "all"
    const std::atomic<int>* interrupt_ = nullptr;
    std::uintptr_t stackFloor_ = 0;  // the lowest stack address a run may reach
    MexFunctions mex_;               // declared last: unloaded before anything else goes
};

}  // namespace mexrun
