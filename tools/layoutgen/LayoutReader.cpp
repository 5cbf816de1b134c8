// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/layoutgen/LayoutReader.h"

#include "platform/rtl/Exceptions.h"

namespace {

// ASCII only: the C library's classification follows the locale, where a byte of a UTF-8
// sequence may count as a letter.
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isIdentifierStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool isIdentifierChar(char c) {
  return isIdentifierStart(c) || isDigit(c);
}

// The result is a view into the caller's buffer, so it is valid only as long as that text.
// Dropping '\r' lets files with CRLF line ends read the same as those with LF.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// With `dotted`, a dot counts only between two names: "Font.Height" passes, while "Font.",
// "Font..Height" and "Font.4" fail.
bool isName(std::string_view s, bool dotted) {
  if (s.empty() || !isIdentifierStart(s.front())) return false;
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (!isIdentifierChar(s[i]) &&
        !(dotted && s[i] == '.' && i + 1 < s.size() && isIdentifierStart(s[i + 1])))
      return false;
  }
  return true;
}

// Expects `s` already trimmed. The first character settles the kind: a quote starts a text, a
// letter or '_' an identifier, and the rest must be a whole number.
LayoutValue parseValue(std::string_view s, int line) {
  LayoutValue value;
  if (s.empty()) ThrowLayoutError(line, "missing value");
  if (s.front() == '\'') {
    value.kind = LayoutValue::Kind::Text;
    std::size_t i = 1;
    for (;;) {
      if (i >= s.size()) ThrowLayoutError(line, "unterminated text");
      if (s[i] == '\'') {
        // The doubled quote must be tested before the closing one. 'It''s' gives It's, and ''
        // alone, with nothing after its second quote, gives an empty text.
        if (i + 1 < s.size() && s[i + 1] == '\'') {
          value.text += '\'';
          i += 2;
          continue;
        }
        if (i + 1 != s.size()) ThrowLayoutError(line, "unexpected characters after text");
        return value;
      }
      value.text += s[i++];
    }
  }
  if (isName(s, false)) {
    value.kind = LayoutValue::Kind::Identifier;
    value.text = std::string(s);
    return value;
  }
  // At most nine digits after an optional minus, so the range is -999999999 to 999999999. That
  // fits a 32-bit int, and std::stoll below cannot overflow. A lone "-" is refused.
  std::size_t i = s.front() == '-' ? 1 : 0;
  if (i == s.size() || s.size() - i > 9)
    ThrowLayoutError(line, "bad value '" + std::string(s) + "'");
  for (std::size_t j = i; j < s.size(); ++j)
    if (!isDigit(s[j])) ThrowLayoutError(line, "bad value '" + std::string(s) + "'");
  value.kind = LayoutValue::Kind::Integer;
  value.integer = std::stoll(std::string(s));
  return value;
}

}  // namespace

void ThrowLayoutError(int line, const std::string& what) {
  throw EReadError("layout line " + std::to_string(line) + ": " + what);
}

// A stack of open objects stands in for recursion: "object" pushes, a property goes to the top
// one, and "end" moves the top one into its parent, or into `root` if none is left.
LayoutObject ReadLayout(std::string_view text) {
  std::vector<LayoutObject> open;  // the objects whose "end" is still to come
  LayoutObject root;
  bool haveRoot = false;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    const std::string_view raw = text.substr(0, newline);
    // A last line without a newline is taken whole; removing all of it ends the loop.
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    // Counted before blank lines and comments are skipped, so that the numbers stored and reported
    // match the file.
    ++lineNumber;
    const std::string_view line = trim(raw);
    if (line.empty() || line.front() == '#') continue;

    if (line.substr(0, 7) == "object ") {
      const std::string_view rest = trim(line.substr(7));
      const std::size_t colon = rest.find(':');
      if (colon == std::string_view::npos)
        ThrowLayoutError(lineNumber, "expected 'object Name: Class'");
      const std::string_view name = trim(rest.substr(0, colon));
      const std::string_view className = trim(rest.substr(colon + 1));
      if (!isName(name, false) || !isName(className, false))
        ThrowLayoutError(lineNumber, "expected 'object Name: Class'");
      // An empty stack after a first object means the root is already closed.
      if (haveRoot && open.empty()) ThrowLayoutError(lineNumber, "a second top-level object");
      LayoutObject object;
      object.name = std::string(name);
      object.className = std::string(className);
      object.line = lineNumber;
      open.push_back(std::move(object));
      haveRoot = true;
    } else if (line == "end") {
      if (open.empty()) ThrowLayoutError(lineNumber, "'end' without 'object'");
      LayoutObject done = std::move(open.back());
      open.pop_back();
      if (open.empty()) {
        root = std::move(done);
      } else {
        // After the pop, the top of the stack is the parent. Siblings close in the order they
        // open, so `children` keeps the file's order.
        open.back().children.push_back(std::move(done));
      }
    } else {
      if (open.empty()) ThrowLayoutError(lineNumber, "property outside any object");
      // The first '=' splits the line, so a text value may itself contain one.
      const std::size_t equals = line.find('=');
      if (equals == std::string_view::npos)
        ThrowLayoutError(lineNumber, "expected 'Property = value'");
      const std::string_view name = trim(line.substr(0, equals));
      // "object" and "end" open and close objects; as property names they could not be
      // written out again and read back the same.
      if (!isName(name, true) || name == "object" || name == "end")
        ThrowLayoutError(lineNumber, "bad property name '" + std::string(name) + "'");
      // Repeated names are kept, in file order.
      open.back().properties.push_back(
          {std::string(name), parseValue(trim(line.substr(equals + 1)), lineNumber), lineNumber});
    }
  }
  // The innermost open object is named, with the number of the last line read.
  if (!open.empty()) ThrowLayoutError(lineNumber, "missing 'end' for " + open.back().name);
  if (!haveRoot) ThrowLayoutError(lineNumber, "no object");
  return root;
}
