// The Universal CRT's signal.h over Wine's: sig_atomic_t, which MSVC's <csignal> names.
#pragma once

#include_next <signal.h>

typedef int sig_atomic_t;
