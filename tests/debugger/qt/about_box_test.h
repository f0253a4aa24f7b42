/*
 * Declares the About box test slots, run on top of the WindowTest base.
 */
#pragma once

#include "window_test.h"

namespace kvtest::test {

class AboutBoxTest : public WindowTest {
  Q_OBJECT

private slots:
  void viewReadmeShowsTheReadmeOfTheCurrentFolder();
  void aMissingReadmeIsToldWithTheSystemsReason();
};

} // namespace kvtest::test
