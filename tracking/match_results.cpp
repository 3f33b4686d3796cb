#include "plugin/veltrace.h"

void Veltrace::onStatTicker(ServerWrapper, void*, std::string) {}
