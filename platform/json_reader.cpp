/*
 * Parses JSON text into a tree of JsonValue, and writes text as a JSON string literal.
 * JsonValue::parse hands the text to a JsonParser, whose document() descends through read(), its
 * helpers sharing the one position at_. A malformed value makes read() return false through the
 * levels above it, so the caller gets none rather than part of a tree. The finished tree is walked
 * with operator[], items(), string() and whole().
 */
#include "platform/json_reader.hpp"

#include <cmath>
#include <cstdlib>

namespace zarvella {

// Holds a view of the text, not a copy, so the characters must outlive the parse; the strings in
// the finished tree are copies of their own.
class JsonParser {
 public:
  explicit JsonParser(std::string_view text) : text_(text) {}

  // Only whitespace may follow the value: "1 2" is refused as a whole.
  std::optional<JsonValue> document() {
    JsonValue value;
    if (!read(value, 0)) return std::nullopt;
    space();
    if (at_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  // The root is depth 0, so a value at depth 32 is still read and one at 33 refused. This bounds
  // the recursion of read(), and with it the stack that hostile nesting could use.
  static constexpr int kDeepest = 32;

  void space() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t'))
      ++at_;
  }
  bool take(char c) {
    space();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  // Near the end substr gives a shorter piece, which cannot match, so no check of the length is
  // needed.
  bool word(std::string_view w) {
    if (text_.substr(at_, w.size()) != w) return false;
    at_ += w.size();
    return true;
  }

  bool read(JsonValue& value, int depth) {
    if (depth > kDeepest) return false;
    space();
    if (at_ >= text_.size()) return false;
    char c = text_[at_];
    if (c == '{') {
      ++at_;
      value.kind_ = JsonValue::Kind::Object;
      if (take('}')) return true;
      do {
        // readString skips no whitespace of its own. A name must follow here even after a comma,
        // so an object with a trailing comma is refused.
        space();
        std::string name;
        if (!readString(name) || !take(':')) return false;
        JsonValue member;
        if (!read(member, depth + 1)) return false;
        // A name that occurs twice keeps its last value.
        value.members_.insert_or_assign(std::move(name), std::move(member));
      } while (take(','));
      return take('}');
    }
    if (c == '[') {
      ++at_;
      value.kind_ = JsonValue::Kind::Array;
      if (take(']')) return true;
      do {
        // The item is read in place: the recursion grows the item's own vectors and not this one,
        // so the reference to back() stays valid.
        value.items_.emplace_back();
        if (!read(value.items_.back(), depth + 1)) return false;
      } while (take(','));
      return take(']');
    }
    if (c == '"') {
      value.kind_ = JsonValue::Kind::String;
      return readString(value.text_);
    }
    if (word("null")) return true;
    if (word("true") || word("false")) {
      value.kind_ = JsonValue::Kind::Bool;
      // at_ already stands past the word, so the two letters before it are "ue" for true and "se"
      // for false.
      value.flag_ = text_[at_ - 1] == 'e' && text_[at_ - 2] == 'u';
      return true;
    }
    return readNumber(value);
  }

  // Gathers the characters a number may hold and leaves the judgement to strtod, which must use
  // them all: "1-2" is gathered whole, but strtod stops after the 1, so it is refused. An
  // overflowing "1e999" becomes infinity and is refused too.
  bool readNumber(JsonValue& value) {
    size_t start = at_;
    if (at_ < text_.size() && text_[at_] == '-') ++at_;
    size_t digits = at_;
    while (at_ < text_.size() && ((text_[at_] >= '0' && text_[at_] <= '9') || text_[at_] == '.' ||
                                  text_[at_] == 'e' || text_[at_] == 'E' || text_[at_] == '+' ||
                                  (text_[at_] == '-' && at_ > digits)))
      ++at_;
    if (at_ == digits || at_ - start > 40) return false;
    // strtod needs a terminating zero, which a string_view does not promise.
    std::string number(text_.substr(start, at_ - start));
    char* end = nullptr;
    value.number_ = std::strtod(number.c_str(), &end);
    if (end != number.c_str() + number.size() || !std::isfinite(value.number_)) return false;
    value.kind_ = JsonValue::Kind::Number;
    return true;
  }

  // The lead byte tells the length and each later byte carries six bits: 0xE9 becomes C3 A9, and
  // 0x20AC becomes E2 82 AC.
  static void appendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
      out += char(code);
    } else if (code < 0x800) {
      out += char(0xC0 | (code >> 6));
      out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += char(0xE0 | (code >> 12));
      out += char(0x80 | ((code >> 6) & 0x3F));
      out += char(0x80 | (code & 0x3F));
    } else {
      out += char(0xF0 | (code >> 18));
      out += char(0x80 | ((code >> 12) & 0x3F));
      out += char(0x80 | ((code >> 6) & 0x3F));
      out += char(0x80 | (code & 0x3F));
    }
  }

  bool hex4(uint32_t& code) {
    if (at_ + 4 > text_.size()) return false;
    code = 0;
    for (int i = 0; i < 4; ++i) {
      char h = text_[at_++];
      code <<= 4;
      if (h >= '0' && h <= '9') code |= uint32_t(h - '0');
      else if (h >= 'a' && h <= 'f') code |= uint32_t(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F') code |= uint32_t(h - 'A' + 10);
      else return false;
    }
    return true;
  }

  bool readString(std::string& out) {
    if (at_ >= text_.size() || text_[at_] != '"') return false;
    ++at_;
    while (at_ < text_.size()) {
      char c = text_[at_++];
      if (c == '"') return true;
      // Compared as unsigned, since a UTF-8 byte of 0x80 or more can be a negative char and would
      // be taken for a control character.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= text_.size()) return false;
      char e = text_[at_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          uint32_t code = 0;
          if (!hex4(code)) return false;
          // Code points above 0xFFFF come as two escapes, ten bits in each: D83D then DE00 gives
          // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Half a pair has no UTF-8 form, so it is
          // refused.
          if (code >= 0xD800 && code < 0xDC00) {
            uint32_t low = 0;
            if (!word("\\u") || !hex4(low) || low < 0xDC00 || low >= 0xE000) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          } else if (code >= 0xDC00 && code < 0xE000) {
            return false;
          }
          appendUtf8(out, code);
          break;
        }
        default: return false;
      }
    }
    return false;
  }

  std::string_view text_;
  size_t at_ = 0;
};

std::optional<JsonValue> JsonValue::parse(std::string_view text) {
  return JsonParser(text).document();
}

// The shared null value lets lookups be chained without checks: ["error"]["message"] on a body
// with neither ends in a null, whose string() is none.
const JsonValue& JsonValue::operator[](std::string_view name) const {
  static const JsonValue none;
  auto found = members_.find(name);
  return found == members_.end() ? none : found->second;
}

std::optional<std::string> JsonValue::string() const {
  if (kind_ != Kind::String) return std::nullopt;
  return text_;
}

std::optional<int64_t> JsonValue::whole() const {
  if (kind_ != Kind::Number || number_ != std::floor(number_) || std::fabs(number_) > 9e15)
    return std::nullopt;
  return int64_t(number_);
}

std::string jsonQuoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      static const char digits[] = "0123456789abcdef";
      out += "\\u00";
      out += digits[(c >> 4) & 0xF];
      out += digits[c & 0xF];
    } else {
      out += c;
    }
  }
  return out + '"';
}

}  // namespace zarvella
