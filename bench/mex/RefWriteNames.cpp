// KVX_eWriteNames by hand with the deliverable's buffers: a name table, one NUL-terminated block
// per name.

#include <cstddef>
#include <memory>
#include <vector>

#include "WriteNamesReference.hpp"
#include "mexAdapter.hpp"

namespace {

class SeparateNames {
public:
    explicit SeparateNames(std::size_t count) : table_(std::make_unique<const char*[]>(count)) {
        blocks_.reserve(count);
    }

    void add(const matlab::data::String& units) {
        auto block = std::make_unique<char[]>(units.size() + 1);  // zeroed: the NUL is in place
        handwritten::copyAscii(units, block.get());
        table_[blocks_.size()] = block.get();
        blocks_.push_back(std::move(block));
    }

    const char* const* table() const noexcept { return table_.get(); }

private:
    std::unique_ptr<const char*[]> table_;
    std::vector<std::unique_ptr<char[]>> blocks_;
};

}  // namespace

class MexFunction : public matlab::mex::Function {
public:
    void operator()(matlab::mex::ArgumentList outputs, matlab::mex::ArgumentList inputs) override {
        handwritten::writeNames<SeparateNames>(*this, outputs, inputs);
    }
};
