#!/usr/bin/env python3
"""The exact-name check of scripts/windows-cross-check.sh.

Reads two of clang's JSON dumps of one translation unit that includes every header and source of
host/, both over plugin/windows/msvc-std/: one made for x86_64-pc-windows-msvc (MSVC's decorated
names), one for x86_64-w64-mingw32 (Itanium names). Every function that host/ declares and does not
define (an import from the host's library) must have its MSVC name in the list of names the host's
import library exports. Every name the MinGW-built DLL imports from the host must be one of those
declarations, so the MSVC names cover all of the DLL's host imports: an import and a declaration
match when their demangled forms are equal once libstdc++'s dual-ABI marks ("__cxx11::",
"[abi:cxx11]"), which the stand-in does not have, are left out. (A dump over libstdc++ itself would be
some 500 MB.)

clang's JSON dump decorates a destructor as MSVC's "??_D" (the destructor of a class with virtual
bases), where a call compiles to the one MSVC exports; so the destructors' names are taken from the
calls in a translation unit that destroys one object of each class, compiled to LLVM IR.

usage: host_names_check.py ROOT MSVC_DUMP MINGW_DUMP EXPORTED_NAMES DLL_HOST_IMPORTS HOST_TU WORK_DIR CXXFILT
                          -- MSVC_CLANG...
"""

import json
import os
import re
import subprocess
import sys

FUNCTION_KINDS = {"FunctionDecl", "CXXMethodDecl", "CXXConstructorDecl", "CXXDestructorDecl", "CXXConversionDecl"}
SCOPE_KINDS = {"NamespaceDecl", "CXXRecordDecl", "ClassTemplateSpecializationDecl"}
# Declarations whose parent is one of these are at namespace or class scope (not locals).
OUTER_KINDS = {"TranslationUnitDecl", "NamespaceDecl", "CXXRecordDecl", "ClassTemplateSpecializationDecl",
               "LinkageSpecDecl", "FunctionTemplateDecl"}


class Declaration:
    def __init__(self, node, scope, parent_kind, file, line, offset):
        self.kind = node["kind"]
        self.mangled = node["mangledName"]
        self.scope = scope
        self.file = file
        self.line = line
        self.offset = offset
        args = [a for a in node.get("inner", []) if a.get("kind") == "TemplateArgument"]
        self.name = node.get("name", "")
        if args:
            self.name += "<" + ", ".join(template_argument(a) for a in args) + ">"
        self.readable = readable(self.kind, scope, self.name, node.get("type", {}).get("qualType", ""))
        inner_kinds = {child.get("kind") for child in node.get("inner", [])}
        self.defined = ("CompoundStmt" in inner_kinds or "CXXTryStmt" in inner_kinds
                        or bool(node.get("explicitlyDefaulted")) or bool(node.get("explicitlyDeleted"))
                        or (self.kind == "VarDecl" and ("init" in node or (
                            parent_kind != "CXXRecordDecl" and node.get("storageClass") != "extern"))))
        self.skip = bool(node.get("isImplicit")) or bool(node.get("pure"))

    def key(self):
        return (self.file, self.offset, self.name)

    def where(self):
        return f"{self.file}:{self.line}"


def template_argument(arg):
    if arg.get("isNullptr"):
        return "nullptr"
    if "type" in arg:
        return arg["type"].get("qualType", "?")
    if "value" in arg:
        return str(arg["value"])
    return "?"


def readable(kind, scope, name, qual_type):
    """'bool GameSettingPlaylistWrapper::operator bool() const' from the declaration's type."""
    qualified = f"{scope}::{name}" if scope else name
    if kind == "VarDecl":
        return f"{qual_type} {qualified}"
    depth = 0
    for i, c in enumerate(qual_type):
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
        elif c == "(" and depth == 0:
            result, rest = qual_type[:i].strip(), qual_type[i:]
            break
    else:
        return f"{qualified} [{qual_type}]"
    if kind in ("CXXConstructorDecl", "CXXDestructorDecl", "CXXConversionDecl"):
        return qualified + rest
    return f"{result} {qualified}{rest}"


def declarations(dump_path, root):
    """Every function (and variable) with a decorated name that host/ declares, in dump order."""
    with open(dump_path, encoding="utf-8") as f:
        tree = json.load(f)
    found = []
    # clang writes a location's file (and line) only when it differs from the last location written,
    # so the dump is read in order, keeping the last ones seen.
    state = {"file": "", "line": 0, "offset": 0}

    def relative(path):
        path = os.path.normpath(os.path.join(root, path))
        return os.path.relpath(path, root)

    def walk(node, scope, parent_kind):
        if isinstance(node, list):
            for item in node:
                walk(item, scope, parent_kind)
            return
        if not isinstance(node, dict):
            return
        kind = node.get("kind", "")
        where = None
        for key, value in node.items():
            if key == "includedFrom" or key == "inner":
                continue
            if key == "file":
                state["file"] = value
            elif key == "line":
                state["line"] = value
            elif key == "offset":
                state["offset"] = value
            elif isinstance(value, (dict, list)):
                walk(value, scope, kind)
            if key == "loc":
                where = (relative(state["file"]) if state["file"] else "", state["line"], state["offset"])
        if "mangledName" in node and where and parent_kind in OUTER_KINDS and (
                kind in FUNCTION_KINDS or kind == "VarDecl"):
            found.append(Declaration(node, scope, parent_kind, *where))
        inner_scope = scope
        if kind in SCOPE_KINDS and node.get("name") and "inner" in node:
            inner_scope = f"{scope}::{node['name']}" if scope else node["name"]
        if "inner" in node:
            walk(node["inner"], inner_scope, kind)

    sys.setrecursionlimit(20000)
    walk(tree, "", "")
    return found


def host_imports(found):
    """The declarations host/ makes and no file of host/ defines: what a plug-in imports from the host."""
    defined = {d.mangled for d in found if d.defined}
    result = {}
    for d in found:
        if not d.file.startswith("host" + os.sep) or d.skip or d.defined or d.mangled in defined:
            continue
        result.setdefault(d.mangled, d)
    return result


def destructor_names(msvc, host_tu, work_dir, clang):
    """Sets each destructor's name to the one a call to it compiles to."""
    destructors = [d for d in msvc.values() if d.kind == "CXXDestructorDecl"]
    if not destructors:
        return
    source = os.path.join(work_dir, "destroy-each.cpp")
    with open(host_tu, encoding="utf-8") as f:
        text = f.read()
    with open(source, "w", encoding="utf-8") as f:
        f.write(text)
        for i, d in enumerate(destructors):
            # Qualified, so that even a virtual destructor is called directly, by its name.
            f.write(f"void veltrace_destroy_{i}(::{d.scope}* p) {{ p->::{d.scope}::~{d.scope.split('::')[-1]}(); }}\n")
    run = subprocess.run(clang + ["-S", "-emit-llvm", "-O0", "-o", "-", source], capture_output=True, text=True)
    if run.returncode != 0:
        sys.stderr.write(run.stderr)
        raise RuntimeError(f"clang could not compile {source}")
    ir = run.stdout
    calls = {}
    current = None
    for line in ir.splitlines():
        m = re.match(r'define .*@"?\?veltrace_destroy_(\d+)@@', line)
        if m:
            current = int(m.group(1))
            continue
        m = re.search(r'call .*@"(\?\?1[^"]+)"', line)
        if current is not None and m:
            calls[current] = m.group(1)
            current = None
    for i, d in enumerate(destructors):
        if i not in calls:
            raise RuntimeError(f"no destructor call found for {d.readable} in {source}")
        del msvc[d.mangled]
        d.mangled = calls[i]
        msvc[d.mangled] = d


def exported_names(path):
    """name -> readable form (the comment line above it)."""
    names = {}
    last_comment = ""
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line:
                continue
            if line.startswith("#"):
                last_comment = line[1:].strip()
                continue
            names[line] = last_comment
    return names


def demangled(cxxfilt, names):
    """The readable forms, without libstdc++'s dual-ABI marks."""
    if not names:
        return []
    run = subprocess.run([cxxfilt], input="\n".join(names) + "\n", capture_output=True, text=True, check=True)
    readable = run.stdout.splitlines()
    if len(readable) != len(names):
        raise RuntimeError(f"{cxxfilt} answered {len(readable)} lines for {len(names)} names")
    return [r.replace("__cxx11::", "").replace("[abi:cxx11]", "") for r in readable]


def scope_prefix(mangled):
    """'?IsNull@GameSettingPlaylistWrapper@@' of '?IsNull@GameSettingPlaylistWrapper@@QEAA_NXZ'."""
    end = mangled.find("@@")
    return mangled[: end + 2] if end >= 0 else mangled


def main():
    separator = sys.argv.index("--")
    root, msvc_dump, mingw_dump, names_path, imports_path, host_tu, work_dir, cxxfilt = sys.argv[1:separator]
    clang = sys.argv[separator + 1:]
    exported = exported_names(names_path)
    names_file = os.path.relpath(names_path, root)
    msvc = host_imports(declarations(msvc_dump, root))
    destructor_names(msvc, host_tu, work_dir, clang)
    mingw = host_imports(declarations(mingw_dump, root))
    if not msvc or not exported:
        print("msvc-names: FAIL: no host declarations or no exported names read", file=sys.stderr)
        return 1
    msvc_by_key = {d.key(): d for d in msvc.values()}
    mingw_names = list(mingw)
    mingw_by_readable = dict(zip(demangled(cxxfilt, mingw_names), (mingw[n] for n in mingw_names)))

    failures = []
    imported = set()
    with open(imports_path, encoding="utf-8") as f:
        dll_imports = [line.strip() for line in f if line.strip()]
    for itanium, readable_import in zip(dll_imports, demangled(cxxfilt, dll_imports)):
        d = mingw_by_readable.get(readable_import)
        if d is None:
            failures.append(f"veltrace.dll imports {readable_import} ({itanium}) from the host, which is no "
                            "out-of-line declaration of host/ as read over plugin/windows/msvc-std/: its MSVC name "
                            "cannot be checked")
            continue
        m = msvc_by_key.get(d.key())
        if m is None:
            failures.append(f"{d.where()}: {d.readable}: imported by veltrace.dll, but not found in the MSVC "
                            "translation unit")
            continue
        imported.add(m.mangled)

    missing = [d for d in msvc.values() if d.mangled not in exported]
    for d in sorted(missing, key=lambda d: (d.file, d.line)):
        use = "imported by veltrace.dll" if d.mangled in imported else "declared in host/, not imported by veltrace.dll today"
        lines = [f"{d.where()}: {d.readable}",
                 f"    MSVC decorates it {d.mangled}",
                 f"    which the host's import library does not export ({use})"]
        near = sorted(n for n in exported if scope_prefix(n) == scope_prefix(d.mangled))
        for n in near:
            lines.append(f"    the host exports: {exported[n]}")
            lines.append(f"                      {n}")
        failures.append("\n".join(lines))

    if failures:
        print(f"msvc-names: names that do not match {names_file} (the names the host's import library exports):",
              file=sys.stderr)
        for text in failures:
            print("  " + text.replace("\n", "\n  "), file=sys.stderr)
        return 1
    print(f"msvc-names: {len(msvc)} out-of-line host declarations, decorated as MSVC does, are all in {names_file};"
          f" veltrace.dll imports {len(imported)} of them")
    return 0


if __name__ == "__main__":
    sys.exit(main())
