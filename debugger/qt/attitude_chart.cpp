/*
 * Draws a character's attitude history as a line chart. Each call to ShowCharacter builds a whole
 * new chart from AttitudesOverTime, swaps it into the view and deletes the old one. The x axis has
 * one category for each kept moment, the y axis a fixed range, and a series gets a point only for
 * the moments where it has a value.
 */
#include "qt/attitude_chart.h"

#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include "core/attitude_history.h"

namespace kvtest::qt {
namespace {

constexpr const char* kTitle = "Attitudes over the kept turns";
constexpr const char* kBefore = "T%1";
constexpr const char* kNow = "now";
constexpr int kLowest = -100;
constexpr int kHighest = 100;
constexpr int kMostLegendEntries = 8;

} // namespace

AttitudeChart::AttitudeChart(QWidget* parent) : QChartView(parent) {
  setObjectName("PanelAttitudeChart");
  setRenderHint(QPainter::Antialiasing);
  setMinimumHeight(170);
  // Starts with an empty chart, since 0 asks for no history.
  ShowCharacter(0);
}

// The moments are the turns' starts: "T3" is the world before turn 3.
void AttitudeChart::ShowCharacter(unsigned short id) {
  auto* chart = new QChart;
  chart->setTitle(kTitle);
  chart->setMargins(QMargins(2, 2, 2, 2));
  chart->legend()->setAlignment(Qt::AlignRight);
  QFont small = chart->titleFont();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  chart->setTitleFont(small);
  chart->legend()->setFont(small);

  const AttitudeHistory history = id ? AttitudesOverTime(id) : AttitudeHistory{};
  auto* x = new QCategoryAxis;
  x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  x->setLabelsFont(small);
  const qsizetype moments = static_cast<qsizetype>(history.moments.size());
  // For moments {3, 4, 5}, the labels are "T3" at 0, "T4" at 1 and "now" at 2. The last moment is
  // always "now", whatever its number.
  for (qsizetype i = 0; i < moments; ++i)
    x->append(i + 1 == moments ? QString(kNow)
                               : QString(kBefore).arg(history.moments[static_cast<std::size_t>(i)]),
              static_cast<qreal>(i));
  // At least 1 wide, so a single moment or none still gives the axis a range.
  x->setRange(0, std::max<qreal>(1, static_cast<qreal>(moments - 1)));
  auto* y = new QValueAxis;
  y->setRange(kLowest, kHighest);
  y->setTickCount(5);
  y->setLabelFormat("%d");
  y->setLabelsFont(small);
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);

  for (const AttitudeSeries& s : history.series) {
    auto* line = new QLineSeries;
    line->setName(QString::fromUtf8(s.name));
    line->setPointsVisible(true);
    for (std::size_t i = 0; i < s.values.size(); ++i)
      if (s.values[i]) line->append(static_cast<qreal>(i), *s.values[i]);
    chart->addSeries(line);
    line->attachAxis(x);
    line->attachAxis(y);
  }
  // The legend is hidden when there is no line, or when there are more than kMostLegendEntries
  // lines.
  chart->legend()->setVisible(!history.series.empty() &&
                              history.series.size() <= kMostLegendEntries);
  // The new chart is set before the old one is deleted, so the view never holds a deleted chart.
  QChart* old = this->chart();
  setChart(chart);
  delete old;
}

} // namespace kvtest::qt
