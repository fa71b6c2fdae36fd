#include "ui/toolicon.h"

#include <QImage>
#include <QPixmap>

namespace orvane {

namespace {

// Grey and faint: the look of an insensitive button on the Linux desktops.
QPixmap greyedOut(const QPixmap& pixmap) {
  QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = line[x];
      // Lighten towards a mid grey and keep about a third of the coverage.
      const int grey = 128 + qGray(c) / 2;
      line[x] = qRgba(grey, grey, grey, qAlpha(c) * 2 / 5);
    }
  }
  QPixmap result = QPixmap::fromImage(image);
  result.setDevicePixelRatio(pixmap.devicePixelRatio());
  return result;
}

}  // namespace

QIcon ToolButtonIcon(const char* themeName, QStyle::StandardPixmap fallback, const QStyle* style) {
  const QIcon source = QIcon::fromTheme(QString::fromLatin1(themeName), style->standardIcon(fallback));
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64}) {
    const QPixmap normal = source.pixmap(QSize(size, size));
    if (normal.isNull()) continue;
    icon.addPixmap(normal, QIcon::Normal);
    icon.addPixmap(greyedOut(normal), QIcon::Disabled);
  }
  return icon.isNull() ? source : icon;
}

}  // namespace orvane
