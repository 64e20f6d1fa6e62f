#include "mexrun/builtins/Printf.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <variant>
#include <vector>

#include "mexrun/builtins/BuiltinArgs.hpp"
#include "mexrun/values/Number.hpp"
#include "mexrun/values/Numeric.hpp"
#include "mexrun/values/RunError.hpp"
#include "mexrun/base/Utf.hpp"

namespace mexrun {
namespace {

// One element to print: a number, or the text of a char array or of one string.
using Item = std::variant<Number, std::u16string>;

std::vector<Item> flatten(const Values& args, std::size_t from) {
    std::vector<Item> items;
    for (std::size_t i = from; i < args.size(); ++i) {
        const Value& arg = args[i];
        const ArrayType type = arg.getType();
        if (type == ArrayType::CHAR) {
            // A char array is taken in column order, as every argument is.
            const Span<char16_t> chars = arg.chars();
            items.emplace_back(std::u16string(chars.begin(), chars.end()));
        } else if (type == ArrayType::MATLAB_STRING) {
            const Span<MatlabString> strings = arg.strings();
            for (const MatlabString& element : strings) {
                items.emplace_back(element.has_value() ? std::u16string(*element) : std::u16string(u"<missing>"));
            }
        } else if (holdsNumbers(type)) {
            if (isComplex(type)) {
                throw RunError("Complex values are not supported by mexrun's formatted output.");
            }
            for (const Number& n : readNumbers(arg).re) {
                items.emplace_back(n);
            }
        } else {
            throw RunError("Unable to convert '" + className(type) + "' value to a printable value.");
        }
    }
    return items;
}

struct Directive {
    std::string flags;
    int width = -1;      // -1: none
    int precision = -1;  // -1: none
    bool starWidth = false;
    bool starPrecision = false;
    char conversion = 0;
};

std::string cFormat(const Directive& directive, const char* length, char conversion) {
    std::string f = "%" + directive.flags;
    if (directive.width >= 0) {
        f += std::to_string(directive.width);
    }
    if (directive.precision >= 0) {
        f += "." + std::to_string(directive.precision);
    }
    return f + length + conversion;
}

template <typename T>
std::string print(const std::string& pattern, T value) {
    const int size = std::snprintf(nullptr, 0, pattern.c_str(), value);
    std::string out(static_cast<std::size_t>(size > 0 ? size : 0) + 1, '\0');
    std::snprintf(out.data(), out.size(), pattern.c_str(), value);
    out.resize(static_cast<std::size_t>(size > 0 ? size : 0));
    return out;
}

std::string padded(const Directive& directive, const std::string& text) {
    if (directive.width < 0 || codePointCount(text) >= static_cast<std::size_t>(directive.width)) {
        return text;
    }
    const std::string fill(static_cast<std::size_t>(directive.width) - codePointCount(text), ' ');
    return directive.flags.find('-') != std::string::npos ? text + fill : fill + text;
}

std::string formatNumber(const Directive& directive, const Number& n) {
    const double v = n.toDouble();
    if (!n.isInteger() && !std::isfinite(v)) {
        return padded(directive, nonFiniteText(v));
    }
    char c = directive.conversion;
    const bool integral = n.isInteger() || v == std::floor(v);
    switch (c) {
    case 'd':
    case 'i':
    case 'u':
        if (!integral) {
            return print(cFormat(directive, "", 'e'), v);
        }
        if (n.isInteger() || std::fabs(v) < 9.2e18) {
            if (n.isInteger() && !n.isNegative() && n.integerText().size() >= 19) {
                return padded(directive, n.integerText());
            }
            const long long value = n.isInteger() ? n.to<long long>() : static_cast<long long>(v);
            return print(cFormat(directive, "ll", 'd'), value);
        }
        {
            Directive whole = directive;
            whole.precision = 0;
            return print(cFormat(whole, "", 'f'), v);
        }
    case 'x':
    case 'X':
    case 'o':
        if (n.isInteger() && !n.isNegative()) {
            return print(cFormat(directive, "ll", c), n.to<unsigned long long>());
        }
        // A value no unsigned 64-bit integer holds does not fit the conversion: %e it is.
        if (!integral || v < 0 || v >= 18446744073709551616.0) {
            return print(cFormat(directive, "", 'e'), v);
        }
        return print(cFormat(directive, "ll", c), static_cast<unsigned long long>(v));
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G': return print(cFormat(directive, "", c), v);
    case 'c': return utf16ToUtf8(std::u16string(1, static_cast<char16_t>(n.to<std::uint16_t>())));
    case 's':
        if (integral) {
            return padded(directive, utf16ToUtf8(std::u16string(1, static_cast<char16_t>(n.to<std::uint16_t>()))));
        }
        return print(cFormat(directive, "", 'e'), v);
    default: return {};
    }
}

std::string formatText16(const Directive& directive, const std::u16string& text) {
    std::u16string cut = text;
    if (directive.precision >= 0 && cut.size() > static_cast<std::size_t>(directive.precision)) {
        cut.resize(static_cast<std::size_t>(directive.precision));
    }
    return padded(directive, utf16ToUtf8(cut));
}

// A piece of the format: literal text, or a conversion.
struct Piece {
    std::string literal;
    bool isConversion = false;
    Directive directive;
};

std::vector<Piece> split(const std::string& format) {
    std::vector<Piece> pieces;
    std::string literal;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            literal += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            literal += '%';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        Directive directive;
        while (j < format.size() && std::string("-+ 0#").find(format[j]) != std::string::npos) {
            directive.flags += format[j++];
        }
        if (j < format.size() && format[j] == '*') {
            directive.starWidth = true;
            ++j;
        } else {
            int w = -1;
            while (j < format.size() && format[j] >= '0' && format[j] <= '9') {
                w = (w < 0 ? 0 : w * 10) + (format[j++] - '0');
                if (w > 10000) {
                    throw RunError("The field width in the format is too large.");
                }
            }
            directive.width = w;
        }
        if (j < format.size() && format[j] == '.') {
            ++j;
            if (j < format.size() && format[j] == '*') {
                directive.starPrecision = true;
                ++j;
            } else {
                int p = 0;
                while (j < format.size() && format[j] >= '0' && format[j] <= '9') {
                    p = p * 10 + (format[j++] - '0');
                    if (p > 10000) {
                        throw RunError("The precision in the format is too large.");
                    }
                }
                directive.precision = p;
            }
        }
        while (j < format.size() && (format[j] == 'l' || format[j] == 'h')) {
            ++j;
        }
        if (j >= format.size() || std::string("diufFeEgGscxXo").find(format[j]) == std::string::npos) {
            literal += format.substr(i, j - i);  // not a conversion: printed as it stands
            i = j - 1;
            continue;
        }
        directive.conversion = format[j];
        pieces.push_back(Piece{literal, false, {}});
        literal.clear();
        pieces.push_back(Piece{"", true, directive});
        i = j;
    }
    pieces.push_back(Piece{literal, false, {}});
    return pieces;
}

}  // namespace

std::string processEscapes(const std::string& format) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '\\' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        const char c = format[++i];
        switch (c) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'a': out += '\a'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'v': out += '\v'; break;
        case '\\': out += '\\'; break;
        case 'x': {
            unsigned value = 0;
            std::size_t j = i + 1;
            while (j < format.size() && j < i + 3 && std::isxdigit(static_cast<unsigned char>(format[j]))) {
                value = value * 16 + static_cast<unsigned>(std::stoi(std::string(1, format[j]), nullptr, 16));
                ++j;
            }
            out += static_cast<char>(value);
            i = j - 1;
            break;
        }
        default:
            if (c >= '0' && c <= '7') {
                unsigned value = 0;
                std::size_t j = i;
                while (j < format.size() && j < i + 3 && format[j] >= '0' && format[j] <= '7') {
                    value = value * 8 + static_cast<unsigned>(format[j] - '0');
                    ++j;
                }
                out += static_cast<char>(value);
                i = j - 1;
            } else {
                out += '\\';
                out += c;
            }
        }
    }
    return out;
}

std::string formatText(const std::string& format, const Values& args, std::size_t from) {
    const std::vector<Piece> pieces = split(processEscapes(format));
    std::vector<Item> items = flatten(args, from);
    bool anyConversion = false;
    for (const Piece& piece : pieces) {
        anyConversion = anyConversion || piece.isConversion;
    }
    std::string out;
    if (items.empty() || !anyConversion) {
        for (const Piece& piece : pieces) {
            out += piece.literal;  // conversions without data print nothing
        }
        return out;
    }
    std::size_t next = 0;    // the item being taken
    std::size_t offset = 0;  // the characters of a text item taken so far
    // Takes the next number: a text met here gives its characters one by one, an empty text none.
    const auto takeNumber = [&](Number& n) {
        while (next < items.size()) {
            const auto* text = std::get_if<std::u16string>(&items[next]);
            if (text == nullptr) {
                n = std::get<Number>(items[next++]);
                return true;
            }
            if (offset < text->size()) {
                n = Number(static_cast<double>((*text)[offset++]));
                if (offset == text->size()) {
                    ++next;
                    offset = 0;
                }
                return true;
            }
            ++next;  // an empty text gives no number
            offset = 0;
        }
        return false;
    };
    while (next < items.size()) {
        for (const Piece& piece : pieces) {
            if (out.size() > kMaxElements) {
                throw RunError("The formatted text exceeds the maximum array size of mexrun (" +
                               std::to_string(kMaxElements) + " elements).");
            }
            if (!piece.isConversion) {
                out += piece.literal;
                continue;
            }
            if (next >= items.size()) {
                return out;
            }
            Directive directive = piece.directive;
            Number n;
            if (directive.starWidth) {
                if (!takeNumber(n)) {
                    return out;
                }
                directive.width = static_cast<int>(std::min(10000.0, std::fabs(n.toDouble())));
            }
            if (directive.starPrecision) {
                if (!takeNumber(n)) {
                    return out;
                }
                directive.precision = static_cast<int>(std::min(10000.0, std::fabs(n.toDouble())));
            }
            if (next >= items.size()) {
                return out;
            }
            if (directive.conversion == 's' && std::holds_alternative<std::u16string>(items[next])) {
                // %s takes what is left of a text.
                out += formatText16(directive, std::get<std::u16string>(items[next++]).substr(offset));
                offset = 0;
                continue;
            }
            if (!takeNumber(n)) {
                return out;
            }
            out += formatNumber(directive, n);
        }
    }
    return out;
}

}  // namespace mexrun
