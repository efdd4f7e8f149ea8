/*
 * Turns the text of a layout file into a tree of LayoutNode and finds nodes in that tree by path.
 * LayoutParser goes line by line: the indent gives the depth, LineReader splits the rest into
 * words, parseLine and applyAttribute fill a node, and addChildren hangs it, or its numbered
 * copies, under the open parent. The first error ends the parse with a Failure that names the
 * file, and the line where one applies, so a caller gets a whole tree or a message and not a
 * partial tree.
 */
#include "core/layout.hpp"

#include <algorithm>
#include <optional>

#include "seam/number_text.hpp"

namespace zarvella {

namespace {

// The error text in parse spells this limit out as 1 MiB, so the two change together.
constexpr size_t kMaxLayoutBytes = 1 << 20;
// Bounds each side of a repeat= and also their product: 40x25 makes 1000 and passes, 40x26 makes
// 1040 and fails.
constexpr int kMaxRepeat = 1000;

struct Kind {
  std::string_view word;
  ElementKind kind;
};
constexpr Kind kKinds[] = {
    {"button", ElementKind::Button},       {"text", ElementKind::TextField},
    {"panel", ElementKind::Panel},         {"group", ElementKind::Group},
    {"picture", ElementKind::Picture},     {"strip", ElementKind::PictureStrip},
    {"gauge", ElementKind::Gauge},         {"animation", ElementKind::Animation},
    {"oneshot", ElementKind::OneShotClip},
};

bool isNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

// The allowed characters leave out '/', which separates the names in findLayoutNode's paths, and
// '*', which parseLine takes as the repeat mark.
bool isName(std::string_view text) {
  if (text.empty() || text.size() > 64) return false;
  for (char c : text) {
    if (!isNameChar(c)) return false;
  }
  return true;
}

// Reads one line's words; a quoted value keeps its blanks and takes \" \\ and \n escapes.
class LineReader {
 public:
  explicit LineReader(std::string_view line) : line_(line) {}

  // The next word, or nullopt at the end; sets error on an unclosed quote.
  std::optional<std::string> next(std::string& error) {
    while (pos_ < line_.size() && line_[pos_] == ' ') ++pos_;
    if (pos_ >= line_.size()) return std::nullopt;
    std::string word;
    bool quoted = false;
    while (pos_ < line_.size()) {
      char c = line_[pos_++];
      if (!quoted && c == ' ') break;
      if (c == '"') {
        // A quote only switches the meaning of blanks and does not end the word, so text="Play
        // now" comes out as the single word text=Play now.
        quoted = !quoted;
        continue;
      }
      // Taking the escaped character here keeps \" from reaching the quote test and closing the
      // text. Outside quotes a backslash is an ordinary character.
      if (quoted && c == '\\' && pos_ < line_.size()) {
        char escaped = line_[pos_++];
        word += escaped == 'n' ? '\n' : escaped;
        continue;
      }
      word += c;
    }
    if (quoted) error = "a quoted text is not closed";
    return word;
  }

 private:
  std::string_view line_;
  size_t pos_ = 0;
};

// Splits at the first comma, so 10,20 gives 10 and 20; both halves must parse or there is no pair.
std::optional<std::pair<double, double>> parsePair(std::string_view text) {
  size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  auto first = parseReal(text.substr(0, comma));
  auto second = parseReal(text.substr(comma + 1));
  if (!first || !second) return std::nullopt;
  return std::pair{*first, *second};
}

struct Repeat {
  int columns = 0;
  int rows = 0;
  double stepX = 0;
  double stepY = 0;
};

// What one line yields before it joins the tree. A set repeat makes node the pattern for the
// copies rather than a node of its own.
struct ParsedLine {
  int depth = 0;
  LayoutNode node;
  std::optional<Repeat> repeat;
};

class LayoutParser {
 public:
  explicit LayoutParser(std::string_view fileName) : fileName_(fileName) {}

  Expected<LayoutNode> parse(std::string_view text) {
    if (text.size() > kMaxLayoutBytes) return fail(0, "", "the file is larger than 1 MiB");
    std::vector<LayoutNode*> open;  // the open parents, by depth
    std::optional<LayoutNode> top;
    int lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(start, end - start);
      start = end + 1;
      ++lineNumber;
      // Lines that end in CRLF still carry the '\r', which would otherwise become part of the last
      // word.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      size_t first = line.find_first_not_of(' ');
      // Blank lines and comments are skipped after lineNumber has been raised, so the numbers in
      // messages match the file.
      if (first == std::string_view::npos || line[first] == '#') {
        if (end == text.size()) break;
        continue;
      }
      ParsedLine parsed;
      if (auto failure = parseLine(line, lineNumber, parsed)) return *failure;
      if (parsed.depth == 0) {
        if (top) return fail(lineNumber, "", "a layout has one top element");
        top = std::move(parsed.node);
        open = {&*top};
        continue;
      }
      if (!top) return fail(lineNumber, "", "the first element must not be indented");
      // After a line of depth 1, open holds the top and that element, so depth 2 is accepted and
      // depth 3 is refused.
      if (parsed.depth > static_cast<int>(open.size())) {
        return fail(lineNumber, "", "indented more than one step below its parent");
      }
      // Leaves the ancestors of the new node, the last being its parent. Dropping deeper entries
      // first matters, because addChildren may reallocate parent->children and move the siblings
      // they point to; the ancestors themselves lie in other vectors and stay put.
      open.resize(parsed.depth);
      LayoutNode* parent = open.back();
      if (auto failure = addChildren(*parent, std::move(parsed), lineNumber)) return *failure;
      // After a repeat this is the last copy, so lines indented below it become children of that
      // copy alone.
      open.push_back(&parent->children.back());
      if (end == text.size()) break;
    }
    if (!top) return fail(lineNumber, "", "the layout holds no element");
    return std::move(*top);
  }

 private:
  Failure fail(int line, std::string_view field, std::string_view message) const {
    std::string text(fileName_);
    if (line > 0) text += ":" + std::to_string(line);
    text += ": ";
    if (!field.empty()) text += "field '" + std::string(field) + "': ";
    text += message;
    return Failure{text};
  }

  std::optional<Failure> addChildren(LayoutNode& parent, ParsedLine parsed, int line) {
    std::vector<LayoutNode> made;
    if (parsed.repeat) {
      const Repeat& repeat = *parsed.repeat;
      std::string prefix = parsed.node.name;
      int index = 0;
      for (int row = 0; row < repeat.rows; ++row) {
        for (int column = 0; column < repeat.columns; ++column) {
          LayoutNode copy = parsed.node;
          // Copies are numbered from 1, row by row. With cell*, repeat=3x2 and step=50,40 the
          // first row holds cell1 to cell3, and cell5, at row 1 and column 1, lies 50,40 away from
          // cell1.
          copy.name = prefix + std::to_string(++index);
          copy.x += column * repeat.stepX;
          copy.y += row * repeat.stepY;
          made.push_back(std::move(copy));
        }
      }
    } else {
      made.push_back(std::move(parsed.node));
    }
    for (LayoutNode& node : made) {
      // Each node is added before the next is checked, so a generated name such as cell3 is also
      // caught when it meets one written by hand.
      for (const LayoutNode& sibling : parent.children) {
        if (sibling.name == node.name) {
          return fail(line, "name", "'" + node.name + "' stands twice under '" + parent.name + "'");
        }
      }
      parent.children.push_back(std::move(node));
    }
    return std::nullopt;
  }

  std::optional<Failure> parseLine(std::string_view line, int lineNumber, ParsedLine& out) {
    size_t indent = line.find_first_not_of(' ');
    // Covers the whole line, so a tab inside a quoted text is refused too.
    if (line.find('\t') != std::string_view::npos) {
      return fail(lineNumber, "", "tabs are not allowed; indent with two blanks");
    }
    if (indent % 2 != 0) return fail(lineNumber, "", "indent by two blanks per level");
    out.depth = static_cast<int>(indent / 2);
    LineReader reader(line.substr(indent));
    std::string error;
    auto name = reader.next(error);
    auto kindWord = reader.next(error);
    if (!error.empty()) return fail(lineNumber, "", error);
    if (!name || !kindWord) return fail(lineNumber, "kind", "expected a name and a kind");
    LayoutNode& node = out.node;
    node.line = lineNumber;
    // A lone '*' does not count as a repeat; it stays the name and fails isName.
    bool repeated = name->size() > 1 && name->back() == '*';
    node.name = repeated ? name->substr(0, name->size() - 1) : *name;
    if (!isName(node.name)) return fail(lineNumber, "name", "'" + *name + "' is not a name");
    bool knownKind = false;
    for (const Kind& kind : kKinds) {
      if (kind.word == *kindWord) {
        node.kind = kind.kind;
        knownKind = true;
      }
    }
    if (!knownKind) return fail(lineNumber, "kind", "unknown kind '" + *kindWord + "'");
    while (auto word = reader.next(error)) {
      // next returns a word even when its quote is not closed, so error has to be looked at before
      // the word is used.
      if (!error.empty()) return fail(lineNumber, "", error);
      if (auto failure = applyAttribute(*word, lineNumber, out)) return failure;
    }
    if (!error.empty()) return fail(lineNumber, "", error);
    if (repeated != out.repeat.has_value()) {
      return fail(lineNumber, "repeat", "a name ending in '*' goes with repeat=COLUMNSxROWS");
    }
    // The checks across fields wait for the end of the line because fields may come in any order:
    // stopat=5 may stand before pictures=8.
    if (node.stopAt > node.pictures) {
      return fail(lineNumber, "stopat", "beyond the element's last picture");
    }
    // applyAttribute keeps blank sorted, so its last entry is the largest and testing that one
    // covers the list.
    if (!node.blank.empty() && node.blank.back() > node.pictures) {
      return fail(lineNumber, "blank", "beyond the element's last picture");
    }
    if (!node.blank.empty() && node.art.empty()) {
      return fail(lineNumber, "blank", "names pictures of an element without art=");
    }
    if (node.kind == ElementKind::OneShotClip && node.pictures < 4) {
      return fail(lineNumber, "pictures", "a one-shot clip needs at least 4 pictures");
    }
    return std::nullopt;
  }

  std::optional<Failure> applyAttribute(const std::string& word, int line, ParsedLine& out) {
    LayoutNode& node = out.node;
    size_t equals = word.find('=');
    // Without an '=' the position is npos and the key is the whole word. Only the first '='
    // splits, so a text may contain more of them.
    std::string key = word.substr(0, equals);
    std::string value = equals == std::string::npos ? "" : word.substr(equals + 1);
    auto bad = [&](std::string_view why) { return fail(line, key, why); };
    if (equals == std::string::npos) {
      if (key == "hidden") {
        node.visible = false;
      } else if (key == "bold") {
        node.style.bold = true;
      } else if (key == "fit") {
        node.style.fit = true;
      } else {
        return fail(line, key, "unknown field");
      }
      return std::nullopt;
    }
    if (key == "at" || key == "size" || key == "step") {
      auto pair = parsePair(value);
      if (!pair) return bad("expected two numbers X,Y");
      if (key == "at") {
        node.x = pair->first;
        node.y = pair->second;
      } else if (key == "size") {
        if (pair->first < 0 || pair->second < 0) return bad("a size cannot be negative");
        node.width = pair->first;
        node.height = pair->second;
      } else {
        // repeat= stores a new Repeat with zero steps and would wipe a step read earlier, hence
        // the fixed order. Without step= the copies share one position.
        if (!out.repeat) return bad("step goes after repeat=");
        out.repeat->stepX = pair->first;
        out.repeat->stepY = pair->second;
      }
    } else if (key == "pictures") {
      auto count = parseWhole(value, 1, 100000);
      if (!count) return bad("expected a whole number from 1 to 100000");
      node.pictures = static_cast<int>(*count);
    } else if (key == "stopat") {
      auto picture = parseWhole(value, 1, 100000);
      if (!picture) return bad("expected a picture number");
      node.stopAt = static_cast<int>(*picture);
    } else if (key == "blank") {
      // The pictures that show nothing: such a picture is passed over by a tap as if hidden.
      node.blank.clear();
      size_t start = 0;
      // The bound includes value.size() so that the empty piece after a trailing comma, as in 3,
      // is still handed to parseWhole and not silently dropped.
      while (start <= value.size()) {
        size_t comma = value.find(',', start);
        std::string piece = value.substr(start, comma == std::string::npos ? comma : comma - start);
        auto picture = parseWhole(piece, 1, 100000);
        if (!picture) return bad("expected picture numbers N or N,M,...");
        node.blank.push_back(static_cast<int>(*picture));
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
      // unique removes only neighbouring duplicates, so the sort comes first: 7,3,7 becomes 3,7.
      std::sort(node.blank.begin(), node.blank.end());
      node.blank.erase(std::unique(node.blank.begin(), node.blank.end()), node.blank.end());
    } else if (key == "art" || key == "class") {
      if (!isName(value)) return bad("expected a name of letters, digits, '_' or '-'");
      (key == "art" ? node.art : node.clipClass) = value;
    } else if (key == "text") {
      node.text = value;
    } else if (key == "input") {
      if (value != "on" && value != "off") return bad("expected on or off");
      node.pointerInput = value == "on";
    } else if (key == "alpha") {
      auto alpha = parseReal(value);
      if (!alpha || *alpha < 0 || *alpha > 1) return bad("expected a number from 0 to 1");
      node.alpha = *alpha;
    } else if (key == "font") {
      auto size = parseReal(value);
      if (!size || *size < 4 || *size > 400) return bad("expected a size from 4 to 400");
      node.style.fontSize = *size;
    } else if (key == "color") {
      bool ok = value.size() == 7 && value[0] == '#' &&
                value.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
      if (!ok) return bad("expected a colour #rrggbb");
      node.style.color = value;
    } else if (key == "align") {
      if (value != "left" && value != "center" && value != "right") {
        return bad("expected left, center or right");
      }
      node.style.align = value;
    } else if (key == "repeat") {
      size_t by = value.find('x');
      auto columns = parseWhole(value.substr(0, by), 1, kMaxRepeat);
      // Without an 'x' the columns would be read from the whole value, so rows is left empty to
      // make a plain 12 fail.
      auto rows =
          by == std::string::npos ? std::nullopt : parseWhole(value.substr(by + 1), 1, kMaxRepeat);
      if (!columns || !rows || *columns * *rows > kMaxRepeat) {
        return bad("expected COLUMNSxROWS, at most 1000 in all");
      }
      out.repeat = Repeat{static_cast<int>(*columns), static_cast<int>(*rows), 0, 0};
    } else {
      return fail(line, key, "unknown field");
    }
    return std::nullopt;
  }

  // A view, so the caller's name must outlive the parser; parseLayout meets this by parsing within
  // one expression.
  std::string_view fileName_;
};

}  // namespace

// Walks down one name at a time. The top's own name is not part of the path: menu/play looks for
// menu among the top's children, then for play among menu's. An empty path gives the top itself
// and an unmatched name gives null. The result points into the caller's tree and lasts only as
// long as that node stays in place.
const LayoutNode* findLayoutNode(const LayoutNode& top, std::string_view path) {
  const LayoutNode* node = &top;
  while (node && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const LayoutNode* next = nullptr;
    for (const LayoutNode& child : node->children) {
      if (child.name == name) next = &child;
    }
    node = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return node;
}

Expected<LayoutNode> parseLayout(std::string_view fileName, std::string_view text) {
  return LayoutParser(fileName).parse(text);
}

}  // namespace zarvella
