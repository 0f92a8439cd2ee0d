/*
 * Loads the cursor images once at construction and swaps the application's override cursor on
 * request. A shape id is either cast to a Qt shape or looked up among the loaded images.
 */
#include "views/CursorSwitcher.h"

#include "views/ArvokCursorShape.h"

#include <QGuiApplication>
#include <QPixmap>

namespace {

struct CursorImage
{
    int id;
    const char *path;
    int hotX;
    int hotY;
};

const CursorImage kCursorImages[] = {
    {ArvokCursorShape::AddObject, ":/images/cursor_placement_n.png", 1, 1},
    {ArvokCursorShape::Operation, ":/images/cursor_manipulationmode_n.png", 1, 1},
    {ArvokCursorShape::HandOpen, ":/images/cursor_handmode_n.png", 12, 12},
    {ArvokCursorShape::Rotation, ":/images/cursor_rotationmode_n.png", 12, 12},
    {ArvokCursorShape::ScaleSetting, ":/images/cursor_scalemode_n.png", 12, 12},
    {ArvokCursorShape::HandClose, ":/images/cursor_handmode_c.png", 12, 12},
    {ArvokCursorShape::RotatingOperation, ":/images/cursor_rotation_n.png", 1, 1},
    {ArvokCursorShape::ScalingOperation, ":/images/cursor_scaling_n.png", 1, 1},
    {ArvokCursorShape::MoveOperation, ":/images/cursor_move_n.png", 1, 1},
};

} // namespace

CursorSwitcher::CursorSwitcher(QObject *parent)
    : QObject(parent)
{
    for (const CursorImage &image : kCursorImages) {
        // The last two numbers are the hot spot, in pixels from the image's top left corner.
        // Pixmaps need a running QGuiApplication, so the switcher must be created after it.
        m_cursors.insert(image.id,
                         QCursor(QPixmap(QString::fromLatin1(image.path)), image.hotX, image.hotY));
    }
}

void CursorSwitcher::switchCursorShape(int cursorShape)
{
    // A default cursor is the arrow, which also serves as the fallback for an unknown id.
    QCursor cursor;
    if (cursorShape <= ArvokCursorShape::START)
        cursor.setShape(static_cast<Qt::CursorShape>(cursorShape));
    else
        cursor = m_cursors.value(cursorShape, cursor);
    // Removing the previous override first keeps the stack from growing; with none set, this does
    // nothing.
    QGuiApplication::restoreOverrideCursor();
    QGuiApplication::setOverrideCursor(cursor);
}

void CursorSwitcher::switchCursorShape()
{
    switchCursorShape(Qt::ArrowCursor);
}

void CursorSwitcher::initCursorShape()
{
    // Sets no replacement, so the widgets' or items' own cursors show again.
    QGuiApplication::restoreOverrideCursor();
}
