/*
 * Draws the world's relationships as a graphics scene: characters on a circle, gangs as shaded
 * outlines around their members, and curved arrows coloured by attitude, with labels placed so
 * that they avoid each other and the characters. Draw builds every item from scratch in a fixed
 * order, gangs, arrows, characters, then labels, because the labels need the characters' boxes.
 * Z-values put the gangs below the arrows, and the labels and characters above them. Each item
 * carries its kind and its character ids as item data, which RelationshipsView reads back to turn
 * clicks and right-clicks into signals. The window redraws when shown, and, while visible, when
 * the selection or the world changes.
 */
#include "qt/relationships_window.h"

#include <QContextMenuEvent>
#include <QGraphicsEllipseItem>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainterPathStroker>
#include <QVBoxLayout>
#include <QtMath>
#include <map>
#include <optional>

#include "core/relationships.h"
#include "core/world_changes.h"
#include "qt/character_selection.h"

namespace kvtest::qt {
namespace {

constexpr const char* kCaption = "Relationships";
constexpr const char* kLegend =
    "An arrow is what one character thinks of another, from hostile (red) to loving (green); "
    "\u25B2 and \u25BC mark what rose or fell in the last turn. Gangs are outlined. Click a "
    "character to open its sheet; right-click a character or an arrow to ask why not.";
constexpr const char* kNoCharacters = "No characters";
constexpr const char* kDead = "dead";
constexpr const char* kUnconscious = "unconscious";
constexpr const char* kUserControlled = "user-controlled";
constexpr const char* kArrowLabel = "%1 %2";
constexpr const char* kRose = "\u25B2 ";
constexpr const char* kFell = "\u25BC ";
constexpr const char* kWhyNotAbout = "Why Not? %1 about %2...";
constexpr const char* kWhyNotOf = "Why Not? %1...";
constexpr const char* kOpenSheet = "Open the Character Sheet";
constexpr const char* kRememberedAs = "relationships";

constexpr qreal kNodeRadius = 34;
constexpr qreal kRadiusPerCharacter = 22; // of the circle the characters stand on
constexpr qreal kSmallestCircle = 170;
constexpr qreal kArrowBend = 22; // how far an arrow bows out, so that the two
                                 // arrows between a pair stay apart
constexpr qreal kArrowHead = 10;
constexpr qreal kGangMargin = 16; // between a member and its gang's outline
constexpr qreal kLabelPadding = 2;
// Where along its arrow a label may go, best first: near the holder, where
// the arrows between other pairs seldom cross.
constexpr qreal kLabelPlaces[] = {0.3, 0.45, 0.2, 0.6, 0.12, 0.72};
// How far to the arrow's side a label may move, in label heights.
constexpr qreal kLabelShifts[] = {0, 1, -1, 2, -2};
constexpr qreal kSceneMargin = 40;
constexpr QSize kFirstSize(760, 640);

const QColor kIndifferent(150, 150, 150);
const QColor kHostile(200, 30, 30);
const QColor kLoving(20, 150, 60);
const QColor kAlive(190, 210, 235);
const QColor kAsleep(235, 232, 205);
const QColor kDeadFill(205, 205, 205);
const QColor kChosenBorder(230, 120, 0);
const QColor kGangColours[] = {QColor(230, 150, 40), QColor(140, 80, 190), QColor(40, 150, 170),
                               QColor(190, 70, 120)};

// Blends linearly, channel by channel: a share of 0 gives from and a share of 1 gives to.
QColor Mix(const QColor& from, const QColor& to, qreal share) {
  return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * share,
                          from.greenF() + (to.greenF() - from.greenF()) * share,
                          from.blueF() + (to.blueF() - from.blueF()) * share);
}

QColor AttitudeColour(int value) {
  // The strength saturates at 99: a value of 50 goes about halfway from grey to green, and -120
  // gives full red.
  const qreal share = qMin(1.0, qAbs(value) / 99.0);
  return Mix(kIndifferent, value < 0 ? kHostile : kLoving, share);
}

// Every item that a click or a menu looks up gets all three keys. toward stays 0 on items that
// concern one character.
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
  // The label becomes a child of the ground, so placing the ground places both. The ground is the
  // text's box widened by the padding on the left and right.
  const QRectF box = label->boundingRect();
  auto* ground = scene.addRect(box.adjusted(-kLabelPadding, 0, kLabelPadding, 0), Qt::NoPen,
                               QColor(255, 255, 255, 210));
  label->setParentItem(ground);
  ground->setPos(centre - box.center());
  // At z 3, labels lie above the arrows and the gangs and below the characters at 4.
  ground->setZValue(3);
  return ground;
}

// The outline holds every member, however the members stand: the polygon
// through their centres, widened by a round pen.
void AddGang(QGraphicsScene& scene, const std::vector<QPointF>& members, const QString& name,
             const QColor& colour) {
  QPainterPath through;
  // With one member the polygon is a point, and with two it is a line. The stroke still turns
  // these into a disc or a capsule.
  through.addPolygon(QPolygonF(QList<QPointF>(members.begin(), members.end())));
  through.closeSubpath();
  QPainterPathStroker widen;
  // The pen reaches kNodeRadius + kGangMargin on each side of the polygon's edges: 34 + 16 = 50
  // pixels, so the outline passes 16 pixels outside each circle.
  widen.setWidth(2 * (kNodeRadius + kGangMargin));
  widen.setJoinStyle(Qt::RoundJoin);
  widen.setCapStyle(Qt::RoundCap);
  // Uniting with the polygon fills the area enclosed by three or more members, which the stroke
  // alone would leave hollow.
  const QPainterPath outline = widen.createStroke(through).united(through).simplified();
  QColor fill = colour;
  fill.setAlpha(40);
  auto* item = scene.addPath(outline, QPen(colour, 2, Qt::DashLine), fill);
  // Below the arrows and the characters, so clicks on them reach them first.
  item->setZValue(-1);
  Mark(item, kGangKind, 0);
  item->setToolTip(name);
  QFont font = scene.font();
  font.setBold(true);
  const QRectF box = outline.boundingRect();
  AddLabel(scene, name, QPointF(box.center().x(), box.top() + 8), font, colour.darker(130));
}

// A label still to be placed: its text and the curve of its arrow.
struct ArrowLabel {
  QString text;
  QColor colour;
  QPointF start;
  QPointF bend;
  QPointF end;
  QPointF side; // the unit vector to the side the arrow bows out to
};

QPointF OnCurve(const ArrowLabel& label, qreal t) {
  // A quadratic Bézier curve: t = 0 gives start, t = 1 gives end, and t = 0.5 lies halfway between
  // the bend and the midpoint of the chord.
  return label.start * (1 - t) * (1 - t) + label.bend * 2 * t * (1 - t) + label.end * t * t;
}

std::optional<ArrowLabel> AddArrow(QGraphicsScene& scene, QPointF from, QPointF to,
                                   const RelationshipArrow& arrow) {
  const QLineF line(from, to);
  // Characters closer than two radii overlap, so there is no room for an arrow. This also keeps a
  // zero length from reaching the division below.
  if (line.length() < 2 * kNodeRadius) return std::nullopt;
  const QPointF along = (to - from) / line.length();
  // side is along turned a quarter turn. It depends on the direction, so A to B and B to A bow to
  // opposite sides.
  const QPointF side(-along.y(), along.x());
  const QPointF start = from + along * kNodeRadius;
  // Both ends sit on the circles' edges; the end stops one pixel further out, so the arrowhead's
  // tip clears the border.
  const QPointF end = to - along * (kNodeRadius + 1);
  const QPointF bend = (start + end) / 2 + side * kArrowBend;

  QPainterPath path(start);
  path.quadTo(bend, end);
  const QColor colour = AttitudeColour(arrow.value);
  // The pen grows with the strength: a value of 80 gives a width of 1.5 + 2 = 3.5.
  auto* item = scene.addPath(path, QPen(colour, 1.5 + qAbs(arrow.value) / 40.0));
  Mark(item, kAttitudeKind, arrow.from, arrow.to);
  item->setData(kChangeKey, arrow.change);
  const QString text = QString(kArrowLabel).arg(arrow.value).arg(arrow.word);
  item->setToolTip(text);

  const QPointF back = end - bend;
  // The tip points along the curve's tangent at the end, from bend toward end. The floor of 1
  // avoids dividing by zero.
  const QPointF tip = back / std::max<qreal>(1, QLineF(bend, end).length());
  const QPointF across(-tip.y(), tip.x());
  // The tip is at end, with a base kArrowHead back along the tangent and kArrowHead wide.
  const QPolygonF head{end, end - tip * kArrowHead + across * kArrowHead / 2,
                       end - tip * kArrowHead - across * kArrowHead / 2};
  auto* headItem = new QGraphicsPolygonItem(head, item);
  headItem->setPen(Qt::NoPen);
  headItem->setBrush(colour);

  const QString mark = arrow.change > 0 ? kRose : arrow.change < 0 ? kFell : "";
  return ArrowLabel{mark + text, colour.darker(140), start, bend, end, side};
}

// Each label takes the first place along its arrow (or beside it) where it
// covers no label placed before and no character; where there is none, the
// place it overlaps least.
void PlaceLabels(QGraphicsScene& scene, const std::vector<ArrowLabel>& labels,
                 const std::vector<QRectF>& nodes) {
  QFont font = scene.font();
  font.setPointSizeF(font.pointSizeF() * 0.85);
  const QFontMetricsF metrics(font);
  // The taken boxes start as the character circles and grow with each label placed, so the order
  // of the arrows decides which label gets the better place.
  std::vector<QRectF> taken = nodes;
  for (const ArrowLabel& label : labels) {
    // The width counts the same padding that AddLabel's ground adds.
    const QSizeF size(metrics.horizontalAdvance(label.text) + 2 * kLabelPadding, metrics.height());
    QRectF best;
    qreal bestOverlap = -1;
    for (qreal shift : kLabelShifts) {
      for (qreal t : kLabelPlaces) {
        // Each shift moves the label sideways from the curve, toward the arrow's bow for positive
        // shifts, by whole label heights.
        const QPointF centre = OnCurve(label, t) + label.side * shift * size.height();
        const QRectF box(centre - QPointF(size.width() / 2, size.height() / 2), size);
        qreal overlap = 0;
        for (const QRectF& other : taken) {
          const QRectF common = box.intersected(other);
          if (!common.isEmpty()) overlap += common.width() * common.height();
        }
        // The strict comparison keeps the earliest of equally good places, which is the better one
        // in the lists' order.
        if (bestOverlap < 0 || overlap < bestOverlap) {
          best = box;
          bestOverlap = overlap;
        }
        // A free place ends the search. The outer check is needed because this break leaves only
        // the inner loop.
        if (overlap == 0) break;
      }
      if (bestOverlap == 0) break;
    }
    taken.push_back(best);
    QGraphicsItem* placed = AddLabel(scene, label.text, best.center(), font, label.colour);
    placed->setData(kKindKey, kLabelKind);
  }
}

QRectF AddNode(QGraphicsScene& scene, QPointF centre, const RelationshipNode& node, bool chosen) {
  // The chosen character's border outranks everything else: width 4 if chosen, 3 if
  // user-controlled, otherwise 1.5.
  QPen border(chosen      ? kChosenBorder
              : node.dead ? Qt::darkGray
                          : QColor(40, 60, 90),
              chosen                ? 4
              : node.userControlled ? 3
                                    : 1.5);
  // A living character that is unconscious gets a dashed border.
  if (!node.dead && !node.conscious) border.setStyle(Qt::DashLine);
  const QColor fill = node.dead ? kDeadFill : node.conscious ? kAlive : kAsleep;
  auto* circle =
      scene.addEllipse(-kNodeRadius, -kNodeRadius, 2 * kNodeRadius, 2 * kNodeRadius, border, fill);
  circle->setPos(centre);
  // Characters stay on top, over the labels at 3.
  circle->setZValue(4);
  circle->setCursor(Qt::PointingHandCursor);
  Mark(circle, kCharacterKind, node.id);

  auto* name = new QGraphicsSimpleTextItem(QString::fromUtf8(node.name), circle);
  QFont font = scene.font();
  font.setBold(true);
  name->setFont(font);
  name->setBrush(node.dead ? Qt::darkGray : Qt::black);
  // The circle's origin is its centre, so moving the text by the negated centre of its box centres
  // it.
  name->setPos(-name->boundingRect().center());

  QStringList states;
  if (node.dead)
    states.append(kDead);
  else if (!node.conscious)
    states.append(kUnconscious);
  if (node.userControlled) states.append(kUserControlled);
  // The tooltip reads "name (state, state)". The menus take back the name as the text before the
  // first " (".
  circle->setToolTip(QString::fromUtf8(node.name) +
                     (states.isEmpty() ? QString() : " (" + states.join(", ") + ")"));
  const QRectF place = circle->sceneBoundingRect();
  // The returned box is the circle's, taken before the state text below it is added.
  if (states.isEmpty()) return place;
  auto* state = new QGraphicsSimpleTextItem(states.join(", "), circle);
  font.setBold(false);
  font.setItalic(true);
  state->setFont(font);
  state->setBrush(Qt::darkGray);
  // The states sit centred just under the circle.
  state->setPos(-state->boundingRect().width() / 2, kNodeRadius + 2);
  return place;
}

} // namespace

RelationshipsView::RelationshipsView(QGraphicsScene* scene, QWidget* parent)
    : QGraphicsView(scene, parent) {
  setRenderHint(QPainter::Antialiasing);
  setAlignment(Qt::AlignCenter);
}

QGraphicsItem* RelationshipsView::ItemAt(QPoint point, const char* kind) const {
  // items lists the topmost item first. Walking up the parents lets a hit on a child, such as a
  // character's name, an arrowhead or a label's text, count for the item that carries the kind.
  for (QGraphicsItem* item : items(point))
    for (; item; item = item->parentItem())
      if (item->data(kKindKey).toString() == kind) return item;
  return nullptr;
}

void RelationshipsView::mouseReleaseEvent(QMouseEvent* event) {
  // The base class handles the release first, so the scene still sees it.
  QGraphicsView::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  if (QGraphicsItem* node = ItemAt(event->position().toPoint(), kCharacterKind))
    emit CharacterClicked(static_cast<unsigned short>(node->data(kIdKey).toUInt()));
}

// A character offers its sheet and why it does nothing; an arrow, why its
// holder does nothing about the one it points to.
void RelationshipsView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  if (QGraphicsItem* node = ItemAt(event->pos(), kCharacterKind)) {
    const auto id = static_cast<unsigned short>(node->data(kIdKey).toUInt());
    const QString name = node->toolTip().section(" (", 0, 0);
    // A toward id of 0 asks about the character alone.
    menu.addAction(QString(kWhyNotOf).arg(name), this, [this, id] { emit WhyNotAsked(id, 0); });
    menu.addAction(kOpenSheet, this, [this, id] { emit CharacterClicked(id); });
  } else if (QGraphicsItem* arrow = ItemAt(event->pos(), kAttitudeKind)) {
    const auto from = static_cast<unsigned short>(arrow->data(kIdKey).toUInt());
    const auto to = static_cast<unsigned short>(arrow->data(kTowardKey).toUInt());
    menu.addAction(QString(kWhyNotAbout).arg(NameOf(from), NameOf(to)), this,
                   [this, from, to] { emit WhyNotAsked(from, to); });
  } else {
    return;
  }
  menu.exec(event->globalPos());
}

QString RelationshipsView::NameOf(unsigned short id) const {
  // Scans the scene's character circles for the id and gives an empty name when none matches.
  for (QGraphicsItem* item : scene()->items())
    if (item->data(kKindKey).toString() == kCharacterKind && item->data(kIdKey).toUInt() == id)
      return item->toolTip().section(" (", 0, 0);
  return {};
}

void RelationshipsView::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  FitWorld();
}

// The whole world stays in view, never drawn larger than life.
void RelationshipsView::FitWorld() {
  // Small worlds stay at scale 1; larger ones shrink to fit, keeping their proportions.
  resetTransform();
  const QRectF world = sceneRect();
  if (world.width() > viewport()->width() || world.height() > viewport()->height())
    fitInView(world, Qt::KeepAspectRatio);
}

RelationshipsWindow::RelationshipsWindow(CharacterSelection& selection, QWidget* parent)
    : ToolWindow(kRememberedAs, kFirstSize, parent), selection_(selection) {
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
  connect(view_, &RelationshipsView::CharacterClicked, this, [this](unsigned short id) {
    selection_.Select(id);
    emit CharacterClicked(id);
  });
  connect(view_, &RelationshipsView::WhyNotAsked, this, &RelationshipsWindow::WhyNotAsked);
  // Both watchers redraw only while the window is visible; showEvent catches up when it opens.
  connect(&selection_, &CharacterSelection::Changed, this, [this] {
    if (isVisible()) ShowWorld();
  });
  watch_ = std::make_unique<WorldWatch>([this](WorldChange) {
    if (isVisible()) ShowWorld();
  });
}

RelationshipsWindow::~RelationshipsWindow() = default;

void RelationshipsWindow::ShowWorld() { Draw(WorldRelationships()); }

void RelationshipsWindow::Draw(const RelationshipGraph& graph) {
  // clear deletes every item, including the labels and child items of the previous drawing.
  scene_->clear();
  if (graph.nodes.empty()) {
    scene_->addSimpleText(kNoCharacters);
    scene_->setSceneRect(scene_->itemsBoundingRect());
    return;
  }
  // The characters stand on a circle, in the world's order.
  const std::size_t count = graph.nodes.size();
  // One character stands at the centre. Four stand on a radius of 170, since 4 × 22 = 88 is
  // smaller, and ten on a radius of 220.
  const qreal radius = count == 1 ? 0 : qMax(kSmallestCircle, count * kRadiusPerCharacter);
  std::map<unsigned short, QPointF> places;
  for (std::size_t i = 0; i < count; ++i) {
    // The first character stands at the top, since y grows downward, and the rest follow
    // clockwise: with four, top, right, bottom, left.
    const qreal angle = -M_PI / 2 + 2 * M_PI * static_cast<qreal>(i) / static_cast<qreal>(count);
    places[graph.nodes[i].id] = QPointF(radius * qCos(angle), radius * qSin(angle));
  }
  std::size_t colour = 0;
  for (const RelationshipGang& gang : graph.gangs) {
    std::vector<QPointF> members;
    // Every member id must be one of the graph's nodes; map::at throws std::out_of_range
    // otherwise. The same holds for the arrows' ends.
    for (unsigned short id : gang.members) members.push_back(places.at(id));
    if (!members.empty())
      AddGang(*scene_, members, QString::fromUtf8(gang.name),
              kGangColours[colour++ % std::size(kGangColours)]);
  }
  std::vector<ArrowLabel> labels;
  for (const RelationshipArrow& arrow : graph.arrows)
    if (auto label = AddArrow(*scene_, places.at(arrow.from), places.at(arrow.to), arrow))
      labels.push_back(*label);
  std::vector<QRectF> nodes;
  for (const RelationshipNode& node : graph.nodes)
    nodes.push_back(AddNode(*scene_, places.at(node.id), node, node.id == selection_.Selected()));
  PlaceLabels(*scene_, labels, nodes);

  // The scene keeps a 40-pixel margin around everything drawn, so FitWorld leaves a border.
  scene_->setSceneRect(scene_->itemsBoundingRect().adjusted(-kSceneMargin, -kSceneMargin,
                                                            kSceneMargin, kSceneMargin));
  view_->FitWorld();
}

void RelationshipsWindow::showEvent(QShowEvent* event) {
  ToolWindow::showEvent(event);
  // The world is redrawn on every show, since the watchers skip changes while the window is
  // hidden.
  ShowWorld();
}

} // namespace kvtest::qt
