// Scenarios of the stand-in host's Data API arrays alone: making a small array and dropping it,
// as the runner does for every argument of a MEX call.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "MatlabDataArray.hpp"
#include "Scenarios.hpp"

namespace kvxbench {
namespace {

namespace md = matlab::data;

// Makes one array with make(factory) and drops it; the check looks at one such array.
template <typename Make, typename Check>
class MakeAndDrop : public Scenario {
public:
    MakeAndDrop(Make make, Check check) : make_(make), check_(check) {}

    void call() override { elements_ += make_(factory_).getNumberOfElements(); }

    std::string check() override { return check_(make_(factory_)); }

private:
    md::ArrayFactory factory_;
    Make make_;
    Check check_;
    std::size_t elements_ = 0;  // keeps each made array observable
};

template <typename Make, typename Check>
std::unique_ptr<Scenario> makeAndDrop(Make make, Check check) {
    return std::make_unique<MakeAndDrop<Make, Check>>(make, check);
}

std::string expectDimensions(const md::Array& array, const md::ArrayDimensions& dims) {
    return array.getDimensions() == dims ? std::string() : "the array has other dimensions";
}

constexpr std::array<double, 8> kRow = {1.5, -2.0, 3.25, 0.0, 5.0, 6.5, -7.0, 8.0};
const char16_t kText[] = u"TEMP_C,VOLTAGE_1";  // 16 code units

}  // namespace

std::unique_ptr<Scenario> hostArrayScalarDouble() {
    return makeAndDrop([](md::ArrayFactory& f) { return f.createScalar(26.25); },
                       [](const md::TypedArray<double>& a) {
                           return a[0] == 26.25 ? expectDimensions(a, {1, 1}) : "the scalar holds another value";
                       });
}

std::unique_ptr<Scenario> hostArrayRowDouble() {
    return makeAndDrop(
        [](md::ArrayFactory& f) {
            return f.createArray<double>({1, kRow.size()}, kRow.data(), kRow.data() + kRow.size());
        },
        [](const md::TypedArray<double>& a) {
            return std::equal(a.begin(), a.end(), kRow.begin(), kRow.end()) ? expectDimensions(a, {1, kRow.size()})
                                                                            : "the row holds other values";
        });
}

std::unique_ptr<Scenario> hostArrayCharRow() {
    static const md::String text(kText);
    return makeAndDrop([](md::ArrayFactory& f) { return f.createCharArray(text); },
                       [](const md::CharArray& a) {
                           return a.toUTF16() == text ? expectDimensions(a, {1, 16}) : "the row holds another text";
                       });
}

}  // namespace kvxbench
