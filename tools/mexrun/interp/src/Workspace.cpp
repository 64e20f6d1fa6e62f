#include "mexrun/interp/Workspace.hpp"

namespace mexrun {

std::uint32_t Workspace::slotOf(const std::string& name) {
    const auto found = index_.find(name);
    if (found != index_.end()) {
        return found->second;
    }
    const auto slot = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(Slot{name, Value(), false});
    index_.emplace(name, slot);
    return slot;
}

Value* Workspace::find(const std::string& name) {
    const auto found = index_.find(name);
    return found == index_.end() ? nullptr : find(found->second);
}

const Value* Workspace::find(const std::string& name) const {
    const auto found = index_.find(name);
    if (found == index_.end() || !slots_[found->second].bound) {
        return nullptr;
    }
    return &slots_[found->second].value;
}

Value& Workspace::set(std::uint32_t slot, Value value) {
    Slot& s = slots_[slot];
    if (!s.bound) {
        s.bound = true;
        ++generation_;
    }
    s.value = std::move(value);
    return s.value;
}

Value& Workspace::setAns(Value value) {
    if (!ans_) {
        ans_ = slotOf("ans");
    }
    return set(*ans_, std::move(value));
}

void Workspace::setScalar(std::uint32_t slot, double value) {
    Slot& s = slots_[slot];
    if (s.bound && s.value.overwriteDouble(value)) {
        return;
    }
    set(slot, Value::scalar(value));  // a new scalar in place of any other value, or a shared one
}

void Workspace::erase(const std::string& name) {
    const auto found = index_.find(name);
    if (found == index_.end() || !slots_[found->second].bound) {
        return;
    }
    Slot& s = slots_[found->second];
    s.bound = false;
    s.value = Value();
    ++generation_;
}

void Workspace::clear() {
    for (Slot& s : slots_) {
        if (s.bound) {
            s.bound = false;
            s.value = Value();
            ++generation_;
        }
    }
}

std::set<std::string> Workspace::names() const {
    std::set<std::string> names;
    for (const Slot& s : slots_) {
        if (s.bound) {
            names.insert(s.name);
        }
    }
    return names;
}

}  // namespace mexrun
