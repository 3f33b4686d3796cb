// _fltused: the compiler refers to it from every module that uses floating point, so that MSVC's
// runtime links its floating-point support; here only the name is needed (ucrtbase.dll has the rest).

extern "C" int _fltused = 0x9875;
