// Fields that PWG Raster keeps in the integer array of the CUPS page header.
#pragma once

namespace qx {

inline constexpr int kPwgCrossFeedTransform = 1;
inline constexpr int kPwgFeedTransform = 2;
inline constexpr int kPwgPrintQuality = 8;

}  // namespace qx
