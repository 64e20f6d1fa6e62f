#include "mexrun/syntax/Ast.hpp"

#include <algorithm>

#include "mexrun/base/Utf.hpp"

namespace mexrun {

std::string_view integerClassName(IntegerClass cls) {
    switch (cls) {
    case IntegerClass::UInt8: return "uint8";
    case IntegerClass::UInt16: return "uint16";
    case IntegerClass::UInt32: return "uint32";
    case IntegerClass::UInt64: return "uint64";
    case IntegerClass::Int8: return "int8";
    case IntegerClass::Int16: return "int16";
    case IntegerClass::Int32: return "int32";
    case IntegerClass::Int64: return "int64";
    }
    return "";
}

const Function* Script::findFunction(std::string_view name) const {
    for (const Function& function : functions) {
        if (function.name != kNoName && names[function.name] == name) {
            return &function;
        }
    }
    return nullptr;
}

int Script::lineOf(std::uint32_t offset) const {
    const auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset);
    return static_cast<int>(after - lineStarts.begin());
}

int Script::columnOf(std::uint32_t offset) const {
    const std::size_t end = std::min<std::size_t>(offset, source.size());
    const std::uint32_t start = lineStarts[static_cast<std::size_t>(lineOf(offset)) - 1];
    return static_cast<int>(codePointCount(std::string_view(source).substr(start, end - start))) + 1;
}

std::string_view Script::lineText(int line) const {
    if (line < 1 || static_cast<std::size_t>(line) > lineStarts.size()) {
        return {};
    }
    const std::size_t start = lineStarts[static_cast<std::size_t>(line) - 1];
    std::size_t end = source.find('\n', start);
    if (end == std::string::npos) {
        end = source.size();
    }
    std::string_view text = std::string_view(source).substr(start, end - start);
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

std::size_t Script::footprint() const {
    std::size_t bytes = sizeof(Script) + lineStarts.capacity() * sizeof(std::uint32_t) +
                        exprs.capacity() * sizeof(Expr) + exprLists.capacity() * sizeof(NodeId) +
                        stmts.capacity() * sizeof(Stmt) + blocks.capacity() * sizeof(NodeId) +
                        lists.capacity() * sizeof(List) + texts.capacity() * sizeof(char16_t) +
                        names.capacity() * sizeof(std::string) + messages.capacity() * sizeof(std::string);
    for (const auto& name : names) {
        bytes += name.capacity() + 1;
    }
    for (const auto& message : messages) {
        bytes += message.capacity() + 1;
    }
    bytes += functions.capacity() * sizeof(Function);
    for (const Function& function : functions) {
        bytes += (function.inputs.capacity() + function.outputs.capacity()) * sizeof(std::uint32_t) +
                 function.help.capacity() + 1;
    }
    return bytes;
}

}  // namespace mexrun
