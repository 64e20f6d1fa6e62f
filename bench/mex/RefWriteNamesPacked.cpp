// KVX_eWriteNames by hand with all names in one block: the NUL-terminated names one after the
// other, and the name table pointing into it. The library sees the same table; the call makes a
// fixed number of allocations whatever the number of pairs.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "WriteNamesReference.hpp"
#include "mexAdapter.hpp"

namespace {

class PackedNames {
public:
    explicit PackedNames(std::size_t count) : table_(std::make_unique<const char*[]>(count)) {
        starts_.reserve(count);
        text_.reserve(count * 8);
    }

    void add(const matlab::data::String& units) {
        const std::size_t start = text_.size();
        starts_.push_back(start);
        text_.resize(start + units.size() + 1);  // the added bytes are NUL, the last one stays
        handwritten::copyAscii(units, &text_[start]);
    }

    // The block no longer moves once every name is in.
    const char* const* table() {
        for (std::size_t i = 0; i < starts_.size(); ++i) {
            table_[i] = text_.data() + starts_[i];
        }
        return table_.get();
    }

private:
    std::unique_ptr<const char*[]> table_;
    std::vector<std::size_t> starts_;
    std::string text_;
};

}  // namespace

class MexFunction : public matlab::mex::Function {
public:
    void operator()(matlab::mex::ArgumentList outputs, matlab::mex::ArgumentList inputs) override {
        handwritten::writeNames<PackedNames>(*this, outputs, inputs);
    }
};
