#pragma once

#include "overlay/row_geometry.h"

class Veltrace;

namespace veltrace::overlay {

// The frame the overlay lays itself out on now; needs the host's GUI context to be current.
OverlayFrame CurrentOverlayFrame(const Veltrace& plugin) noexcept;

// The text size setting, 0 (the GUI's default size) when there is no cell.
float CurrentTextSize(const Veltrace& plugin) noexcept;

}  // namespace veltrace::overlay
