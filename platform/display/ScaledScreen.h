#pragma once
// A window server's screen of a density above the program's: the server counts in device pixels,
// the program in logical ones. What the program places on the screen is scaled up on its way to
// the server; what the server reports is scaled down on its way to the program, through a sink
// that stands in front of the program's. Positions map edge for edge, so that a window placed and
// reported back lands where it was; frame thicknesses map as lengths.

#include "platform/display/Display.h"
#include "platform/display/InputSink.h"
#include "platform/gdi/DeviceScale.h"

namespace platform::display {

// A rectangle's edges on the server and back.
RECT ToServer(const RECT& logical, gdi::DeviceScale scale);
RECT FromServer(const RECT& device, gdi::DeviceScale scale);
// Thicknesses on each side (a manager's frame) on the server and back.
RECT ThicknessToServer(const RECT& logical, gdi::DeviceScale scale);
RECT ThicknessFromServer(const RECT& device, gdi::DeviceScale scale);
// The placement with its rectangles, frame and shape on the server.
WindowPlacement PlacementToServer(const WindowPlacement& logical, gdi::DeviceScale scale);
ScreenLayout LayoutFromServer(const ScreenLayout& device, gdi::DeviceScale scale);

// Stands in front of the program's sink, on the display's event thread, which alone changes its scale.
class ScaledInputSink : public InputSink {
public:
    // The inner sink must outlive this one.
    ScaledInputSink(InputSink& inner, gdi::DeviceScale scale) : m_inner(inner), m_scale(scale) {}

    void SetScale(gdi::DeviceScale scale) { m_scale = scale; }

    void KeyEvent(BYTE vk, bool down, const std::wstring& text) override { m_inner.KeyEvent(vk, down, text); }
    void MouseMove(POINT screen) override { m_inner.MouseMove(Logical(screen)); }
    void MouseLeft(POINT screen) override { m_inner.MouseLeft(Logical(screen)); }
    void MouseButtonEvent(MouseButton button, bool down, POINT screen) override {
        m_inner.MouseButtonEvent(button, down, Logical(screen));
    }
    void Wheel(int delta, POINT screen) override { m_inner.Wheel(delta, Logical(screen)); }
    void CloseRequested(HWND hwnd) override { m_inner.CloseRequested(hwnd); }
    void RestoreRequested(HWND hwnd) override { m_inner.RestoreRequested(hwnd); }
    void FocusChanged(HWND hwnd, bool focused) override { m_inner.FocusChanged(hwnd, focused); }
    void Moved(HWND hwnd, const RECT& screenRect) override {
        m_inner.Moved(hwnd, FromServer(screenRect, m_scale));
    }
    void StateChanged(HWND hwnd, WindowState state) override { m_inner.StateChanged(hwnd, state); }
    void ScreenChanged(const ScreenLayout& layout) override {
        m_inner.ScreenChanged(LayoutFromServer(layout, m_scale));
    }
    void FrameChanged(HWND hwnd, const RECT& frame) override {
        m_inner.FrameChanged(hwnd, ThicknessFromServer(frame, m_scale));
    }
    void ScaleChanged() override { m_inner.ScaleChanged(); }

private:
    POINT Logical(POINT p) const { return {m_scale.ToLogical(p.x), m_scale.ToLogical(p.y)}; }

    InputSink& m_inner;
    gdi::DeviceScale m_scale;
};

} // namespace platform::display
