#!/usr/bin/env python3
"""The plug-in's folders stay in layers, the object stays in plugin/.

Fails (exit 1, one line a finding) when
- a folder of the plug-in includes one above it: common/ includes no other part, tracking/ and
  settings/ only common/, overlay/ common/ and tracking/; plugin/ may include them all;
- a C++ file outside plugin/ includes plugin/veltrace.h or names Veltrace in its code (strings and
  comments aside: the sandbox serves the "Veltrace" data folder, the page's check box says it).
tests/, bench/ and fuzz/ drive the plug-in object on purpose and are left out of the second rule.

usage: plugin_layers_check.py ROOT
"""
import pathlib
import re
import sys

BELOW = {
    "common": set(),
    "tracking": {"common"},
    "settings": {"common"},
    "overlay": {"common", "tracking"},
    "plugin": {"common", "tracking", "settings", "overlay"},
}
DRIVE_THE_OBJECT = {"tests", "bench", "fuzz"}
SKIPPED = {"build", ".git", "windows"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/[^"]*"', re.M)
# String and character literals (raw strings need no care here: none holds a quote) and comments.
LITERALS_AND_COMMENTS = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|//[^\n]*|/\*.*?\*/', re.S)


def sources(root):
    for path in sorted(root.rglob("*")):
        relative = path.relative_to(root)
        if relative.parts[0] in SKIPPED or path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        yield relative, path.read_text(encoding="utf-8", errors="replace")


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    findings = []
    for relative, text in sources(root):
        folder = relative.parts[0] if len(relative.parts) > 1 else ""
        if folder in BELOW:
            for included in INCLUDE.findall(text):
                if included in BELOW and included != folder and included not in BELOW[folder]:
                    findings.append(f"{relative}: {folder}/ includes {included}/, a folder above it")
        if folder == "plugin" or folder in DRIVE_THE_OBJECT:
            continue
        if '"plugin/veltrace.h"' in text:
            findings.append(f"{relative}: includes plugin/veltrace.h outside plugin/")
        if re.search(r"\bVeltrace\b", LITERALS_AND_COMMENTS.sub(" ", text)):
            findings.append(f"{relative}: names Veltrace outside plugin/")
    for finding in findings:
        print(f"plugin layers: {finding}", file=sys.stderr)
    if findings:
        return 1
    print("plugin layers: common/ < tracking/, settings/ < overlay/ < plugin/, and only plugin/ names the object")
    return 0


if __name__ == "__main__":
    sys.exit(main())
