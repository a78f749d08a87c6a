#pragma once
// CQXVPDrawManager: pixel effects and colour arithmetic the plain raster calls do not offer.
//
// Made on the stack around one drawing operation on the DC it is given; it owns nothing. The
// pixel effects copy the area into a 32-bit DIB section, change the bits and copy them back, so
// they suit button- and menu-sized areas; on screens of 8 bits per pixel or fewer they fill with
// the dithered light brush instead. Colours are COLORREF (red in the low byte); DIB pixels are
// blue, green, red and a fourth byte the effects leave alone.

#include "platform/base/Rect.h"
#include "platform/gdi/DC.h"

class CQXVPDrawManager : public CObject {
public:
    explicit CQXVPDrawManager(CDC& dc) : m_dc(dc) {}
    ~CQXVPDrawManager() override = default;

    BOOL HighlightRect(CRect rect, int nPercentage = -1, COLORREF clrTransparent = (COLORREF)-1,
                       int nTolerance = 0, COLORREF clrBlend = (COLORREF)-1);
    BOOL GrayRect(CRect rect, int nPercentage = -1, COLORREF clrTransparent = (COLORREF)-1);
    void FillGradient(CRect rect, COLORREF colorStart, COLORREF colorFinish, BOOL bHorz = TRUE,
                      int nStartFlatPercentage = 0, int nEndFlatPercentage = 0);
    void FillGradient4(CRect rect, COLORREF colorStart, COLORREF colorFinish, int nAngle);
    BOOL DrawShadow(CRect rect, int nDepth, int nOuterBrightness, int nInnerBrightness,
                    CBitmap* pBmpSaveBottom = nullptr, CBitmap* pBmpSaveRight = nullptr,
                    COLORREF clrBase = (COLORREF)-1, BOOL bRightShadow = TRUE);
    BOOL DrawGradientRing(CRect rect, COLORREF colorStart, COLORREF colorFinish, COLORREF colorBorder,
                          int nAngle, int nWidth, COLORREF clrFace = (COLORREF)-1);

    static COLORREF ScaleColor(COLORREF color, int nPercentage);
    static BYTE LightenChannel(int nValue, double dblFactor);
    static COLORREF LightenColor(COLORREF color, double dblRed, double dblGreen, double dblBlue);
    static COLORREF MixColors(COLORREF colorA, COLORREF colorB, int nPercentage);
    // Bottom-up 32-bit DIB; a point outside the bitmap is ignored.
    static void SetDIBPixel(LPBYTE pBits, int nRowLength, int nHeight, int x, int y, COLORREF color);

    static void RGBtoHLS(COLORREF rgb, double* H, double* S, double* L);
    static COLORREF HLStoRGB(double H, double L, double S);
    static double HueToRGB(double m1, double m2, double h);
    static COLORREF HLSDegToRGB(double H, double L, double S);
    static BYTE HueToRGBf(float rm1, float rm2, float rh);
    static void RGBtoHSV(COLORREF rgb, double* H, double* S, double* V);
    static COLORREF HSVtoRGB(double H, double S, double V);
    static COLORREF SmartMixColors(COLORREF color1, COLORREF color2, double dblLumRatio = 1.0, int k1 = 1,
                                   int k2 = 1);

private:
    CDC& m_dc;
};
