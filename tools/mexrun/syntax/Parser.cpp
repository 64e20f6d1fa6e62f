#include "Parser.hpp"

#include <array>
#include <optional>

#include "Lexer.hpp"
#include "SyntaxError.hpp"
#include "Utf.hpp"

namespace mexrun {
namespace {

constexpr const char* kInvalidExpression = "Invalid expression. Check for missing or extra characters.";
constexpr const char* kUnbalanced = "Unbalanced or unexpected parenthesis or bracket.";
constexpr const char* kIncomplete = "Expression or statement is incomplete.";

constexpr std::array<std::string_view, 20> kKeywords = {
    "break",  "case",   "catch",     "classdef", "continue",   "else",   "elseif",
    "end",    "for",    "function",  "global",   "if",         "otherwise", "parfor",
    "persistent", "return", "spmd", "switch",  "try",        "while"};

// Binary operators that may follow the name of a command; followed by whitespace they make
// the statement an expression instead (`a - b`, but `disp -b`).
constexpr std::array<std::string_view, 21> kBinaryOperators = {
    "==", "~=", "<=", ">=", "&&", "||", ".*", "./", ".\\", ".^", "+",
    "-",  "*",  "/",  "\\", "^",  "<",  ">",  "&",  "|",   ":"};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Brackets, parentheses and signs nest at most this deep, so that no script exhausts the stack.
constexpr int kMaxNesting = 200;

enum class Context {
    Top,      // a statement: whitespace is insignificant
    Paren,    // inside ( ): whitespace is insignificant
    Bracket,  // inside [ ] or { }: whitespace separates elements
};

class Parser {
public:
    Parser(std::string_view source, std::set<std::string> variables)
        : lexer_(source), variables_(std::move(variables)) {}

    std::vector<Statement> parseAll() {
        std::vector<Statement> statements;
        for (;;) {
            try {
                if (!skipSeparators()) {
                    break;
                }
                Statement statement = parseStatement();
                finish(statement);
                statements.push_back(std::move(statement));
            } catch (const SyntaxError& error) {
                Statement invalid;
                invalid.kind = Statement::Kind::Invalid;
                invalid.where = lexer_.locate(error.offset());
                invalid.error = error.what();
                statements.push_back(std::move(invalid));
                lexer_.seek(nextLine(error.offset()));
            }
        }
        return statements;
    }

private:
    // Skips empty statements; false at the end of the source.
    bool skipSeparators() {
        for (;;) {
            const TokenKind kind = lexer_.peek().kind;
            if (kind == TokenKind::End) {
                return false;
            }
            if (kind != TokenKind::Newline && kind != TokenKind::Comma &&
                kind != TokenKind::Semicolon) {
                return true;
            }
            lexer_.next();
        }
    }

    std::size_t nextLine(std::size_t offset) const {
        const std::size_t newline = lexer_.source().find('\n', offset);
        return newline == std::string_view::npos ? lexer_.source().size() : newline + 1;
    }

    Statement parseStatement() {
        const Token first = lexer_.peek();
        Statement statement;
        statement.where = lexer_.locate(first.offset);
        if (first.kind == TokenKind::LBracket) {
            if (auto targets = tryTargets()) {
                statement.kind = Statement::Kind::Assignment;
                statement.value = parseExpr(Context::Top);
                for (const auto& target : *targets) {
                    if (target) {
                        variables_.insert(*target);
                    }
                }
                statement.targets = std::move(*targets);
                return statement;
            }
        }
        if (first.kind == TokenKind::Identifier) {
            rejectKeyword(first);
            if (variables_.count(first.text) == 0) {
                if (auto command = tryCommand(first)) {
                    statement.value = std::move(*command);
                    return statement;
                }
            }
            const Lexer::State before = lexer_.save();
            lexer_.next();
            if (lexer_.peek().kind == TokenKind::Assign) {
                lexer_.next();
                statement.kind = Statement::Kind::Assignment;
                statement.value = parseExpr(Context::Top);
                statement.targets.emplace_back(first.text);
                variables_.insert(first.text);
                return statement;
            }
            lexer_.restore(before);
        }
        statement.value = parseExpr(Context::Top);
        return statement;
    }

    // Ends a statement at ',', ';', a newline or the end; a ';' suppresses its display.
    void finish(Statement& statement) {
        const Token& token = lexer_.peek();
        switch (token.kind) {
        case TokenKind::Semicolon:
            statement.display = false;
            lexer_.next();
            return;
        case TokenKind::Comma:
        case TokenKind::Newline:
            lexer_.next();
            return;
        case TokenKind::End:
            return;
        case TokenKind::Assign:
            if (statement.kind == Statement::Kind::Expression &&
                statement.value.kind == Expr::Kind::Name && statement.value.called) {
                throw SyntaxError(token.offset, "Indexed assignment is not supported by mexrun.");
            }
            throw SyntaxError(token.offset, "The expression to the left of the equals sign is not "
                                            "a valid target for an assignment.");
        default:
            throw unexpected(token);
        }
    }

    // '[' targets ']' '=' when that is what follows; otherwise nothing is consumed.
    std::optional<std::vector<std::optional<std::string>>> tryTargets() {
        const Lexer::State before = lexer_.save();
        try {
            std::vector<std::optional<std::string>> targets;
            lexer_.next();
            bool needSeparator = false;
            for (;;) {
                const Token token = lexer_.next();
                if (token.kind == TokenKind::RBracket && !targets.empty()) {
                    break;
                }
                if (token.kind == TokenKind::Comma && needSeparator) {
                    needSeparator = false;
                    continue;
                }
                const bool separated = !needSeparator || token.spaceBefore;
                if (separated && token.kind == TokenKind::Identifier && !isKeyword(token.text)) {
                    targets.emplace_back(token.text);
                } else if (separated && token.kind == TokenKind::Tilde) {
                    targets.emplace_back(std::nullopt);
                } else {
                    lexer_.restore(before);
                    return std::nullopt;
                }
                needSeparator = true;
            }
            if (lexer_.peek().kind != TokenKind::Assign) {
                lexer_.restore(before);
                return std::nullopt;
            }
            lexer_.next();
            return targets;
        } catch (const SyntaxError&) {
            lexer_.restore(before);
            return std::nullopt;
        }
    }

    // `name word ...` as a call with char vector arguments, when the text reads as one.
    std::optional<Expr> tryCommand(const Token& name) {
        const std::string_view source = lexer_.source();
        std::size_t pos = name.offset + name.length;
        if (pos >= source.size() || !isBlank(source[pos])) {
            return std::nullopt;
        }
        while (pos < source.size() && isBlank(source[pos])) {
            ++pos;
        }
        if (pos >= source.size()) {
            return std::nullopt;
        }
        const char c = source[pos];
        if (c == '\n' || c == '\r' || c == ',' || c == ';' || c == '%' || c == '(' ||
            source.substr(pos, 3) == "...") {
            return std::nullopt;
        }
        if (c == '=' && source.substr(pos, 2) != "==") {
            return std::nullopt;
        }
        for (const std::string_view op : kBinaryOperators) {
            if (source.substr(pos, op.size()) == op) {
                const std::size_t after = pos + op.size();
                if (after >= source.size() || isBlank(source[after]) || source[after] == '\n') {
                    return std::nullopt;
                }
                break;
            }
        }

        Expr call;
        call.kind = Expr::Kind::Name;
        call.where = lexer_.locate(name.offset);
        call.name = name.text;
        call.called = true;
        for (;;) {
            while (pos < source.size() && isBlank(source[pos])) {
                ++pos;
            }
            if (pos >= source.size() || source[pos] == '\n' || source[pos] == '\r' ||
                source[pos] == ',' || source[pos] == ';' || source[pos] == '%') {
                break;
            }
            const std::size_t wordStart = pos;
            std::string word;
            bool quoted = false;
            while (pos < source.size()) {
                const char ch = source[pos];
                if (quoted) {
                    if (ch == '\n') {
                        break;
                    }
                    if (ch == '\'') {
                        if (source.substr(pos, 2) == "''") {
                            word.push_back('\'');
                            pos += 2;
                            continue;
                        }
                        quoted = false;
                    } else {
                        word.push_back(ch);
                    }
                    ++pos;
                    continue;
                }
                if (isBlank(ch) || ch == '\n' || ch == '\r' || ch == ',' || ch == ';' ||
                    ch == '%') {
                    break;
                }
                if (ch == '\'') {
                    quoted = true;
                } else {
                    word.push_back(ch);
                }
                ++pos;
            }
            if (quoted) {
                throw SyntaxError(wordStart, "Character vector is not terminated properly.");
            }
            auto text = utf8ToUtf16(word);
            if (!text) {
                throw SyntaxError(wordStart, "Text is not valid UTF-8.");
            }
            Expr argument;
            argument.kind = Expr::Kind::Char;
            argument.where = lexer_.locate(wordStart);
            argument.text = std::move(*text);
            call.args.push_back(std::move(argument));
        }
        lexer_.seek(pos);
        return call;
    }

    Expr parseExpr(Context context) {
        Expr value = parseUnary(context);
        const Token& token = lexer_.peek();
        const bool isOperator = token.kind == TokenKind::Operator || token.kind == TokenKind::Plus ||
                                token.kind == TokenKind::Minus || token.kind == TokenKind::Tilde;
        if (!isOperator) {
            return value;
        }
        if (context == Context::Bracket && token.spaceBefore &&
            (token.kind == TokenKind::Plus || token.kind == TokenKind::Minus)) {
            const std::size_t after = token.offset + 1;
            const std::string_view source = lexer_.source();
            if (after < source.size() && !isBlank(source[after])) {
                return value;  // `[1 -2]`: a sign that starts the next element
            }
        }
        throw unexpected(token);
    }

    // Counts one level of nesting for as long as it lives.
    class Nesting {
    public:
        Nesting(int& depth, std::size_t offset) : depth_(depth) {
            if (++depth_ > kMaxNesting) {
                --depth_;
                throw SyntaxError(offset, "Brackets, parentheses and signs nest deeper than mexrun "
                                          "supports (" + std::to_string(kMaxNesting) + " levels).");
            }
        }
        ~Nesting() { --depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        int& depth_;
    };

    Expr parseUnary(Context context) {
        const Token& token = lexer_.peek();
        const Nesting nesting(depth_, token.offset);
        if (token.kind == TokenKind::Minus || token.kind == TokenKind::Plus) {
            Expr sign;
            sign.kind = token.kind == TokenKind::Minus ? Expr::Kind::Negate : Expr::Kind::Plus;
            sign.where = lexer_.locate(token.offset);
            lexer_.next();
            sign.args.push_back(parseUnary(context));
            return sign;
        }
        return parsePrimary(context);
    }

    Expr parsePrimary(Context context) {
        const Token token = lexer_.next();
        Expr value;
        value.where = lexer_.locate(token.offset);
        switch (token.kind) {
        case TokenKind::Number:
            value.kind = Expr::Kind::Number;
            value.number = token.number;
            value.imaginary = token.imaginary;
            return value;
        case TokenKind::String:
        case TokenKind::Char:
            value.kind = token.kind == TokenKind::String ? Expr::Kind::String : Expr::Kind::Char;
            value.text = token.chars;
            return value;
        case TokenKind::Identifier: {
            rejectKeyword(token);
            value.kind = Expr::Kind::Name;
            value.name = token.text;
            const Token& after = lexer_.peek();
            if (after.kind == TokenKind::LParen &&
                !(context == Context::Bracket && after.spaceBefore)) {
                lexer_.next();
                value.called = true;
                value.args = parseArguments(token.offset);
            }
            return value;
        }
        case TokenKind::LParen: {
            Expr inner = parseExpr(Context::Paren);
            expectClosing(TokenKind::RParen, token.offset);
            return inner;
        }
        case TokenKind::LBracket:
            value.kind = Expr::Kind::Matrix;
            value.rows = parseRows(TokenKind::RBracket, token.offset);
            return value;
        case TokenKind::LBrace:
            value.kind = Expr::Kind::Cell;
            value.rows = parseRows(TokenKind::RBrace, token.offset);
            return value;
        case TokenKind::End:
        case TokenKind::Newline:
            throw SyntaxError(token.offset, kIncomplete);
        default:
            throw unexpected(token);
        }
    }

    std::vector<Expr> parseArguments(std::size_t open) {
        std::vector<Expr> args;
        if (lexer_.peek().kind == TokenKind::RParen) {
            lexer_.next();
            return args;
        }
        for (;;) {
            args.push_back(parseExpr(Context::Paren));
            const Token& token = lexer_.peek();
            if (token.kind == TokenKind::Comma) {
                lexer_.next();
                continue;
            }
            expectClosing(TokenKind::RParen, open);
            return args;
        }
    }

    void expectClosing(TokenKind closing, std::size_t open) {
        const Token& token = lexer_.peek();
        if (token.kind == closing) {
            lexer_.next();
            return;
        }
        if (token.kind == TokenKind::End || token.kind == TokenKind::Newline) {
            throw SyntaxError(open, kUnbalanced);
        }
        throw unexpected(token);
    }

    std::vector<std::vector<Expr>> parseRows(TokenKind closing, std::size_t open) {
        std::vector<std::vector<Expr>> rows(1);
        bool needSeparator = false;
        for (;;) {
            const Token& token = lexer_.peek();
            if (token.kind == closing) {
                lexer_.next();
                break;
            }
            switch (token.kind) {
            case TokenKind::Semicolon:
            case TokenKind::Newline:
                lexer_.next();
                rows.emplace_back();
                needSeparator = false;
                continue;
            case TokenKind::Comma:
                if (!needSeparator) {
                    throw SyntaxError(token.offset, kInvalidExpression);
                }
                lexer_.next();
                needSeparator = false;
                continue;
            case TokenKind::End:
                throw SyntaxError(open, kUnbalanced);
            default:
                break;
            }
            if (needSeparator && !token.spaceBefore) {
                throw unexpected(token);
            }
            rows.back().push_back(parseExpr(Context::Bracket));
            needSeparator = true;
        }
        std::vector<std::vector<Expr>> filled;
        for (auto& row : rows) {
            if (!row.empty()) {
                filled.push_back(std::move(row));
            }
        }
        return filled;
    }

    void rejectKeyword(const Token& token) const {
        if (isKeyword(token.text)) {
            throw SyntaxError(token.offset,
                              "The '" + token.text + "' keyword is not supported by mexrun.");
        }
    }

    static SyntaxError unexpected(const Token& token) {
        switch (token.kind) {
        case TokenKind::Operator:
            if (token.text == "'" || token.text == ".'") {
                return SyntaxError(token.offset, "The transpose operator is not supported by mexrun.");
            }
            [[fallthrough]];
        case TokenKind::Plus:
        case TokenKind::Minus:
        case TokenKind::Tilde:
            return SyntaxError(token.offset,
                               "The '" + token.text + "' operator is not supported by mexrun.");
        case TokenKind::RParen:
        case TokenKind::RBracket:
        case TokenKind::RBrace:
            return SyntaxError(token.offset, kUnbalanced);
        case TokenKind::End:
        case TokenKind::Newline:
            return SyntaxError(token.offset, kIncomplete);
        default:
            return SyntaxError(token.offset, kInvalidExpression);
        }
    }

    Lexer lexer_;
    std::set<std::string> variables_;
    int depth_ = 0;
};

}  // namespace

bool isKeyword(std::string_view name) {
    for (const std::string_view keyword : kKeywords) {
        if (keyword == name) {
            return true;
        }
    }
    return false;
}

std::vector<Statement> parseScript(std::string_view source, const std::set<std::string>& variables) {
    return Parser(source, variables).parseAll();
}

}  // namespace mexrun
