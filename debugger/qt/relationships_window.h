// The relationships view: the characters of the world as nodes and what each
// thinks of the others as arrows, coloured and labelled by the attitude,
// with the gangs outlined. It shows the core's graph of the world; a click on
// a character asks for its sheet.
#pragma once

#include <QGraphicsView>
#include <QWidget>

class QGraphicsScene;

namespace kvtest {
struct RelationshipGraph;
}

namespace kvtest::qt {

// What an item of the scene stands for, kept in its data: its kind, and the
// id of the character (for an arrow, of the one who holds the attitude and of
// the one it is toward).
inline constexpr int kKindKey = 0;
inline constexpr int kIdKey = 1;
inline constexpr int kTowardKey = 2;
inline constexpr const char* kCharacterKind = "character";
inline constexpr const char* kAttitudeKind = "attitude";
inline constexpr const char* kGangKind = "gang";

class RelationshipsView : public QGraphicsView {
  Q_OBJECT

public:
  explicit RelationshipsView(QGraphicsScene* scene, QWidget* parent = nullptr);

  void FitWorld();

signals:
  void CharacterClicked(unsigned short id);

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};

class RelationshipsWindow : public QWidget {
  Q_OBJECT

public:
  explicit RelationshipsWindow(QWidget* parent = nullptr);

  // Draws the world as it is now.
  void ShowWorld();

signals:
  void CharacterClicked(unsigned short id);

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void Draw(const RelationshipGraph& graph);

  QGraphicsScene* scene_;
  RelationshipsView* view_;
};

} // namespace kvtest::qt
