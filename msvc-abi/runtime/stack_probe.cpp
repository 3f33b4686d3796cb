// __chkstk, which MSVC's static runtime provides: the compiler calls it before a function takes a
// stack frame larger than a page (Dear ImGui has such frames), with the frame's size in rax. It
// touches each page of the new frame in order, so Windows grows the stack one guard page at a time;
// it keeps every register. (Wine's kernel32.dll exports a __chkstk; Windows's does not.)

__asm__(R"(
    .text
    .globl __chkstk
    .p2align 4
__chkstk:
    pushq %rcx
    pushq %rax
    leaq 24(%rsp), %rcx
    cmpq $0x1000, %rax
    jb 2f
1:
    subq $0x1000, %rcx
    testq %rcx, (%rcx)
    subq $0x1000, %rax
    cmpq $0x1000, %rax
    ja 1b
2:
    subq %rax, %rcx
    testq %rcx, (%rcx)
    popq %rax
    popq %rcx
    retq
)");
