#include "plugin/veltrace.h"

void Veltrace::ReadScreenSize() {}
void Veltrace::DrawFrame() {}
