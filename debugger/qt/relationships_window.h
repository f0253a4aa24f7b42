// The relationships view: the characters of the world as nodes and what each
// thinks of the others as arrows, coloured and labelled by the attitude,
// with the gangs outlined. It shows the core's graph of the world; a click on
// a character asks for its sheet.
#pragma once

#include <QGraphicsView>
#include <memory>

#include "qt/tool_window.h"

class QGraphicsScene;

namespace kvtest {
struct RelationshipGraph;
class WorldWatch;
} // namespace kvtest

namespace kvtest::qt {

// What an item of the scene stands for, kept in its data: its kind, and the
// id of the character (for an arrow, of the one who holds the attitude and of
// the one it is toward).
inline constexpr int kKindKey = 0;
inline constexpr int kIdKey = 1;
inline constexpr int kTowardKey = 2;
inline constexpr int kChangeKey = 3; // an arrow's change in the last turn: +1, -1 or 0
inline constexpr const char* kCharacterKind = "character";
inline constexpr const char* kAttitudeKind = "attitude";
inline constexpr const char* kGangKind = "gang";
inline constexpr const char* kLabelKind = "label";

class CharacterSelection;

class RelationshipsView : public QGraphicsView {
  Q_OBJECT

public:
  explicit RelationshipsView(QGraphicsScene* scene, QWidget* parent = nullptr);

  void FitWorld();

signals:
  void CharacterClicked(unsigned short id);
  void WhyNotAsked(unsigned short who, unsigned short target);

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  // The item of this kind under the point (or whose child is), or null.
  QGraphicsItem* ItemAt(QPoint point, const char* kind) const;
  QString NameOf(unsigned short id) const;
};

class RelationshipsWindow : public ToolWindow {
  Q_OBJECT

public:
  explicit RelationshipsWindow(CharacterSelection& selection, QWidget* parent = nullptr);
  ~RelationshipsWindow() override;

  // Draws the world as it is now; while it is shown it follows every change.
  void ShowWorld();

signals:
  void CharacterClicked(unsigned short id);
  void WhyNotAsked(unsigned short who, unsigned short target);

protected:
  void showEvent(QShowEvent* event) override;

private:
  void Draw(const RelationshipGraph& graph);

  CharacterSelection& selection_;
  std::unique_ptr<WorldWatch> watch_;
  QGraphicsScene* scene_;
  RelationshipsView* view_;
};

} // namespace kvtest::qt
