#pragma once

#include <QCursor>
#include <QHash>
#include <QObject>

// Sets the application's override cursor to a Qt cursor shape or to one of the program's
// cursor images (ArvokCursorShape). The switcher replaces the override it set, so the stack
// of overrides never grows by more than one through it. GUI thread only.
class CursorSwitcher : public QObject
{
    Q_OBJECT

public:
    explicit CursorSwitcher(QObject *parent = nullptr);

    // Up to ArvokCursorShape::START a Qt::CursorShape; above it an image id, an unknown one
    // giving the arrow.
    Q_INVOKABLE void switchCursorShape(int cursorShape);
    Q_INVOKABLE void switchCursorShape();
    Q_INVOKABLE void initCursorShape();

private:
    QHash<int, QCursor> m_cursors;
};
