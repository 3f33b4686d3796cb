// __chkstk, which MSVC's static runtime provides: the compiler calls it before a function takes a
// stack frame larger than a page (Dear ImGui has such frames), with the frame's size in rax. It
// touches each page of the new frame in order, so Windows grows the stack one guard page at a time;
// it keeps every register. (Wine's kernel32.dll exports a __chkstk; Windows's does not.)
// Intel's syntax, as clang-cl reads module-level assembly.

__asm__(R"(
    .text
    .globl __chkstk
    .p2align 4
__chkstk:
    push rcx
    push rax
    lea rcx, [rsp + 24]
    cmp rax, 0x1000
    jb .Lchkstk_last
.Lchkstk_page:
    sub rcx, 0x1000
    test qword ptr [rcx], rcx
    sub rax, 0x1000
    cmp rax, 0x1000
    ja .Lchkstk_page
.Lchkstk_last:
    sub rcx, rax
    test qword ptr [rcx], rcx
    pop rax
    pop rcx
    ret
)");
