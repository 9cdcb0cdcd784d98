#include "engine/data/json_outline_scan.h"

#include <string>

namespace engine {

namespace {

using Kind = nlohmann::json::value_t;

// Longest integer part left to the scan: 18 digits always fit a 64-bit integer, and with an
// exponent of at most two digits a number stays far inside a double's range.
constexpr size_t kMaxIntegerDigits = 18;
constexpr size_t kMaxExponentDigits = 2;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Recursive descent over the grammar the library accepts (strict, no comments); every function
// returns false where the text leaves that grammar, or where the scan leaves the text to the
// library.
class OutlineScan {
  public:
    OutlineScan(std::string_view text, const JsonLimits& limits) : text_(text), limits_(limits) {}

    std::optional<JsonOutline> Run() {
        JsonOutline outline;
        SkipSpace();
        outline.isObject = Peek() == '{';
        if (!Value(outline.isObject ? &outline : nullptr)) return std::nullopt;
        SkipSpace();
        if (pos_ != text_.size()) return std::nullopt;
        return outline;
    }

  private:
    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

    void SkipSpace() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
            ++pos_;
        }
    }

    // One value; members of the top-level object go into *top, the kind of the value into
    // *kind and a string's text into *text, each when asked.
    bool Value(JsonOutline* top = nullptr, Kind* kind = nullptr, std::string* text = nullptr) {
        auto is = [&](Kind k) {
            if (kind) *kind = k;
            return true;
        };
        switch (Peek()) {
            case '{':
                return is(Kind::object) && Container('}', top);
            case '[':
                return is(Kind::array) && Container(']', nullptr);
            case '"':
                return is(Kind::string) && String(text);
            case 't':
                return is(Kind::boolean) && Literal("true");
            case 'f':
                return is(Kind::boolean) && Literal("false");
            case 'n':
                return is(Kind::null) && Literal("null");
            default:
                return Number(kind);
        }
    }

    bool Container(char close, JsonOutline* top) {
        if (++depth_ > limits_.maxDepth) return false;
        ++pos_;
        SkipSpace();
        if (Peek() == close) {
            ++pos_;
            --depth_;
            return true;
        }
        for (size_t items = 1;; ++items) {
            if (close == ']') {
                if (items > limits_.maxArrayItems || !Value()) return false;
            } else if (!Member(top)) {
                return false;
            }
            SkipSpace();
            const char next = Peek();
            ++pos_;
            if (next == close) {
                --depth_;
                return true;
            }
            if (next != ',') return false;
            SkipSpace();
        }
    }

    // A key, its colon and its value; at the top level kept as the library's outline keeps it
    // (a repeated key takes the later kind, and the text of the later string).
    bool Member(JsonOutline* top) {
        std::string key;
        if (Peek() != '"' || !String(top ? &key : nullptr)) return false;
        SkipSpace();
        if (Peek() != ':') return false;
        ++pos_;
        SkipSpace();
        if (!top) return Value();
        Kind kind;
        std::string text;
        if (!Value(nullptr, &kind, &text)) return false;
        JsonOutline::Member& member = top->members[key];
        member.kind = kind;
        if (kind == Kind::string) member.text = std::move(text);
        return true;
    }

    bool String(std::string* out) {
        ++pos_;
        size_t run = pos_;
        auto keepRun = [&] {
            if (out) out->append(text_.substr(run, pos_ - run));
        };
        while (pos_ < text_.size()) {
            const auto c = static_cast<unsigned char>(text_[pos_]);
            if (c == '"') {
                keepRun();
                ++pos_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                keepRun();
                const char escaped = Escaped(pos_ + 1 < text_.size() ? text_[pos_ + 1] : '\0');
                if (!escaped) return false;
                if (out) out->push_back(escaped);
                pos_ += 2;
                run = pos_;
                continue;
            }
            if (c < 0x80) {
                ++pos_;
                continue;
            }
            const size_t length = Utf8Sequence();
            if (length == 0) return false;
            pos_ += length;
        }
        return false;
    }

    // The character a two-character escape stands for; '\0' for \u (left to the library) and for
    // what is no escape.
    static char Escaped(char c) {
        switch (c) {
            case '"':
                return '"';
            case '\\':
                return '\\';
            case '/':
                return '/';
            case 'b':
                return '\b';
            case 'f':
                return '\f';
            case 'n':
                return '\n';
            case 'r':
                return '\r';
            case 't':
                return '\t';
            default:
                return '\0';
        }
    }

    // Bytes of the well-formed UTF-8 sequence at pos_ (the ranges the library accepts), 0 if
    // there is none.
    size_t Utf8Sequence() const {
        auto byte = [&](size_t i) -> unsigned {
            return pos_ + i < text_.size() ? static_cast<unsigned char>(text_[pos_ + i]) : 0u;
        };
        auto in = [](unsigned b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; };
        const unsigned lead = byte(0);
        if (in(lead, 0xC2, 0xDF)) return in(byte(1), 0x80, 0xBF) ? 2 : 0;
        if (in(lead, 0xE0, 0xEF)) {
            const unsigned lo = lead == 0xE0 ? 0xA0 : 0x80, hi = lead == 0xED ? 0x9F : 0xBF;
            return in(byte(1), lo, hi) && in(byte(2), 0x80, 0xBF) ? 3 : 0;
        }
        if (in(lead, 0xF0, 0xF4)) {
            const unsigned lo = lead == 0xF0 ? 0x90 : 0x80, hi = lead == 0xF4 ? 0x8F : 0xBF;
            return in(byte(1), lo, hi) && in(byte(2), 0x80, 0xBF) && in(byte(3), 0x80, 0xBF) ? 4
                                                                                             : 0;
        }
        return 0;
    }

    bool Literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    bool Digits(size_t* count = nullptr) {
        const size_t start = pos_;
        while (IsDigit(Peek())) ++pos_;
        if (count) *count = pos_ - start;
        return pos_ > start;
    }

    bool Number(Kind* kind) {
        const bool negative = Peek() == '-';
        if (negative) ++pos_;
        size_t integerDigits = 1;
        if (Peek() == '0')
            ++pos_;
        else if (!Digits(&integerDigits))
            return false;
        if (integerDigits > kMaxIntegerDigits) return false;
        bool fraction = false;
        if (Peek() == '.') {
            ++pos_;
            if (!Digits()) return false;
            fraction = true;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++pos_;
            if (Peek() == '+' || Peek() == '-') ++pos_;
            size_t exponentDigits = 0;
            if (!Digits(&exponentDigits) || exponentDigits > kMaxExponentDigits) return false;
            fraction = true;
        }
        if (kind)
            *kind = fraction   ? Kind::number_float
                    : negative ? Kind::number_integer
                               : Kind::number_unsigned;
        return true;
    }

    std::string_view text_;
    const JsonLimits& limits_;
    size_t pos_ = 0;
    int depth_ = 0;
};

}  // namespace

std::optional<JsonOutline> ScanJsonOutline(std::string_view text, const JsonLimits& limits) {
    return OutlineScan(text, limits).Run();
}

}  // namespace engine
