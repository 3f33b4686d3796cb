#include "plugin/veltrace.h"

void Veltrace::RegisterCvars() {}
void Veltrace::RenderSettings() {}
