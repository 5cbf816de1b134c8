#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the whole page as one file (zarvento.html) from the built site: the program's script and
the page's in one inline module, the WebAssembly, the font and the icon inside as base64. It opens
from disk (file://), where a browser fetches no other file, and from any server.

Usage: SingleFile.py SITE_DIR OUTPUT"""
import base64
import hashlib
import os
import re
import sys


def read(site, name, mode="r"):
    encoding = None if "b" in mode else "utf-8"
    with open(os.path.join(site, name), mode, encoding=encoding) as f:
        return f.read()


def replace_once(text, old, new, what):
    """`text` with its one `old` replaced by `new`; stops the build when `old` is not there once
    (a changed page must change this script too)."""
    if text.count(old) != 1:
        sys.exit("SingleFile.py: %s found %d times" % (what, text.count(old)))
    return text.replace(old, new)


def digest(text):
    """A Content-Security-Policy source naming an inline script or style by its SHA-256."""
    return "sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode()


def base64_of(site, name):
    return base64.b64encode(read(site, name, "rb")).decode("ascii")


def main(site, output):
    program = replace_once(read(site, "zarvento.js"), "export default createZarvento;", "",
                           "the program's export")
    page = read(site, "page.js")
    page = replace_once(page, "var selfContained = false;", "var selfContained = true;",
                        "the page's selfContained")
    page = replace_once(page, """function wasmSource() {
  return fetch('zarvento.wasm', {credentials: 'same-origin'});
}""", """var WASM = '%s';
function wasmSource() {
  var text = atob(WASM), bytes = new Uint8Array(text.length);
  for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
  return Promise.resolve(new Response(bytes, {headers: {'Content-Type': 'application/wasm'}}));
}""" % base64_of(site, "zarvento.wasm"), "the page's wasmSource")
    page = re.sub(r"function programFactory\(\) \{\n.*?\n\}\n",
                  "function programFactory() { return Promise.resolve(createZarvento); }\n",
                  page, count=1, flags=re.S)
    if "import(" in page:
        sys.exit("SingleFile.py: the page's programFactory not replaced")
    script = program + "\n" + page
    if "</script" in script.lower():
        sys.exit("SingleFile.py: the script holds a closing tag")

    css = replace_once(read(site, "page.css"), 'url("fonts/window.woff2")',
                       'url("data:font/woff2;base64,%s")' % base64_of(site, "fonts/window.woff2"),
                       "the font's address")
    # The window's arrangements for other rooms go into the same style sheet.
    css += "\n" + read(site, "arrangements.css")
    html = read(site, "index.html")
    html = replace_once(html, '<link rel="stylesheet" href="arrangements.css">\n', "",
                        "the arrangements' style sheet")
    icon = "data:image/svg+xml;base64," + base64_of(site, "icons/icon.svg")
    html = replace_once(html, 'href="icons/icon.svg"', 'href="%s"' % icon, "the icon")
    # Links to other files of the site: none is there next to the single file.
    html = re.sub(r'<link rel="(manifest|apple-touch-icon|preload|modulepreload)"[^>]*>\n', "",
                  html)
    html = replace_once(html, '<link rel="stylesheet" href="page.css">',
                        "<style>\n%s</style>" % css, "the style sheet")
    html = replace_once(html, '<script type="module" src="page.js"></script>',
                        '<script type="module">\n%s</script>' % script, "the page's script")
    # The policy: the one script and the one style sheet inside, named by their digests.
    policy = ("default-src 'none'; script-src '%s' 'wasm-unsafe-eval'; style-src '%s'; "
              "img-src data:; font-src data:; base-uri 'none'; form-action 'none'"
              % (digest("\n%s" % script), digest("\n%s" % css)))
    html = re.sub(r'(<meta http-equiv="Content-Security-Policy" content=")[^"]*"',
                  lambda m: m.group(1) + policy + '"', html, count=1)
    if policy not in html:
        sys.exit("SingleFile.py: the page's Content-Security-Policy not found")
    if re.search(r'(href|src)="(?!data:|#)', html.replace('href="zarvento.html"', "")):
        sys.exit("SingleFile.py: the page still names another file")
    with open(output + ".tmp", "w", encoding="utf-8") as f:
        f.write(html)
    os.replace(output + ".tmp", output)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
