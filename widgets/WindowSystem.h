#pragma once

// Whether the windowing system keeps the placing of windows to itself, as a Wayland
// compositor does: there a window can neither move nor raise itself, nor come back by itself
// from the minimised state, and a window that belongs to no other opens wherever the
// compositor puts new windows.
bool CompositorPlacesWindows();

// Hands the window system at once what the program has asked of it. Under X, Qt queues its
// requests and sends them when it next waits on the connection for events: a change that
// draws nothing (the icon name of an iconified window) waits for the next event, which may
// be minutes away. Elsewhere there is nothing to do.
void SendWindowSystemRequests();
