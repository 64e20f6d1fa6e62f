#pragma once

// The variables of a run. Each name has a slot of its own for the whole run, found once by its
// text; from then on a variable is read and written through its slot number alone. A slot stays
// when its variable is cleared (it is then unbound), so slot numbers never change. The
// generation goes up whenever the set of bound names changes, for the callers that keep
// what a name resolved to.

#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "mexrun/values/Value.hpp"

namespace mexrun {

class Workspace {
public:
    /// The slot of a name, made (unbound) the first time the name is asked for.
    std::uint32_t slotOf(const std::string& name);

    /// The value of a bound slot, or null.
    Value* find(std::uint32_t slot) noexcept {
        Slot& s = slots_[slot];
        return s.bound ? &s.value : nullptr;
    }
    /// The value of a variable by name, or null.
    Value* find(const std::string& name);
    const Value* find(const std::string& name) const;
    bool contains(const std::string& name) const { return find(name) != nullptr; }

    /// Binds the slot to the value; the reference stays valid until the slot is cleared.
    Value& set(std::uint32_t slot, Value value);
    Value& set(const std::string& name, Value value) { return set(slotOf(name), std::move(value)); }
    /// Binds ans, whose slot is found by its text once per workspace.
    Value& setAns(Value value);
    /// Binds the slot to a double scalar, written over the one it holds when it holds one.
    void setScalar(std::uint32_t slot, double value);
    /// The name of a slot.
    const std::string& name(std::uint32_t slot) const noexcept { return slots_[slot].name; }

    void erase(const std::string& name);
    void clear();

    /// The names of the bound slots, sorted.
    std::set<std::string> names() const;
    std::uint64_t generation() const noexcept { return generation_; }

private:
    struct Slot {
        std::string name;
        Value value;
        bool bound = false;
    };
    std::deque<Slot> slots_;  // a deque: a new slot moves no other
    std::unordered_map<std::string, std::uint32_t> index_;
    std::optional<std::uint32_t> ans_;
    std::uint64_t generation_ = 0;
};

}  // namespace mexrun
