#pragma once

// A dialog as its whole window looks in the classic Windows style: the
// client area inside a raised frame under an active caption bar (the
// caption in bold white on a dark blue to light blue gradient, a close
// button at its right end). Screenshots show it so; Qt's offscreen
// platform has no window manager to draw one.

#include <QImage>
#include <QPixmap>
#include <QString>

namespace win32qt {

QImage framed_window(const QPixmap& client, const QString& caption);

}  // namespace win32qt
