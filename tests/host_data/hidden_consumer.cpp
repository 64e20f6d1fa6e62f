#include "hidden_consumer.hpp"

#include <stdexcept>

namespace hidden_consumer {

using namespace matlab::data;

std::int32_t readInt32(const Array& array, std::size_t index) {
    const TypedArray<std::int32_t> view(array);
    return view[index];
}

std::string readAscii(const Array& array, std::size_t index) {
    const StringArray view(array);
    const MATLABString element = view[index];
    const String text = *element;
    return std::string(text.begin(), text.end());
}

std::string classifyInt32Read(const Array& array, std::size_t index) {
    try {
        readInt32(array, index);
        return "none";
    } catch (const InvalidArrayIndexException& e) {
        return std::string("index: ") + e.what();
    } catch (const CantIndexIntoEmptyArrayException& e) {
        return std::string("empty: ") + e.what();
    } catch (const InvalidArrayTypeException& e) {
        return std::string("type: ") + e.what();
    } catch (const matlab::Exception& e) {
        return std::string("matlab: ") + e.what();
    } catch (const std::exception& e) {
        return std::string("std: ") + e.what();
    }
}

Array makeResults() {
    ArrayFactory factory;
    return factory.createCellArray({1, 3}, factory.createScalar<std::int32_t>(7), factory.createScalar("text"),
                                   factory.createScalar(2.5));
}

void throwTypeMismatch() { throw TypeMismatchException("Data type mismatch"); }

}  // namespace hidden_consumer
