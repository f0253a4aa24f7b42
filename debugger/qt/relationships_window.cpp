#include "qt/relationships_window.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QMouseEvent>
#include <QPainterPathStroker>
#include <QVBoxLayout>
#include <QtMath>
#include <map>

#include "core/relationships.h"
#include "qt/remembered_settings.h"

namespace kvtest::qt {
namespace {

constexpr const char* kCaption = "Relationships";
constexpr const char* kLegend =
    "An arrow is what one character thinks of another, from hostile (red) to loving (green). "
    "Gangs are outlined. Click a character to open its sheet.";
constexpr const char* kNoCharacters = "No characters";
constexpr const char* kDead = "dead";
constexpr const char* kUnconscious = "unconscious";
constexpr const char* kUserControlled = "user-controlled";
constexpr const char* kArrowLabel = "%1 %2";
constexpr const char* kRememberedAs = "relationships";

constexpr qreal kNodeRadius = 34;
constexpr qreal kRadiusPerCharacter = 22; // of the circle the characters stand on
constexpr qreal kSmallestCircle = 170;
constexpr qreal kArrowBend = 22; // how far an arrow bows out, so that the two
                                 // arrows between a pair stay apart
constexpr qreal kArrowHead = 10;
constexpr qreal kGangMargin = 16; // between a member and its gang's outline
constexpr qreal kLabelPadding = 2;
constexpr qreal kLabelPlace = 0.3; // how far along its arrow a label is
constexpr qreal kSceneMargin = 40;
constexpr QSize kFirstSize(760, 640);

const QColor kIndifferent(150, 150, 150);
const QColor kHostile(200, 30, 30);
const QColor kLoving(20, 150, 60);
const QColor kAlive(190, 210, 235);
const QColor kAsleep(235, 232, 205);
const QColor kDeadFill(205, 205, 205);
const QColor kGangColours[] = {QColor(230, 150, 40), QColor(140, 80, 190), QColor(40, 150, 170),
                               QColor(190, 70, 120)};

QColor Mix(const QColor& from, const QColor& to, qreal share) {
  return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * share,
                          from.greenF() + (to.greenF() - from.greenF()) * share,
                          from.blueF() + (to.blueF() - from.blueF()) * share);
}

QColor AttitudeColour(int value) {
  const qreal share = qMin(1.0, qAbs(value) / 99.0);
  return Mix(kIndifferent, value < 0 ? kHostile : kLoving, share);
}

void Mark(QGraphicsItem* item, const char* kind, unsigned short id, unsigned short toward = 0) {
  item->setData(kKindKey, kind);
  item->setData(kIdKey, id);
  item->setData(kTowardKey, toward);
}

// A text on a pale ground, centred on a point, drawn above the arrows.
QGraphicsItem* AddLabel(QGraphicsScene& scene, const QString& text, QPointF centre,
                        const QFont& font, const QColor& colour) {
  auto* label = new QGraphicsSimpleTextItem(text);
  label->setFont(font);
  label->setBrush(colour);
  const QRectF box = label->boundingRect();
  auto* ground = scene.addRect(box.adjusted(-kLabelPadding, 0, kLabelPadding, 0), Qt::NoPen,
                               QColor(255, 255, 255, 210));
  label->setParentItem(ground);
  ground->setPos(centre - box.center());
  ground->setZValue(3);
  return ground;
}

// The outline holds every member, however the members stand: the polygon
// through their centres, widened by a round pen.
void AddGang(QGraphicsScene& scene, const std::vector<QPointF>& members, const QString& name,
             const QColor& colour) {
  QPainterPath through;
  through.addPolygon(QPolygonF(QList<QPointF>(members.begin(), members.end())));
  through.closeSubpath();
  QPainterPathStroker widen;
  widen.setWidth(2 * (kNodeRadius + kGangMargin));
  widen.setJoinStyle(Qt::RoundJoin);
  widen.setCapStyle(Qt::RoundCap);
  const QPainterPath outline = widen.createStroke(through).united(through).simplified();
  QColor fill = colour;
  fill.setAlpha(40);
  auto* item = scene.addPath(outline, QPen(colour, 2, Qt::DashLine), fill);
  item->setZValue(-1);
  Mark(item, kGangKind, 0);
  item->setToolTip(name);
  QFont font = scene.font();
  font.setBold(true);
  const QRectF box = outline.boundingRect();
  AddLabel(scene, name, QPointF(box.center().x(), box.top() + 8), font, colour.darker(130));
}

void AddArrow(QGraphicsScene& scene, QPointF from, QPointF to, const RelationshipArrow& arrow) {
  const QLineF line(from, to);
  if (line.length() < 2 * kNodeRadius) return;
  const QPointF along = (to - from) / line.length();
  const QPointF side(-along.y(), along.x());
  const QPointF start = from + along * kNodeRadius;
  const QPointF end = to - along * (kNodeRadius + 1);
  const QPointF bend = (start + end) / 2 + side * kArrowBend;

  QPainterPath path(start);
  path.quadTo(bend, end);
  const QColor colour = AttitudeColour(arrow.value);
  auto* item = scene.addPath(path, QPen(colour, 1.5 + qAbs(arrow.value) / 40.0));
  Mark(item, kAttitudeKind, arrow.from, arrow.to);
  const QString text = QString(kArrowLabel).arg(arrow.value).arg(arrow.word);
  item->setToolTip(text);

  const QPointF back = end - bend;
  const QPointF tip = back / std::max<qreal>(1, QLineF(bend, end).length());
  const QPointF across(-tip.y(), tip.x());
  const QPolygonF head{end, end - tip * kArrowHead + across * kArrowHead / 2,
                       end - tip * kArrowHead - across * kArrowHead / 2};
  auto* headItem = new QGraphicsPolygonItem(head, item);
  headItem->setPen(Qt::NoPen);
  headItem->setBrush(colour);

  // The label sits on the holder's side of the curve: the middle of a long
  // arrow is where the others cross it.
  const qreal t = kLabelPlace;
  const QPointF middle = start * (1 - t) * (1 - t) + bend * 2 * t * (1 - t) + end * t * t;
  QFont font = scene.font();
  font.setPointSizeF(font.pointSizeF() * 0.85);
  AddLabel(scene, text, middle, font, colour.darker(140));
}

void AddNode(QGraphicsScene& scene, QPointF centre, const RelationshipNode& node) {
  QPen border(node.dead ? Qt::darkGray : QColor(40, 60, 90), node.userControlled ? 3 : 1.5);
  if (!node.dead && !node.conscious) border.setStyle(Qt::DashLine);
  const QColor fill = node.dead ? kDeadFill : node.conscious ? kAlive : kAsleep;
  auto* circle =
      scene.addEllipse(-kNodeRadius, -kNodeRadius, 2 * kNodeRadius, 2 * kNodeRadius, border, fill);
  circle->setPos(centre);
  circle->setZValue(4);
  circle->setCursor(Qt::PointingHandCursor);
  Mark(circle, kCharacterKind, node.id);

  auto* name = new QGraphicsSimpleTextItem(QString::fromUtf8(node.name), circle);
  QFont font = scene.font();
  font.setBold(true);
  name->setFont(font);
  name->setBrush(node.dead ? Qt::darkGray : Qt::black);
  name->setPos(-name->boundingRect().center());

  QStringList states;
  if (node.dead)
    states.append(kDead);
  else if (!node.conscious)
    states.append(kUnconscious);
  if (node.userControlled) states.append(kUserControlled);
  circle->setToolTip(QString::fromUtf8(node.name) +
                     (states.isEmpty() ? QString() : " (" + states.join(", ") + ")"));
  if (states.isEmpty()) return;
  auto* state = new QGraphicsSimpleTextItem(states.join(", "), circle);
  font.setBold(false);
  font.setItalic(true);
  state->setFont(font);
  state->setBrush(Qt::darkGray);
  state->setPos(-state->boundingRect().width() / 2, kNodeRadius + 2);
}

} // namespace

RelationshipsView::RelationshipsView(QGraphicsScene* scene, QWidget* parent)
    : QGraphicsView(scene, parent) {
  setRenderHint(QPainter::Antialiasing);
  setAlignment(Qt::AlignCenter);
}

void RelationshipsView::mouseReleaseEvent(QMouseEvent* event) {
  QGraphicsView::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  for (QGraphicsItem* item : items(event->position().toPoint())) {
    for (; item; item = item->parentItem())
      if (item->data(kKindKey).toString() == kCharacterKind) {
        emit CharacterClicked(static_cast<unsigned short>(item->data(kIdKey).toUInt()));
        return;
      }
  }
}

void RelationshipsView::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  FitWorld();
}

// The whole world stays in view, never drawn larger than life.
void RelationshipsView::FitWorld() {
  resetTransform();
  const QRectF world = sceneRect();
  if (world.width() > viewport()->width() || world.height() > viewport()->height())
    fitInView(world, Qt::KeepAspectRatio);
}

RelationshipsWindow::RelationshipsWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("RelationshipsWindow");
  setWindowTitle(kCaption);
  scene_ = new QGraphicsScene(this);
  view_ = new RelationshipsView(scene_);
  view_->setObjectName("RelationshipsView");
  auto* legend = new QLabel(kLegend);
  legend->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view_, 1);
  layout->addWidget(legend);
  connect(view_, &RelationshipsView::CharacterClicked, this,
          &RelationshipsWindow::CharacterClicked);
  if (!restoreGeometry(ReadWindowGeometry(kRememberedAs))) resize(kFirstSize);
}

void RelationshipsWindow::ShowWorld() { Draw(WorldRelationships()); }

void RelationshipsWindow::Draw(const RelationshipGraph& graph) {
  scene_->clear();
  if (graph.nodes.empty()) {
    scene_->addSimpleText(kNoCharacters);
    scene_->setSceneRect(scene_->itemsBoundingRect());
    return;
  }
  // The characters stand on a circle, in the world's order.
  const std::size_t count = graph.nodes.size();
  const qreal radius = count == 1 ? 0 : qMax(kSmallestCircle, count * kRadiusPerCharacter);
  std::map<unsigned short, QPointF> places;
  for (std::size_t i = 0; i < count; ++i) {
    const qreal angle = -M_PI / 2 + 2 * M_PI * static_cast<qreal>(i) / static_cast<qreal>(count);
    places[graph.nodes[i].id] = QPointF(radius * qCos(angle), radius * qSin(angle));
  }
  std::size_t colour = 0;
  for (const RelationshipGang& gang : graph.gangs) {
    std::vector<QPointF> members;
    for (unsigned short id : gang.members) members.push_back(places.at(id));
    if (!members.empty())
      AddGang(*scene_, members, QString::fromUtf8(gang.name),
              kGangColours[colour++ % std::size(kGangColours)]);
  }
  for (const RelationshipArrow& arrow : graph.arrows)
    AddArrow(*scene_, places.at(arrow.from), places.at(arrow.to), arrow);
  for (const RelationshipNode& node : graph.nodes) AddNode(*scene_, places.at(node.id), node);

  scene_->setSceneRect(scene_->itemsBoundingRect().adjusted(-kSceneMargin, -kSceneMargin,
                                                            kSceneMargin, kSceneMargin));
  view_->FitWorld();
}

void RelationshipsWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  ShowWorld();
}

void RelationshipsWindow::hideEvent(QHideEvent* event) {
  StoreWindowGeometry(kRememberedAs, saveGeometry());
  QWidget::hideEvent(event);
}

} // namespace kvtest::qt
