#pragma once
// A trajectory log made for the plot tests: n lines of 18 columns in the
// log's own layout, a ballistic arc sampled every 0.1 s.
#include <QFile>
#include <QString>
#include <string>

#include "model/textformat.h"

namespace plottest {

inline void writeArcLog(const QString& path, int n) {
  std::string text;
  for (int k = 0; k < n; ++k) {
    double c[19] = {};
    const double t = k * 0.1;
    c[1] = t;
    c[2] = 10.0 * k;                      // downrange
    c[3] = 2.0 * c[2] * (1 - c[2] / 1000.0);  // height
    c[4] = 100;
    c[5] = 200 - 40 * t;
    c[8] = 1.5;
    c[12] = 0.3;
    c[16] = 288.15 - 0.0065 * c[3];
    for (int i = 1; i <= 18; ++i) {
      text += orvane::formatReal(c[i]);
      if (i <= 16) text += ' ';
    }
    text += orvane::kLineEnd;
  }
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(text.data(), static_cast<qint64>(text.size()));
}

}  // namespace plottest
