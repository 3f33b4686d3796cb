#include "plugin/toggle_overlay_window.h"

#include "plugin/veltrace.h"

void ToggleOverlayWindow::operator()(GameWrapper*) const {}
