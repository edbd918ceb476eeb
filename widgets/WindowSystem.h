#pragma once

// Whether the windowing system keeps the placing of windows to itself, as a Wayland
// compositor does: there a window can neither move nor raise itself, nor come back by itself
// from the minimised state, and a window that belongs to no other opens wherever the
// compositor puts new windows.
bool CompositorPlacesWindows();
