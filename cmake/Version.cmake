# The plug-in's version, the one place it is written: project(VERSION) of both the whole project and the
# plug-in alone, the descriptor's version text and the package's name come from it.
set(VELTRACE_VERSION 1.0.0.162)
