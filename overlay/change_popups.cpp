#include "plugin/veltrace.h"

PopupFactors Veltrace::UpdatePopupTiming() { return {}; }
void Veltrace::DrawChangePopup(int, float, float, PopupFactors) {}
