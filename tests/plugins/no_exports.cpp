// A library that is loadable but is no plug-in: it has no descriptor.
extern "C" int veltrace_test_not_a_plugin() { return 1; }
