#include "plugin/veltrace.h"

void Veltrace::LoadIcons() {}
void Veltrace::LoadOverlayFont() {}
