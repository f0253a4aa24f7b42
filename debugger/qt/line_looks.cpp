/*
 * Maps a message line's LineMark to the values a view asks for by role: a standard style icon, a
 * foreground brush, and, for question lines, a tool tip built from the engine's list of asked
 * questions. A negative question index means the line is not a question. Any other role, or a kind
 * with no look, gives an invalid QVariant.
 */
#include "qt/line_looks.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QIcon>
#include <QStyle>

#include "core/front_end.h"

namespace kvtest::qt {
namespace {

constexpr const char* kAsked = "%1: %2\nAnswered %3";
constexpr const char* kListTypeface = "Times New Roman";
constexpr const char* kYes = "Yes";
constexpr const char* kNo = "No";

const QColor kIdleScan(130, 130, 130);
const QColor kDecidedScan(20, 60, 150);
const QColor kQuestion(170, 90, 0);
const QColor kResult(20, 110, 50);

// A question outweighs the line's own kind: the user answered there.
QStyle::StandardPixmap IconOf(const LineMark& mark) {
  if (mark.question >= 0) return QStyle::SP_MessageBoxQuestion;
  switch (mark.kind) {
    case LineKind::kScan: return QStyle::SP_FileDialogContentsView;
    case LineKind::kAct: return QStyle::SP_MediaPlay;
    case LineKind::kResult: return QStyle::SP_DialogApplyButton;
    // SP_CustomBase stands for "no icon" here. LineLook turns it into an empty value, so the line
    // gets no decoration.
    default: return QStyle::SP_CustomBase;
  }
}

QVariant Colour(const LineMark& mark) {
  if (mark.question >= 0) return QBrush(kQuestion);
  switch (mark.kind) {
    // A scan that decided something gets a different colour from an idle scan.
    case LineKind::kScan: return QBrush(mark.decided ? kDecidedScan : kIdleScan);
    case LineKind::kResult: return QBrush(kResult);
    default: return {};
  }
}

} // namespace

QVariant LineLook(const LineMark& mark, int role) {
  switch (role) {
    case Qt::DecorationRole: {
      const QStyle::StandardPixmap icon = IconOf(mark);
      if (icon == QStyle::SP_CustomBase) return {};
      return QApplication::style()->standardIcon(icon);
    }
    case Qt::ForegroundRole: return Colour(mark);
    case Qt::ToolTipRole: {
      const std::vector<AskedQuestion>& asked = AskedQuestions();
      // A question index past the end of the asked list gives no tip rather than reading out of
      // range.
      if (mark.question < 0 || static_cast<std::size_t>(mark.question) >= asked.size()) return {};
      const AskedQuestion& q = asked[static_cast<std::size_t>(mark.question)];
      return QString(kAsked).arg(QString::fromStdString(q.caption), QString::fromStdString(q.text),
                                 q.yes ? kYes : kNo);
    }
    default: return {};
  }
}

QFont MessageFont(bool bold) {
  QFont typeface(kListTypeface);
  typeface.setStyleHint(QFont::Serif);
  typeface.setBold(bold);
  return typeface;
}

} // namespace kvtest::qt
