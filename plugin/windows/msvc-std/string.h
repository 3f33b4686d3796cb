#pragma once
// MSVC-naming stand-in (README.md): the C string functions Dear ImGui's imgui.h includes <string.h> for.
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif
void* memcpy(void* dest, const void* src, size_t count);
void* memmove(void* dest, const void* src, size_t count);
void* memset(void* dest, int value, size_t count);
int memcmp(const void* left, const void* right, size_t count);
size_t strlen(const char* text);
char* strcpy(char* dest, const char* src);
int strcmp(const char* left, const char* right);
#ifdef __cplusplus
}
#endif
