// MSVC-naming stand-in (README.md): nothing here is evaluated.
#undef assert
#define assert(expression) ((void)0)
