#include "PatternTranslation.hpp"

#include "mexrun/base/Utf.hpp"
#include "mexrun/regex/TextEngineError.hpp"

namespace mexrun {
namespace {

bool isOctalDigit(char16_t c) { return c >= u'0' && c <= u'7'; }

bool isHexDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

class Translator {
public:
    Translator(std::u16string_view pattern, bool freeSpacing) : p_(pattern), freeSpacing_(freeSpacing) {}

    TranslatedPattern run() {
        while (i_ < p_.size()) {
            if (p_[i_] == u'\\') {
                escape();
            } else if (inClass_) {
                classUnit();
            } else {
                unit();
            }
        }
        return std::move(out_);
    }

private:
    char16_t at(std::size_t k) const { return k < p_.size() ? p_[k] : u'\0'; }

    void emit(std::u16string_view text, std::size_t from) {
        out_.text.append(text);
        out_.origin.insert(out_.origin.end(), text.size(), from);
    }

    // Copies the pattern's units [i_, to) unchanged.
    void copyTo(std::size_t to) {
        for (; i_ < to && i_ < p_.size(); ++i_) {
            out_.text.push_back(p_[i_]);
            out_.origin.push_back(i_);
        }
    }

    // \oN or \xN with its digits run together: PCRE2 takes at most three octal or two hex
    // digits there, MATLAB the whole run, so the braced form carries it.
    void numericEscape(bool (*isDigit)(char16_t)) {
        const std::size_t from = i_;
        if (at(i_ + 2) == u'{') {
            copyTo(i_ + 2);
            return;
        }
        std::size_t end = i_ + 2;
        while (end < p_.size() && isDigit(p_[end])) {
            ++end;
        }
        if (end == i_ + 2) {
            emit(p_.substr(i_ + 1, 1), from);  // no digits: the letter itself
        } else {
            std::u16string braced{u'\\', p_[i_ + 1], u'{'};
            braced.append(p_.substr(i_ + 2, end - i_ - 2));
            braced.push_back(u'}');
            emit(braced, from);
        }
        i_ = end;
    }

    void escape() {
        const std::size_t from = i_;
        const char16_t next = at(i_ + 1);
        if (i_ + 1 >= p_.size()) {
            copyTo(i_ + 1);  // PCRE2 reports the trailing backslash
            return;
        }
        switch (next) {
        case u'<':
            if (!inClass_) {
                emit(u"\\b(?=\\w)", from);
                i_ += 2;
                return;
            }
            break;
        case u'>':
            if (!inClass_) {
                emit(u"\\b(?<=\\w)", from);
                i_ += 2;
                return;
            }
            break;
        case u'b':  // MATLAB's \b is the backspace character, in a class or not
            emit(u"\\x{8}", from);
            i_ += 2;
            return;
        case u'v':  // the vertical tab, where PCRE2 reads any vertical space
            emit(u"\\x{b}", from);
            i_ += 2;
            return;
        case u'o': numericEscape(isOctalDigit); return;
        case u'x': numericEscape(isHexDigit); return;
        case u'Q': {
            // Quoted text runs to \E unchanged.
            const std::size_t close = p_.find(u"\\E", i_ + 2);
            copyTo(close == std::u16string_view::npos ? p_.size() : close + 2);
            return;
        }
        default: break;
        }
        copyTo(i_ + 2);
    }

    void classUnit() {
        const char16_t c = p_[i_];
        if (c == u'[' && at(i_ + 1) == u':') {
            const std::size_t close = p_.find(u":]", i_ + 2);
            if (close != std::u16string_view::npos) {
                copyTo(close + 2);
                return;
            }
        }
        if (c == u']') {
            inClass_ = false;
        }
        copyTo(i_ + 1);
    }

    void unit() {
        const char16_t c = p_[i_];
        if (c == u'[') {
            inClass_ = true;
            copyTo(i_ + 1);
            if (at(i_) == u'^') {
                copyTo(i_ + 1);
            }
            if (at(i_) == u']') {  // a ] first in a class is a literal
                copyTo(i_ + 1);
            }
            return;
        }
        if (c == u'(' && at(i_ + 1) == u'?') {
            const char16_t kind = at(i_ + 2);
            if (kind == u'?' || kind == u'@') {
                throw TextEngineError(
                    "Dynamic expressions (??expr), (?@cmd) and (??@cmd) are not supported by mexrun (at character " +
                    std::to_string(i_ + 1) + " of the pattern).");
            }
            if (kind == u'#') {
                const std::size_t close = p_.find(u')', i_ + 3);
                copyTo(close == std::u16string_view::npos ? p_.size() : close + 1);
                return;
            }
        }
        if (c == u'#' && freeSpacing_) {
            const std::size_t newline = p_.find(u'\n', i_);
            copyTo(newline == std::u16string_view::npos ? p_.size() : newline + 1);
            return;
        }
        copyTo(i_ + 1);
    }

    std::u16string_view p_;
    bool freeSpacing_;
    std::size_t i_ = 0;
    bool inClass_ = false;
    TranslatedPattern out_;
};

// The code of a \oN or \xN escape in a replacement: its digits, braced or not, from `i` (just past
// the letter); i moves past them. False when there are no digits.
bool readCode(std::u16string_view text, std::size_t& i, unsigned base, char32_t& code) {
    auto digit = [base](char16_t c) -> int {
        int v = -1;
        if (c >= u'0' && c <= u'9') {
            v = c - u'0';
        } else if (c >= u'a' && c <= u'f') {
            v = c - u'a' + 10;
        } else if (c >= u'A' && c <= u'F') {
            v = c - u'A' + 10;
        }
        return v >= 0 && static_cast<unsigned>(v) < base ? v : -1;
    };
    const bool braced = i < text.size() && text[i] == u'{';
    std::size_t k = braced ? i + 1 : i;
    char32_t value = 0;
    std::size_t digits = 0;
    for (; k < text.size() && digit(text[k]) >= 0; ++k, ++digits) {
        value = value * base + static_cast<char32_t>(digit(text[k]));
        if (value > 0x10FFFF) {
            return false;
        }
    }
    if (digits == 0 || (braced && (k >= text.size() || text[k] != u'}'))) {
        return false;
    }
    i = braced ? k + 1 : k;
    code = value;
    return true;
}

}  // namespace

TranslatedPattern translatePattern(std::u16string_view pattern, bool freeSpacing) {
    return Translator(pattern, freeSpacing).run();
}

std::vector<ReplacementPiece> parseReplacement(std::u16string_view r) {
    std::vector<ReplacementPiece> pieces;
    auto text = [&pieces]() -> std::u16string& {
        if (pieces.empty() || pieces.back().kind != ReplacementPiece::Kind::Text) {
            pieces.emplace_back();
        }
        return pieces.back().text;
    };
    auto add = [&pieces](ReplacementPiece::Kind kind, std::size_t group = 0, std::u16string name = {}) {
        ReplacementPiece piece;
        piece.kind = kind;
        piece.group = group;
        piece.text = std::move(name);
        pieces.push_back(std::move(piece));
    };
    std::size_t i = 0;
    while (i < r.size()) {
        const char16_t c = r[i];
        const char16_t next = i + 1 < r.size() ? r[i + 1] : u'\0';
        if (c == u'$' && i + 1 < r.size()) {
            if (next >= u'0' && next <= u'9') {
                add(ReplacementPiece::Kind::Group, static_cast<std::size_t>(next - u'0'));
                i += 2;
                continue;
            }
            if (next == u'&') {
                add(ReplacementPiece::Kind::Group, 0);
                i += 2;
                continue;
            }
            if (next == u'`') {
                add(ReplacementPiece::Kind::Before);
                i += 2;
                continue;
            }
            if (next == u'\'') {
                add(ReplacementPiece::Kind::After);
                i += 2;
                continue;
            }
            if (next == u'{') {
                throw TextEngineError("Dynamic replacement expressions ${cmd} are not supported by mexrun (at character " +
                                      std::to_string(i + 1) + " of the replacement).");
            }
            if (next == u'<') {
                const std::size_t close = r.find(u'>', i + 2);
                if (close != std::u16string_view::npos && close > i + 2) {
                    add(ReplacementPiece::Kind::Name, 0, std::u16string(r.substr(i + 2, close - i - 2)));
                    i = close + 1;
                    continue;
                }
            }
            text().push_back(c);
            ++i;
            continue;
        }
        if (c == u'\\' && i + 1 < r.size()) {
            i += 2;
            char32_t code = 0;
            switch (next) {
            case u'a': text().push_back(u'\a'); break;
            case u'b': text().push_back(u'\b'); break;
            case u'f': text().push_back(u'\f'); break;
            case u'n': text().push_back(u'\n'); break;
            case u'r': text().push_back(u'\r'); break;
            case u't': text().push_back(u'\t'); break;
            case u'v': text().push_back(u'\v'); break;
            case u'o':
            case u'x':
                if (readCode(r, i, next == u'o' ? 8 : 16, code)) {
                    appendUtf16(text(), code);
                } else {
                    text().push_back(next);
                }
                break;
            default: text().push_back(next); break;
            }
            continue;
        }
        text().push_back(c);
        ++i;
    }
    return pieces;
}

}  // namespace mexrun
