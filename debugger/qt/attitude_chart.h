// A small chart of a character's attitudes toward the others over the turns
// the debugger keeps: one line for each being, from before the oldest kept
// turn to now.
#pragma once

#include <QtCharts/QChartView>

namespace kvtest::qt {

class AttitudeChart : public QChartView {
  Q_OBJECT

public:
  explicit AttitudeChart(QWidget* parent = nullptr);

  // The character's attitudes as the core keeps them; none for 0.
  void ShowCharacter(unsigned short id);
};

} // namespace kvtest::qt
