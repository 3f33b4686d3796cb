#include "plugin/veltrace.h"

void Veltrace::onLoad() {}
