// SPDX-License-Identifier: GPL-3.0-or-later
// The layout reader on any text: it either reads a tree, which written out again reads back
// the same, or throws EReadError naming the line; nothing else.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/rtl/Exceptions.h"
#include "tools/layoutgen/LayoutReader.h"

namespace {

// Prints the reason and aborts, which the fuzzer records as a crash of the current input. It
// throws nothing, so calling it inside a try block below cannot land in that block's catch.
[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "ReadLayout: %s\n", what);
  std::abort();
}

// Writes the tree in the reader's own syntax: a header line, the properties, the children one
// after another by recursion, then the closing "end".
void write(const LayoutObject& object, std::string& out) {
  out += "object " + object.name + ": " + object.className + "\n";
  for (const LayoutProperty& property : object.properties) {
    out += property.name + " = ";
    switch (property.value.kind) {
      case LayoutValue::Kind::Integer:
        out += std::to_string(property.value.integer);
        break;
      case LayoutValue::Kind::Identifier:
        out += property.value.text;
        break;
      case LayoutValue::Kind::Text:
        out += '\'';
        // A quote inside a text is doubled so that it does not end the text early: a'b is written
        // as 'a''b'.
        for (const char c : property.value.text)
          out += c == '\'' ? std::string("''") : std::string(1, c);
        out += '\'';
        break;
    }
    out += "\n";
  }
  for (const LayoutObject& child : object.children) write(child, out);
  out += "end\n";
}

// Compares names, order and values in depth. The sizes are compared first, which keeps the
// indexing of b within bounds in both loops.
bool same(const LayoutObject& a, const LayoutObject& b) {
  if (a.name != b.name || a.className != b.className) return false;
  if (a.properties.size() != b.properties.size() || a.children.size() != b.children.size())
    return false;
  for (std::size_t i = 0; i < a.properties.size(); ++i) {
    const LayoutProperty& p = a.properties[i];
    const LayoutProperty& q = b.properties[i];
    // Integer and text are both compared whatever the kind, so the field a kind does not use must
    // also come out equal from two reads.
    if (p.name != q.name || p.value.kind != q.value.kind || p.value.integer != q.value.integer ||
        p.value.text != q.value.text)
      return false;
  }
  for (std::size_t i = 0; i < a.children.size(); ++i)
    if (!same(a.children[i], b.children[i])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  LayoutObject tree;
  try {
    tree = ReadLayout(text);
  } catch (const EReadError& e) {
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    if (e.Message().rfind("layout line ", 0) != 0) fail("an error without its line");
    return 0;
  }
  std::string written;
  write(tree, written);
  try {
    if (!same(ReadLayout(written), tree)) fail("a tree written out reads back different");
  } catch (const EReadError&) {
    fail("a tree written out does not read back");
  }
  return 0;
}
