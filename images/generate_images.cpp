// Draws the program's icons, cursors and control images into the folder given as the argument:
//     nax_generate_images images/
// The PNG files in images/ are its output, kept in the repository; run it again after a change
// here. Cursors are white with a black outline so that they show on the dark views and on a
// white floor plan alike.

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextStream>

#include <cmath>
#include <functional>

namespace {

// The first two colour the cursors. The other three are the _n, _o and _c states of the small
// triangles, and kPressed also borders two of the button backgrounds.
const QColor kOutline(0, 0, 0);
const QColor kFill(255, 255, 255);
const QColor kNormal(0xc8, 0xc8, 0xc8);
const QColor kHover(0xff, 0xff, 0xff);
const QColor kPressed(0xb4, 0x0c, 0xc0);

using Drawing = std::function<void(QPainter &)>;

// Runs the drawing on a transparent square of size by size pixels and writes the result as a PNG.
// Returns false when the file cannot be written, for example because the folder does not exist.
bool save(const QDir &folder, const QString &name, int size, const Drawing &draw)
{
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels, so without this the background would be random.
    image.fill(Qt::transparent);
    {
        // The inner block destroys the painter, which ends the painting, before the image is
        // saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
    }
    return image.save(folder.filePath(name), "PNG");
}

// White shape with a black outline of 1 pixel, drawn on the half-pixel grid so that straight
// edges stay sharp.
void outlined(QPainter &p, const QPainterPath &path, qreal outline = 1.0)
{
    // The pen is centred on the path: an edge at x = 1.5 with a pen of width 1 covers 1.0 to 2.0,
    // exactly one column of pixels. On a whole number it would smear over two.
    p.setPen(QPen(kOutline, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kFill);
    p.drawPath(path);
}

// A line drawn twice: a wide black stroke under a narrower white one.
void outlinedStroke(QPainter &p, const QPainterPath &path, qreal width)
{
    p.setBrush(Qt::NoBrush);
    // The black stroke is 2 wider than the white one, which leaves 1 pixel of black on either
    // side. Flat caps end both strokes at the same point, so the open ends get no black edge.
    p.setPen(QPen(kOutline, width + 2.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPath(path);
    p.setPen(QPen(kFill, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPath(path);
}

// addPolygon leaves the outline open; closing it draws the last edge and joins it to the first
// like the other corners.
QPainterPath polygonPath(const QPolygonF &polygon)
{
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

// The pointer with its tip on pixel (1, 1), where the hot spot is.
void pointer(QPainter &p)
{
    const QPolygonF arrow(
        {{1.5, 1.5}, {1.5, 16.5}, {5.0, 13.0}, {7.5, 18.5}, {9.5, 17.5}, {7.0, 12.0}, {12.0, 12.0}});
    outlined(p, polygonPath(arrow));
}

// A filled arrow head at the tip, pointing along the angle (degrees, y down).
QPainterPath arrowHead(QPointF tip, qreal angleDegrees, qreal length, qreal halfWidth)
{
    // With y down, 0 points right, 90 down and 270 up. A tip at (23.5, 17.5) with angle 0, length
    // 3 and half width 2.5 has its base at (20.5, 17.5) and its corners at (20.5, 20) and (20.5,
    // 15).
    const qreal a = angleDegrees * M_PI / 180.0;
    const QPointF along(std::cos(a), std::sin(a));
    const QPointF across(-along.y(), along.x());
    const QPointF base = tip - along * length;
    return polygonPath(QPolygonF({tip, base + across * halfWidth, base - across * halfWidth}));
}

// Badges drawn in the lower right corner beside the pointer.
void plusBadge(QPainter &p)
{
    QPainterPath plus;
    plus.addRect(QRectF(17.5, 12.5, 3, 10));
    plus.addRect(QRectF(14.5, 15.5, 9, 3));
    // simplified merges the two overlapping bars into one cross; otherwise the outline of each
    // would run through the middle of the other.
    outlined(p, plus.simplified());
}

// The lines are drawn first and the heads over them. Each line stops 4 from the centre while its
// head reaches from 3 to 6, so the heads hide the flat ends of the lines.
void moveBadge(QPainter &p)
{
    const QPointF c(17.5, 17.5);
    QPainterPath cross;
    cross.moveTo(c.x() - 4, c.y());
    cross.lineTo(c.x() + 4, c.y());
    cross.moveTo(c.x(), c.y() - 4);
    cross.lineTo(c.x(), c.y() + 4);
    outlinedStroke(p, cross, 1.5);
    QPainterPath heads;
    heads.addPath(arrowHead({c.x() + 6, c.y()}, 0, 3, 2.5));
    heads.addPath(arrowHead({c.x() - 6, c.y()}, 180, 3, 2.5));
    heads.addPath(arrowHead({c.x(), c.y() + 6}, 90, 3, 2.5));
    heads.addPath(arrowHead({c.x(), c.y() - 6}, 270, 3, 2.5));
    outlined(p, heads);
}

// The same layering along the diagonal: 45 degrees points to the lower right and 225 to the upper
// left. The tips lie 2 beyond the ends of the line on both axes, so the heads cover those ends.
void scalingBadge(QPainter &p)
{
    QPainterPath line;
    line.moveTo(14.5, 14.5);
    line.lineTo(20.5, 20.5);
    outlinedStroke(p, line, 1.5);
    QPainterPath heads;
    heads.addPath(arrowHead({22.5, 22.5}, 45, 4.5, 3));
    heads.addPath(arrowHead({12.5, 12.5}, 225, 4.5, 3));
    outlined(p, heads);
}

// An open arc with its angles in degrees, counter-clockwise from three o'clock; a positive span
// runs counter-clockwise too.
QPainterPath arc(QPointF center, qreal radius, qreal startDegrees, qreal spanDegrees)
{
    const QRectF box(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius);
    QPainterPath path;
    // Puts the start of the path on the circle. Without it arcTo would first draw a line from the
    // path's initial position, (0, 0), to the arc.
    path.arcMoveTo(box, startDegrees);
    path.arcTo(box, startDegrees, spanDegrees);
    return path;
}

// The point on the circle at the angle, counter-clockwise from +x with y up as QPainter's
// arcs count it.
QPointF onCircle(QPointF center, qreal radius, qreal degrees)
{
    // The sine is negated because pixels count y downwards: at 90 degrees the point lies one
    // radius above the centre.
    const qreal a = degrees * M_PI / 180.0;
    return center + QPointF(radius * std::cos(a), -radius * std::sin(a));
}

// Two arcs around the centre, each ending in a head that points along the turn.
void turningArrows(QPainter &p, QPointF center, qreal radius, qreal width, qreal head)
{
    // The arcs run from 110 to 250 and from 290 to 430 degrees, which is 70 again. That leaves
    // gaps of 40 degrees at the top and the bottom, and the tips of the heads reach 12 degrees
    // into them.
    QPainterPath arcs;
    arcs.addPath(arc(center, radius, 110, 140));
    arcs.addPath(arc(center, radius, 290, 140));
    outlinedStroke(p, arcs, width);
    QPainterPath heads;
    // Counter-clockwise on screen: the tangent at angle t points to t + 90 (y up), that is
    // -(t + 90) degrees with y down.
    for (qreal end : {250.0, 70.0})
        heads.addPath(arrowHead(onCircle(center, radius, end + 12), -(end + 90), head, head * 0.7));
    outlined(p, heads);
}

// The arc is laid out counter-clockwise from 200 to 450 degrees, but its head sits at the start,
// so the arrow reads as a clockwise turn. The tip is at 186 degrees, 14 past the start, and its
// direction of -96 with y down is almost straight up.
void rotationBadge(QPainter &p)
{
    const QPointF center(17.5, 17.5);
    outlinedStroke(p, arc(center, 4.5, 200, 250), 1.5);
    // The head runs on clockwise past the start of the arc.
    outlined(p, arrowHead(onCircle(center, 4.5, 186), -(186 - 90), 4.0, 3.0));
}

// A corner radius of half the width makes both ends half circles, provided that h is not smaller
// than w.
QPainterPath roundedBar(qreal x, qreal y, qreal w, qreal h)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), w / 2, w / 2);
    return path;
}

// An open hand or a fist, centred on pixel (12, 12). Each finger keeps its own outline, so
// the gaps between them show.
void hand(QPainter &p, bool closed)
{
    // In both shapes the four fingers are 3 wide and 3 apart, so neighbours share an edge.
    // Together they span 6.5 to 18.5, the same as the palm.
    if (closed) {
        for (int i = 0; i < 4; ++i)
            outlined(p, roundedBar(6.5 + i * 3, 7.5, 3, 6));
        outlined(p, roundedBar(4.5, 11.5, 3, 5));
    } else {
        // The fingers are all 11 long, so different tops also give different lower ends, from 14.5
        // to 17. The palm, from 11.5 to 20.5, hides them.
        const qreal tops[] = {5.5, 3.5, 4.0, 6.0};
        for (int i = 0; i < 4; ++i)
            outlined(p, roundedBar(6.5 + i * 3, tops[i], 3, 11));
        // The calls apply to the shape in reverse: the thumb is first turned 35 degrees
        // counter-clockwise about its own corner (0, 0) and then moved to (2, 11.5). Its lower
        // left corner (0, 7) ends up near (6.0, 17.2), beside the palm.
        QTransform turn;
        turn.translate(2.0, 11.5);
        turn.rotate(-35);
        outlined(p, turn.map(roundedBar(0, 0, 3, 7)));
    }
    // Drawn last so that it covers the lower ends of the fingers with their outlines.
    QPainterPath palm;
    palm.addRoundedRect(QRectF(6.5, 11.5, 12, 9), 3.5, 3.5);
    outlined(p, palm);
}

// The four lines stop 4 short of the centre (12.5, 12.5), which keeps a gap around the dot so that
// the point aimed at stays visible.
void crosshair(QPainter &p)
{
    QPainterPath lines;
    lines.moveTo(12.5, 1.5);
    lines.lineTo(12.5, 8.5);
    lines.moveTo(12.5, 16.5);
    lines.lineTo(12.5, 23.5);
    lines.moveTo(1.5, 12.5);
    lines.lineTo(8.5, 12.5);
    lines.moveTo(16.5, 12.5);
    lines.lineTo(23.5, 12.5);
    outlinedStroke(p, lines, 1.0);
    QPainterPath dot;
    dot.addRect(QRectF(11.5, 11.5, 2, 2));
    outlined(p, dot, 0.8);
}

// A small triangle in the colour, pointing up or down, centred in the square.
Drawing triangle(int size, bool up, QColor color, qreal width, qreal height)
{
    // Captures by value, as do the other functions that return a Drawing: the lambda runs after
    // this function has returned, when references to its parameters would dangle.
    return [=](QPainter &p) {
        // For size 24, width 8 and height 4, the downward triangle has its base from (8, 10) to
        // (16, 10) and its tip at (12, 14).
        const qreal cx = size / 2.0;
        const qreal cy = size / 2.0;
        const qreal top = cy - height / 2;
        const qreal bottom = cy + height / 2;
        const QPolygonF shape
            = up ? QPolygonF({{cx - width / 2, bottom}, {cx + width / 2, bottom}, {cx, top}})
                 : QPolygonF({{cx - width / 2, top}, {cx + width / 2, top}, {cx, bottom}});
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPolygon(shape);
    };
}

// Laid out for a 12 pixel image. The colour has the same value as kIcon, but is written out
// separately, so a change to one does not reach the other.
void checkMark(QPainter &p)
{
    QPainterPath tick;
    tick.moveTo(2.5, 6.0);
    tick.lineTo(5.0, 8.5);
    tick.lineTo(9.5, 3.0);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xe6, 0xe6, 0xe6), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
}

// Tool-bar icons: light strokes on the dark bar, dimmed when the action is unavailable.
const QColor kIcon(0xe6, 0xe6, 0xe6);
// Used for the _d images of undo, redo, clone, delete and the two zoom steps.
const QColor kIconDisabled(0x6e, 0x6e, 0x6e);

// The brush is cleared first because an earlier fill leaves its own in the painter, and drawPath
// would then fill the area the line encloses.
void stroke(QPainter &p, const QPainterPath &path, const QColor &color, qreal width = 2.0)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

// Likewise clears the pen that an earlier stroke may have left, so the shape does not grow by half
// a pen width on each side.
void fill(QPainter &p, const QPainterPath &path, const QColor &color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(path);
}

// The square behind a tool icon in one of its states.
Drawing buttonBackground(QColor fillColor, QColor border)
{
    return [=](QPainter &p) {
        // A fully transparent border means no pen at all. With a pen of width 1 the square covers
        // 0 to 24, the whole image. The _n and _d states pass transparent for both colours and so
        // give an empty image.
        p.setPen(border.alpha() ? QPen(border, 1.0) : QPen(Qt::NoPen));
        p.setBrush(fillColor);
        p.drawRoundedRect(QRectF(0.5, 0.5, 23, 23), 2, 2);
    };
}

void manipulationIcon(QPainter &p)
{
    // Nearly the arrow of pointer, but a little shorter, moved towards the middle and without an
    // outline. The points are separate, so a change to one arrow leaves the other as it is.
    const QPolygonF arrow({{7.5, 4.5},
                           {7.5, 18.5},
                           {11.0, 15.0},
                           {13.5, 20.0},
                           {15.5, 19.0},
                           {13.0, 14.0},
                           {17.5, 14.0}});
    fill(p, polygonPath(arrow), kIcon);
}

void handIcon(QPainter &p)
{
    QPainterPath fingers;
    // Strokes 2 wide at a spacing of 3 leave gaps of 1 between the fingers. They run down to y =
    // 13, past the top of the palm at 12, so no gap opens there.
    const qreal tops[] = {6.5, 4.5, 5.0, 7.0};
    for (int i = 0; i < 4; ++i) {
        fingers.moveTo(8.5 + i * 3, 13);
        fingers.lineTo(8.5 + i * 3, tops[i]);
    }
    fingers.moveTo(5.0, 12.0);
    fingers.lineTo(7.5, 15.0);
    stroke(p, fingers, kIcon, 2.0);
    QPainterPath palm;
    palm.addRoundedRect(QRectF(7, 12, 11, 8), 3, 3);
    fill(p, palm, kIcon);
}

void rotationIcon(QPainter &p)
{
    const QPointF c(12, 12);
    // The arc covers 120 to 390 degrees, which is 30 again, and leaves the upper right quarter
    // open.
    stroke(p, arc(c, 7, 120, 270), kIcon, 2.0);
    fill(p, arrowHead(onCircle(c, 7, 110), -(110 + 90), 5, 3.5), kIcon);
}

void wallIcon(QPainter &p)
{
    QPainterPath bricks;
    for (int row = 0; row < 3; ++row) {
        const qreal y = 6.5 + row * 4;
        // The middle row is shifted by half of the 6 pixel brick spacing, so its joints fall
        // between those of its neighbours.
        const qreal shift = row % 2 ? 3 : 0;
        // Each brick is 5 long with a gap of 1, and is clipped to the range 3.5 to 20.5. In the
        // middle row the first brick starts at 0.5 and is cut to 3.5 to 5.5, and the last keeps
        // 18.5 to 20.5, so both sides end flush with the other rows.
        for (qreal x = 3.5 - shift; x < 20; x += 6)
            bricks.addRect(QRectF(qMax(3.5, x), y, qMin(x + 5, 20.5) - qMax(3.5, x), 3));
    }
    fill(p, bricks, kIcon);
}

// A measured distance: a line between two end marks, over a ruler's ticks.
void scaleIcon(QPainter &p)
{
    QPainterPath measure;
    measure.moveTo(4, 9);
    measure.lineTo(20, 9);
    measure.moveTo(4, 5);
    measure.lineTo(4, 13);
    measure.moveTo(20, 5);
    measure.lineTo(20, 13);
    stroke(p, measure, kIcon, 2.0);
    QPainterPath ruler;
    ruler.addRect(QRectF(3.5, 15.5, 17, 4));
    // Ticks at 7.5, 11.5, 15.5 and 19.5, each reaching half way down the ruler.
    for (qreal x = 7.5; x < 20; x += 4) {
        ruler.moveTo(x, 15.5);
        ruler.lineTo(x, 17.5);
    }
    stroke(p, ruler, kIcon, 1.0);
}

Drawing undoRedoIcon(bool redo, QColor color)
{
    return [=](QPainter &p) {
        // Redo is undo mirrored: translating and then scaling maps x to 24 - x, so the tip at 3.5
        // lands on 20.5. The 24 is the width of the image and has to change with it.
        if (redo) {
            p.translate(24, 0);
            p.scale(-1, 1);
        }
        QPainterPath bend;
        // The line starts at x = 7, inside the head that reaches from 3.5 to 8.5, so the two join
        // without a gap.
        bend.moveTo(7, 9);
        bend.lineTo(14, 9);
        bend.cubicTo(21, 9, 21, 19, 14, 19);
        bend.lineTo(10, 19);
        stroke(p, bend, color, 2.0);
        fill(p, arrowHead({3.5, 9}, 180, 5, 4), color);
    };
}

Drawing cloneIcon(QColor color)
{
    return [=](QPainter &p) {
        QPainterPath back;
        back.addRect(QRectF(4.5, 4.5, 10, 10));
        stroke(p, back, color, 1.5);
        // Filled after the outlined square, so it covers that square's lower right corner and
        // appears to lie in front.
        QPainterPath front;
        front.addRect(QRectF(9.5, 9.5, 10, 10));
        fill(p, front, color);
    };
}

Drawing deleteIcon(QColor color)
{
    return [=](QPainter &p) {
        QPainterPath lid;
        lid.moveTo(5, 6.5);
        lid.lineTo(19, 6.5);
        lid.moveTo(10, 6.5);
        lid.lineTo(10, 4.5);
        lid.lineTo(14, 4.5);
        lid.lineTo(14, 6.5);
        stroke(p, lid, color, 1.5);
        // The can narrows from 11 at the top to 9 at the bottom. Its top edge at 8.5 leaves a gap
        // below the lid at 6.5.
        QPainterPath can;
        can.moveTo(6.5, 8.5);
        can.lineTo(7.5, 20);
        can.lineTo(16.5, 20);
        can.lineTo(17.5, 8.5);
        can.closeSubpath();
        stroke(p, can, color, 1.5);
        QPainterPath ribs;
        for (qreal x : {10.0, 14.0}) {
            ribs.moveTo(x, 11);
            ribs.lineTo(x, 17.5);
        }
        stroke(p, ribs, color, 1.5);
    };
}

// A sign above 0 gives a plus; any other value gives a minus, since the horizontal bar is drawn in
// both cases.
Drawing magnifier(int sign, QColor color)
{
    return [=](QPainter &p) {
        QPainterPath lens;
        lens.addEllipse(QPointF(10, 10), 6, 6);
        // The handle starts just outside the rim, which on the diagonal lies at 10 + 6 * cos 45,
        // about 14.24.
        lens.moveTo(14.5, 14.5);
        lens.lineTo(20, 20);
        stroke(p, lens, color, 2.0);
        QPainterPath mark;
        mark.moveTo(7, 10);
        mark.lineTo(13, 10);
        if (sign > 0) {
            mark.moveTo(10, 7);
            mark.lineTo(10, 13);
        }
        stroke(p, mark, color, 1.5);
    };
}

void zoomFitIcon(QPainter &p)
{
    QPainterPath corners;
    for (QPointF c : {QPointF(4, 4), QPointF(20, 4), QPointF(20, 20), QPointF(4, 20)}) {
        // The offsets turn both arms of each corner towards the middle. At (20, 4) they are -5 and
        // 5, so the line runs through (15, 4), (20, 4) and (20, 9).
        const qreal dx = c.x() < 12 ? 5 : -5;
        const qreal dy = c.y() < 12 ? 5 : -5;
        corners.moveTo(c.x() + dx, c.y());
        corners.lineTo(c);
        corners.lineTo(c.x(), c.y() + dy);
    }
    stroke(p, corners, kIcon, 2.0);
    QPainterPath centre;
    centre.addRect(QRectF(9, 9, 6, 6));
    fill(p, centre, kIcon);
}

// Four arrows pointing out to the corners, or in from them.
Drawing fullScreenIcon(bool inwards)
{
    return [=](QPainter &p) {
        QPainterPath lines;
        QPainterPath heads;
        // Goes clockwise from the upper left corner; the signs (sx, sy) are (-1, -1), (1, -1), (1,
        // 1) and (-1, 1).
        for (int i = 0; i < 4; ++i) {
            const qreal sx = (i == 0 || i == 3) ? -1 : 1;
            const qreal sy = i < 2 ? -1 : 1;
            const QPointF inner(12 + sx * 3, 12 + sy * 3);
            const QPointF outer(12 + sx * 8.5, 12 + sy * 8.5);
            lines.moveTo(inner);
            lines.lineTo(outer);
            // The direction from the centre to this corner with y down, for example 45 for the
            // lower right. Inwards, the head is turned by 180 and its tip lies 2 from the centre
            // on each axis; outwards, the tip lies at 9.5.
            const qreal angle = std::atan2(sy, sx) * 180 / M_PI;
            if (inwards)
                heads.addPath(arrowHead(inner - QPointF(sx, sy), angle + 180, 5, 3.5));
            else
                heads.addPath(arrowHead(outer + QPointF(sx, sy), angle, 5, 3.5));
        }
        stroke(p, lines, kIcon, 2.0);
        fill(p, heads, kIcon);
    };
}

Drawing chevron(bool right)
{
    return [=](QPainter &p) {
        QPainterPath v;
        // x1 is the side of the tip: 15 when it points right, 9 when it points left.
        const qreal x0 = right ? 9 : 15;
        const qreal x1 = right ? 15 : 9;
        v.moveTo(x0, 6);
        v.lineTo(x1, 12);
        v.lineTo(x0, 18);
        stroke(p, v, kIcon, 2.0);
    };
}

// The plane in which objects move: a flat square for the floor, an upright arrow for height.
void modeXyIcon(QPainter &p)
{
    // The corners span x from 2 to 40, with the middle at 21; the translation by 3 brings it to
    // 24, the middle of the 48 pixel image. The fill is partly transparent, so the solid border
    // stands out from it.
    const QPolygonF plane({{12, 14}, {40, 14}, {30, 36}, {2, 36}});
    p.translate(3, 1);
    fill(p, polygonPath(plane), QColor(0xe6, 0xe6, 0xe6, 0xa0));
    stroke(p, polygonPath(plane), kIcon, 1.5);
}

// The shaft runs from 14 to 38 and ends inside both heads, whose bases lie at 16 and 36. The upper
// head is the larger one.
void modeZIcon(QPainter &p)
{
    QPainterPath shaft;
    shaft.moveTo(24, 38);
    shaft.lineTo(24, 14);
    stroke(p, shaft, kIcon, 3.0);
    fill(p, arrowHead({24, 6}, 270, 10, 7), kIcon);
    fill(p, arrowHead({24, 44}, 90, 8, 6), kIcon);
}

} // namespace

// The product mark: a white surveillance camera with its view cone on a purple tile.
void aboutIcon(QPainter &p)
{
    // Painted from back to front in a 48 pixel square: the tile with a margin of 1, then the cone,
    // then the white camera parts, which therefore stay on top.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(100, 20, 106));
    p.drawRoundedRect(QRectF(1.0, 1.0, 46.0, 46.0), 8.0, 8.0);
    p.setBrush(QColor(214, 160, 220));
    p.drawPolygon(QPolygonF({{30.0, 24.0}, {6.0, 35.0}, {6.0, 42.0}, {18.0, 42.0}}));
    p.setBrush(Qt::white);
    // The body tilted: a parallelogram leaning to the right.
    p.drawPolygon(QPolygonF({{21.4, 10.0}, {41.4, 10.0}, {45.6, 22.0}, {25.6, 22.0}}));
    p.drawEllipse(QPointF(20.0, 22.0), 4.0, 4.0);
    p.drawRect(QRectF(36.0, 6.0, 4.0, 6.0));
}

// Exits with 0 when all images are written, 1 when one cannot be saved and 2 when the arguments
// are wrong.
int main(int argc, char *argv[])
{
    // Lets the tool run without a display. It has to happen before the application object is
    // created, since that is when Qt picks its platform; a value already set in the environment is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: nax_generate_images <folder>\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    struct Item
    {
        const char *name;
        int size;
        Drawing draw;
    };
    // Nothing scales a drawing, so each size has to match the coordinates its function uses:
    // modeXyIcon, for instance, needs 48. Functions that take just the painter are listed
    // directly, while those with parameters return the Drawing to store.
    const Item items[] = {
        {"cursor_manipulationmode_n.png", 24, [](QPainter &p) { pointer(p); }},
        {"cursor_placement_n.png", 24, [](QPainter &p) { pointer(p), plusBadge(p); }},
        {"cursor_move_n.png", 24, [](QPainter &p) { pointer(p), moveBadge(p); }},
        {"cursor_scaling_n.png", 24, [](QPainter &p) { pointer(p), scalingBadge(p); }},
        {"cursor_rotation_n.png", 24, [](QPainter &p) { pointer(p), rotationBadge(p); }},
        {"cursor_handmode_n.png", 24, [](QPainter &p) { hand(p, false); }},
        {"cursor_handmode_c.png", 24, [](QPainter &p) { hand(p, true); }},
        {"cursor_rotationmode_n.png",
         24,
         [](QPainter &p) {
             turningArrows(p, {12.0, 12.0}, 8.0, 2.0, 6.0);
         }},
        {"cursor_scalemode_n.png", 24, [](QPainter &p) { crosshair(p); }},
        {"drop_arrow_n.png", 24, triangle(24, false, kNormal, 8, 4)},
        {"drop_arrow_o.png", 24, triangle(24, false, kHover, 8, 4)},
        {"drop_arrow_c.png", 24, triangle(24, false, kPressed, 8, 4)},
        {"scroll_up_n.png", 14, triangle(14, true, kNormal, 8, 4)},
        {"scroll_up_o.png", 14, triangle(14, true, kHover, 8, 4)},
        {"scroll_up_c.png", 14, triangle(14, true, kPressed, 8, 4)},
        {"scroll_down_n.png", 14, triangle(14, false, kNormal, 8, 4)},
        {"scroll_down_o.png", 14, triangle(14, false, kHover, 8, 4)},
        {"scroll_down_c.png", 14, triangle(14, false, kPressed, 8, 4)},
        {"checked_n.png", 12, [](QPainter &p) { checkMark(p); }},
        {"about_icon_n.png", 48, [](QPainter &p) { aboutIcon(p); }},
        {"btnicon_n.png", 24, buttonBackground(Qt::transparent, Qt::transparent)},
        {"btnicon_o.png", 24, buttonBackground(QColor(0x70, 0x70, 0x70), QColor(0xe6, 0xe6, 0xe6))},
        {"btnicon_c.png", 24, buttonBackground(QColor(0x36, 0x0a, 0x38), kPressed)},
        {"btnicon_s.png", 24, buttonBackground(QColor(0x6e, 0x14, 0x75), kPressed)},
        {"btnicon_d.png", 24, buttonBackground(Qt::transparent, Qt::transparent)},
        {"manipulation_n.png", 24, manipulationIcon},
        {"hand_n.png", 24, handIcon},
        {"rotation_n.png", 24, rotationIcon},
        {"wall_n.png", 24, wallIcon},
        {"scale_n.png", 24, scaleIcon},
        {"undo_n.png", 24, undoRedoIcon(false, kIcon)},
        {"undo_d.png", 24, undoRedoIcon(false, kIconDisabled)},
        {"redo_n.png", 24, undoRedoIcon(true, kIcon)},
        {"redo_d.png", 24, undoRedoIcon(true, kIconDisabled)},
        {"clone_n.png", 24, cloneIcon(kIcon)},
        {"clone_d.png", 24, cloneIcon(kIconDisabled)},
        {"delete_n.png", 24, deleteIcon(kIcon)},
        {"delete_d.png", 24, deleteIcon(kIconDisabled)},
        {"zoomin_n.png", 24, magnifier(1, kIcon)},
        {"zoomin_d.png", 24, magnifier(1, kIconDisabled)},
        {"zoomout_n.png", 24, magnifier(-1, kIcon)},
        {"zoomout_d.png", 24, magnifier(-1, kIconDisabled)},
        {"zoomfit_n.png", 24, zoomFitIcon},
        {"fullscreen_n.png", 24, fullScreenIcon(false)},
        {"fullscreen_close_n.png", 24, fullScreenIcon(true)},
        {"chevronright_n.png", 24, chevron(true)},
        {"chevronleft_n.png", 24, chevron(false)},
        {"mode_xy_n.png", 48, modeXyIcon},
        {"mode_z_n.png", 48, modeZIcon},
    };
    // Stops at the first image that cannot be written; those saved before it stay in the folder.
    for (const Item &item : items) {
        if (!save(folder, QString::fromLatin1(item.name), item.size, item.draw)) {
            QTextStream(stderr) << "cannot write " << folder.filePath(item.name) << '\n';
            return 1;
        }
    }
    return 0;
}
