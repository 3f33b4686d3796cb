#include "plugin/veltrace.h"

void Veltrace::onMMRNotify(UniqueIDWrapper) {}
