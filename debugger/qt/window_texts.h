// The core's texts as the windows show them.
#pragma once

#include <QString>
#include <string>

namespace kvtest::qt {

// A message of the core as a message box shows it: a sentence.
inline QString Sentence(const std::string& text) {
  QString sentence = QString::fromStdString(text);
  if (!sentence.isEmpty()) sentence[0] = sentence[0].toUpper();
  return sentence;
}

} // namespace kvtest::qt
