#include "view/ResultLogFont.h"

#include "view/ScreenResolution.h"

namespace mirvo {

LOGFONTW ResultLogFont(const std::wstring& faceName, int pointSize) {
  LOGFONTW font = {};
  font.lfHeight = -MulDiv(pointSize, GetScreenResolution().pixelsPerInchY, 72);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = ANSI_CHARSET;
  font.lfOutPrecision = OUT_STROKE_PRECIS;
  font.lfClipPrecision = CLIP_STROKE_PRECIS;
  font.lfQuality = DRAFT_QUALITY;
  font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  // The rest of the array stays zero, so the name is terminated.
  faceName.copy(font.lfFaceName, LF_FACESIZE - 1);
  return font;
}

} // namespace mirvo
