#include "app/plotfreshness.h"

#include <QVariant>
#include <QWidget>

#include "app/resultsstate.h"
#include "app/windows.h"
#include "plots/compassplot.h"
#include "plots/trajectoryplot.h"

namespace orvane {

namespace {

// Kept on the window: the stamp of the results it shows; while the mark is
// on, the caption its caller gave it and the marked caption.
constexpr const char* kStamp = "orvaneResultsStamp";
constexpr const char* kOwnCaption = "orvaneOwnCaption";
constexpr const char* kMarkedCaption = "orvaneMarkedCaption";

bool outOfDate(const QWidget* w) {
  const QVariant stamp = w->property(kStamp);
  if (!stamp.isValid()) return false;  // no results drawn (a map alone)
  const std::optional<std::uint64_t> current = CurrentResultsStamp();
  return !current || *current != stamp.value<qulonglong>();
}

void showFreshness(QWidget* w) {
  if (!w) return;
  const QVariant marked = w->property(kMarkedCaption);
  const bool isMarked = marked.isValid() && w->windowTitle() == marked.toString();
  if (marked.isValid() && !isMarked) {
    // Its caller has given it a caption since.
    w->setProperty(kMarkedCaption, QVariant());
    w->setProperty(kOwnCaption, QVariant());
  }
  const bool stale = outOfDate(w);
  if (stale && !isMarked) {
    w->setProperty(kOwnCaption, w->windowTitle());
    QString caption = w->windowTitle().trimmed();
    if (!caption.endsWith(':')) caption += ':';
    caption += QString(" ") + kPlotOutOfDateCaption;
    w->setWindowTitle(caption);
    w->setProperty(kMarkedCaption, caption);
  } else if (!stale && isMarked) {
    w->setWindowTitle(w->property(kOwnCaption).toString());
    w->setProperty(kMarkedCaption, QVariant());
    w->setProperty(kOwnCaption, QVariant());
  }
}

}  // namespace

void NoteResultsDrawn(QWidget* plotWindow) {
  if (!plotWindow) return;
  const std::optional<std::uint64_t> current = CurrentResultsStamp();
  plotWindow->setProperty(kStamp, current ? QVariant(qulonglong(*current)) : QVariant());
  showFreshness(plotWindow);
}

void ShowPlotFreshness() {
  showFreshness(Forms::OrvanePlot);
  showFreshness(Forms::CompassPlot);
}

}  // namespace orvane
